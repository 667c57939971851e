// Two runs on one add-on tree: the hand-off files have fixed names in the tree, so a run holds
// its tree while it runs, and another run on it is refused at its start. Each run sends its own
// members back and forth 500 times, by transfer between two docked transports and by EVA and
// return through a third one's airlock; a run that is not refused has its own members back every
// time, with their own figures.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sim/face/sim.h"
#include "tests/support/app_runner.h"
#include "tests/support/lines.h"
#include "tests/support/scenario_text.h"
#include "tests/support/test_tree.h"

namespace {

constexpr int kRoundTrips = 500;

const char kRefusal[] =
    "another run is using this add-on tree; a tree takes one run at a time (wait for the other "
    "to end, or give this one a tree of its own with --root)";

// One run's crew: the member who goes by transfer (Ferry <-> Relay) and the one who goes on
// EVA from Solo and walks back in, as crew lines.
struct Crew {
    std::string transferred;  // e.g. "Sci-Ann_Lee-30-70-60"
    std::string walker;
    std::string walkerVessel;  // the walker's crew vessel, e.g. "UMmu_Doc-Kai_Orme"
};

const Crew kFirst = {"Sci-Ann_Lee-30-70-60", "Doc-Kai_Orme-45-66-80", "UMmu_Doc-Kai_Orme"};
const Crew kSecond = {"Eng-Bo_Reyes-52-90-95", "Capt-Dee_Marsh-61-75-58", "UMmu_Capt-Dee_Marsh"};

std::string Scenario(const Crew& crew) {
    return ScenarioText(
        "Ferry",
        LandedBlock("Ferry", "KELDRONTRANSPORT", "-80.6600000", {"UMMUCREW " + crew.transferred}) +
            LandedBlock("Relay", "KELDRONTRANSPORT", "-80.6500000", {}) +
            LandedBlock("Solo", "KELDRONTRANSPORT", "-80.6400000", {"UMMUCREW " + crew.walker}));
}

// Each second: Ferry's member crosses to Relay and back, Solo's member goes out, steps away
// from the airlock and back into it.
std::string Script(const Crew& crew) {
    std::string script = "at 0 dock Ferry 0 Relay 0\n";
    for (int i = 1; i <= kRoundTrips; ++i) {
        const std::string t = std::to_string(i);
        script += "at " + t + " focus Ferry\nat " + t + " key E\n";
        script += "at " + t + ".25 focus Solo\nat " + t + ".25 key E\n";
        script += "at " + t + ".5 focus Relay\nat " + t + ".5 key E\n";
        script += "at " + t + ".5 place " + crew.walkerVessel + " Solo -12 0 0\n";
        script += "at " + t + ".75 place " + crew.walkerVessel + " Solo -2 0 0\n";
    }
    const std::string end = std::to_string(kRoundTrips + 2);
    return script + "at " + end + " dump Ferry\nat " + end + " dump Relay\nat " + end +
           " dump Solo\n";
}

size_t Count(const std::string& text, const std::string& line) {
    size_t count = 0;
    for (const std::string& each : SplitLines(text))
        if (each.size() > 11 && each.compare(11, std::string::npos, line) == 0) ++count;
    return count;
}

std::vector<std::string> CrewOf(const AppRun& run, const std::string& vessel) {
    std::vector<std::string> crew;
    for (const DumpBlock& block : DumpBlocks(run.out))
        if (block.text == vessel)
            for (const std::string& line : block.lines)
                if (line.compare(0, 9, "UMMUCREW ") == 0) crew.push_back(line.substr(9));
    return crew;
}

class SharedTree : public ::testing::Test {
  protected:
    void SetUp() override {
        CopyBuiltTree(&tree);
        for (const Crew* crew : {&kFirst, &kSecond}) {
            const std::string name = crew == &kFirst ? "first" : "second";
            ASSERT_TRUE(tree.WriteFile(name + ".scn", Scenario(*crew)));
            ASSERT_TRUE(tree.WriteFile(name + ".ksc", Script(*crew)));
        }
    }

    // Each run in a working folder of its own (where its output is caught), on the one tree.
    AppRun Run(const std::string& name) {
        EXPECT_TRUE(tree.MakeFolder("work-" + name));
        return RunKeldronSim({"run", tree.Path(name + ".scn"), "--script", tree.Path(name + ".ksc"),
                              "--dt", "0.25", "--root", tree.Root()},
                             tree.Path("work-" + name));
    }

    // A completed run: every crossing and every walk ended aboard, and the members are aboard
    // with their own figures; nothing of the other run's crew appears.
    static void ExpectOwnCrewEveryTime(const AppRun& run, const Crew& crew, const Crew& other) {
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Count(run.out, "DELETE UMmuTRelay"), 500u);
        EXPECT_EQ(Count(run.out, "DELETE UMmuTFerry"), 500u);
        EXPECT_EQ(Count(run.out, "CREATE " + crew.walkerVessel + " UMmu"), 500u);
        EXPECT_EQ(Count(run.out, "DELETE " + crew.walkerVessel), 500u);
        EXPECT_EQ(CrewOf(run, "Ferry"), std::vector<std::string>{crew.transferred});
        EXPECT_EQ(CrewOf(run, "Relay"), std::vector<std::string>{});
        EXPECT_EQ(CrewOf(run, "Solo"), std::vector<std::string>{crew.walker});
        for (const std::string& name : {other.transferred, other.walker})
            EXPECT_EQ(run.out.find(name.substr(name.find('-') + 1, 6)), std::string::npos) << name;
    }

    static void ExpectRefused(const AppRun& run) {
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(kRefusal), std::string::npos) << run.err;
    }

    TestTree tree;
};

TEST_F(SharedTree, TwoRunsStartedAtOnceKeepTheirOwnCrewOrTheSecondIsRefused) {
    AppRun first, second;
    std::thread other([&] { second = Run("second"); });
    first = Run("first");
    other.join();
    ASSERT_TRUE(first.exited && second.exited);
    // At least one of them runs; one that is refused runs nothing.
    EXPECT_TRUE(first.status == 0 || second.status == 0) << first.err << second.err;
    if (first.status == 0)
        ExpectOwnCrewEveryTime(first, kFirst, kSecond);
    else
        ExpectRefused(first);
    if (second.status == 0)
        ExpectOwnCrewEveryTime(second, kSecond, kFirst);
    else
        ExpectRefused(second);
}

// Both outcomes for certain: a run while another holds the tree is refused with the reason
// and touches nothing; once the other has ended, it runs whole.
TEST_F(SharedTree, ARunWhileAnotherHoldsTheTreeIsRefusedAndRunsOnceItEnds) {
    sim::Options holder;
    holder.root = tree.Root();
    std::string error;
    ASSERT_TRUE(sim::Start(holder, &error)) << error;
    AppRun refused = Run("first");
    sim::Stop();
    ASSERT_TRUE(refused.exited);
    EXPECT_EQ(refused.err,
              "keldron-sim: cannot start the host on " + tree.Root() + ": " + kRefusal + "\n");
    ExpectRefused(refused);
    EXPECT_FALSE(tree.Exists("Config/UMmutmp.cfg"));

    AppRun after = Run("first");
    ASSERT_TRUE(after.exited);
    EXPECT_EQ(after.status, 0) << after.err;
    ExpectOwnCrewEveryTime(after, kFirst, kSecond);
}

}  // namespace
