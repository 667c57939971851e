/*
 * Checks the message line a hangar draws on the HUD by stepping a simulated world and reading back
 * what was drawn and how much time the message has left. A step that uses up the last of the time
 * still shows the text, and the next one is blank. The first group shares one hangar made in
 * SetUp. The placement group starts its own world, because the HUD height is among the start
 * options.
 */
#include <gtest/gtest.h>

#include "tests/hangar/hangar_fixture.h"
#include "vessel_kit/hud_message.h"

namespace {

class MessageLineTest : public HangarFixture {
  protected:
    void SetUp() override {
        StartWorld();
        base = CreateHangar();
        ASSERT_NE(base, nullptr);
    }
    OBJHANDLE base = nullptr;
};

TEST_F(MessageLineTest, WelcomeShowsForFifteenSecondsOfDrawnSteps) {
    for (int frame = 1; frame <= 30; ++frame) {
        StepOnce(0.5);
        ASSERT_EQ(Drawn(), kWelcome) << "frame " << frame;
    }
    EXPECT_EQ(State(base).message.remaining, 0.0);
    StepOnce(0.5);
    EXPECT_TRUE(sim::HudCalls().empty());
    EXPECT_TRUE(HasEvent(std::string("HUD \"") + kWelcome + "\""));
    EXPECT_TRUE(HasEvent("HUD \"\""));
}

TEST_F(MessageLineTest, FramesOfStepLengthZeroDoNotShortenIt) {
    for (int i = 0; i < 100; ++i) StepOnce(0.0);
    EXPECT_EQ(State(base).message.remaining, 15.0);
    // The 29 steps leave 0.5 s, so the first of the two steps below still draws and the second is
    // blank.
    StepFor(14.5, 0.5);
    EXPECT_EQ(Drawn(), kWelcome);
    StepOnce(0.5);
    StepOnce(0.5);
    EXPECT_EQ(Drawn(), "");
}

TEST_F(MessageLineTest, TimeAccelerationCountsDownInSimulationTime) {
    sim::SetWarp(10);
    for (int frame = 1; frame <= 15; ++frame) {
        StepOnce(0.1);  // one second of simulation time each
        ASSERT_EQ(Drawn(), kWelcome) << "frame " << frame;
    }
    StepOnce(0.1);
    EXPECT_EQ(Drawn(), "");
}

TEST_F(MessageLineTest, CountdownStopsAtZeroAndANewMessageRestartsIt) {
    HudMessage& m = State(base).message;
    StepFor(5.0, 0.5);
    ShowMessage(m, "Second");
    EXPECT_EQ(m.remaining, 15.0);
    StepOnce(0.5);
    EXPECT_EQ(Drawn(), "Second");
    // Less time is left than the step takes: 0.2 - 0.5 would be negative, and the countdown has to
    // stop at exactly 0.
    m.remaining = 0.2;
    StepOnce(0.5);
    EXPECT_EQ(m.remaining, 0.0);
    StepOnce(0.5);
    EXPECT_EQ(Drawn(), "");
}

TEST_F(MessageLineTest, OverlongFormattedMessageIsCutToTheLine) {
    HudMessage& m = State(base).message;
    // The name alone is longer than the 255 characters kept, so the cut falls inside it and the
    // age is lost.
    std::string name(400, 'n');
    ShowFormattedMessage(m, "Crew \"%s\" aged %i added to vessel", name.c_str(), 30);
    EXPECT_EQ(strlen(m.text), 255u);
    EXPECT_EQ(std::string(m.text, 6), "Crew \"");
    StepOnce(0.5);
    EXPECT_EQ(Drawn().size(), 255u);
}

class MessagePlacementTest : public HangarFixture,
                             public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MessagePlacementTest, LineIsDrawnAtAQuarterOfTheHudHeightInSixtieths) {
    sim::Options options;
    options.hudHeight = GetParam().first;
    StartWorld(CrewInstall(), options);
    ASSERT_NE(CreateHangar(), nullptr);
    StepOnce(0.5);
    ASSERT_EQ(sim::HudCalls().size(), 1u);
    EXPECT_EQ(sim::HudCalls()[0].x, 5);
    EXPECT_EQ(sim::HudCalls()[0].y, GetParam().second);
}

// Whole sixtieths are taken first, then fifteen of them: 768 / 60 = 12 gives 180 and not 192, 119
// / 60 = 1 gives 15, and a height below 60 gives 0.
INSTANTIATE_TEST_SUITE_P(Heights, MessagePlacementTest,
                         ::testing::Values(std::make_pair(768, 180), std::make_pair(1024, 255),
                                           std::make_pair(59, 0), std::make_pair(119, 15)));

}  // namespace
