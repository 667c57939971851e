// The transport's message line as the host draws it: where, for how long, and that each new
// message starts its fifteen seconds again.
#include <gtest/gtest.h>

#include <string>

#include "host/keys.h"
#include "tests/transport/transport_world.h"

namespace {

// Runs the transport a frame at a time and reads back what the host's head-up display drew. The
// fixture starts the world, sets the step length and compares the drawn text with the welcome or a
// key's reply. A line put up for 15 s fills thirty frames of 0.5 s, the thirtieth included, and is
// gone on the thirty-first.
class TransportMessageLine : public TransportWorld {};

TEST_F(TransportMessageLine, TheWelcomeShowsForFifteenSecondsOfDrawnSteps) {
    StartWorld();
    for (int frame = 1; frame <= 30; ++frame) {
        StepOnce(0.5);
        ASSERT_EQ(Drawn(), kTransportWelcome) << "frame " << frame;
    }
    StepOnce(0.5);
    EXPECT_TRUE(sim::HudCalls().empty());
    EXPECT_TRUE(HasEvent(std::string("HUD \"") + kTransportWelcome + "\""));
    EXPECT_TRUE(HasEvent("HUD \"\""));
}

// StepFor covers 29 frames of 0.5 s, so 0.5 s is still left for the thirtieth, provided the
// hundred empty frames took nothing.
TEST_F(TransportMessageLine, FramesOfStepLengthZeroDoNotShortenIt) {
    StartWorld();
    for (int i = 0; i < 100; ++i) StepOnce(0.0);
    StepFor(14.5, 0.5);
    StepOnce(0.5);
    EXPECT_EQ(Drawn(), kTransportWelcome) << "the thirtieth frame of 0.5 s still draws it";
    StepOnce(0.5);
    EXPECT_EQ(Drawn(), "");
}

TEST_F(TransportMessageLine, TimeAccelerationCountsDownInSimulationTime) {
    StartWorld();
    sim::SetWarp(10);
    for (int frame = 1; frame <= 15; ++frame) {
        StepOnce(0.1);  // one second of simulation time each
        ASSERT_EQ(Drawn(), kTransportWelcome) << "frame " << frame;
    }
    StepOnce(0.1);
    EXPECT_EQ(Drawn(), "");
}

TEST_F(TransportMessageLine, AKeysMessageReplacesTheLineForAFreshFifteenSeconds) {
    StartWorld();
    StepFor(10, 0.5);
    // Only 5 s of the welcome are left here; a reply that inherited them would vanish after ten
    // frames, not thirty.
    ASSERT_EQ(PressKey(OAPI_KEY_S), 1);
    const std::string status = "2 souls aboard ship Ferry, 2 seats available";
    for (int frame = 1; frame <= 30; ++frame) {
        StepOnce(0.5);
        ASSERT_EQ(Drawn(), status) << "frame " << frame;
    }
    StepOnce(0.5);
    EXPECT_EQ(Drawn(), "");
}

class TransportMessagePlacement : public TransportWorld,
                                  public ::testing::WithParamInterface<std::pair<int, int>> {};

// The division by 60 comes first and drops the remainder: 1024 / 60 gives 17, and 17 * 15 gives
// 255, where a plain quarter would be 256. Below 60 the line sits at 0.
TEST_P(TransportMessagePlacement, LineIsDrawnAtAQuarterOfTheHudHeightInSixtieths) {
    sim::Options options;
    options.hudHeight = GetParam().first;
    StartWorld(kFerryCrew, options);
    StepOnce(0.5);
    ASSERT_EQ(sim::HudCalls().size(), 1u);
    EXPECT_EQ(sim::HudCalls()[0].x, 5);
    EXPECT_EQ(sim::HudCalls()[0].y, GetParam().second);
    EXPECT_EQ(sim::HudCalls()[0].count, 72) << "the text's length without the terminator";
}

INSTANTIATE_TEST_SUITE_P(Heights, TransportMessagePlacement,
                         ::testing::Values(std::make_pair(768, 180), std::make_pair(1024, 255),
                                           std::make_pair(59, 0), std::make_pair(119, 15)));

}  // namespace
