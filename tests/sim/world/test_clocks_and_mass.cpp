// Clocks, the seeded random numbers, the empty mass and the dates a module asks the host for.
#include <gtest/gtest.h>

#include "host/oapi.h"
#include "tests/sim/probe_fixture.h"

namespace {

using ClocksAndMass = ProbeFixture;

// Checks values the host keeps or computes for modules: both clocks, the random sequence, the
// empty mass and dates turned into numbers. The first three need a started run, and the random
// test starts a new one for each seed. The date conversion needs no host, so it runs without the
// fixture.
TEST_F(ClocksAndMass, StepAdvancesSimulationTimeByWarpAndSystemTimeByTheStep) {
    ASSERT_TRUE(StartSim());
    Create("Clock");
    EXPECT_EQ(oapiGetSimStep(), 0.0) << "before any step";
    ClearProbeLog();
    StepOnce(0.1);
    // Warp multiplies only simulation time: 0.1 + 0.1 * 10 = 1.1, while system time reaches 0.2.
    sim::SetWarp(10.0);
    StepOnce(0.1);
    EXPECT_DOUBLE_EQ(oapiGetSimStep(), 1.0);
    EXPECT_DOUBLE_EQ(sim::SimTime(), 1.1);
    EXPECT_DOUBLE_EQ(oapiGetSysTime(), 0.2);
    EXPECT_DOUBLE_EQ(sim::SysTime(), 0.2);
    EXPECT_EQ(ProbeLogOf("PostStep"),
              (Lines{"PostStep Clock 0.100 0.100", "PostStep Clock 1.100 1.000"}));
}

TEST_F(ClocksAndMass, RandomNumbersFollowTheSeed) {
    // Every draw restarts the host, so equal seeds are compared from the start of their sequences.
    auto draw = [this](uint32_t seed) {
        sim::Options options;
        options.seed = seed;
        EXPECT_TRUE(StartSim(options));
        std::vector<double> values;
        for (int i = 0; i < 100; ++i) values.push_back(oapiRand());
        return values;
    };
    std::vector<double> first = draw(7);
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
    // Each bound starts at the opposite end, so the drawn values have to move both.
    double low = 1.0, high = 0.0;
    for (double value : first) {
        EXPECT_GE(value, 0.0);
        EXPECT_LE(value, 1.0);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 0.1) << "spread over the range";
    EXPECT_GT(high, 0.9);
}

TEST_F(ClocksAndMass, EmptyMassIsOneValueForEveryWayToReachIt) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE vessel = Create("Heavy", "Plain");
    sim::Interface(vessel)->SetEmptyMass(1500.0);
    EXPECT_EQ(oapiGetEmptyMass(vessel), 1500.0);
    oapiSetEmptyMass(vessel, 1719.0);
    EXPECT_EQ(sim::EmptyMass(vessel), 1719.0);
    EXPECT_EQ(oapiGetEmptyMass(nullptr), 0.0);
}

TEST(ModuleSupport, DatesBecomeOrderedNumbers) {
    // A date becomes year * 10000 + month * 100 + day, so Aug 30 2010 gives 20100830 and later
    // dates compare greater. Text that doesn't fit gives 0.
    struct Case {
        const char* date;
        int expected;
    } cases[] = {
        {"Aug 30 2010", 20100830},
        {"Dec 25 2011", 20111225},
        {"jan 1 1999", 19990101},
        {"Aug 32 2010", 0},
        {"Foo 30 2010", 0},
        {"Aug 2010", 0},
        {"", 0},
        {"Aug 30 2010 extra", 0},
    };
    for (const Case& c : cases) {
        // Date2Int is handed a writable pointer, so each literal is copied first; &text[0] is
        // valid for the empty string too.
        std::string text = c.date;
        EXPECT_EQ(Date2Int(&text[0]), c.expected) << c.date;
    }
    EXPECT_EQ(Date2Int(nullptr), 0);
}

}  // namespace
