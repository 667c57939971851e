// The crew transport through keldron-sim: its keys and messages, a member walking out and back
// in through its airlock, and its scenario lines (crew, airlock, docking) kept across a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/scenario_text.h"
#include "tests/support/test_tree.h"

namespace {

// Runs the built keldron-sim on a scenario with the vessels Ferry and Relay and checks what it
// prints and saves. SetUp copies the built tree and writes ferry.scn into it; Run then writes the
// key presses as a script, starts the program with that tree as its root and expects status 0.
// Events reduces the output to the texts of its event lines, which the tests compare or search in
// order. The tree lasts for one test, so a scenario saved by one Run can be loaded by the next.
class TransportRun : public ::testing::Test {
  protected:
    void SetUp() override {
        CopyBuiltTree(&tree);
        ASSERT_TRUE(tree.WriteFile(
            "ferry.scn",
            ScenarioText("Ferry", FerryBlock() +
                                      RelayBlock({"AIRLOCK 0", "UMMUCREW Sci-Ann_Lee-30-70-60"}))));
    }

    AppRun Run(const std::string& scenario, const std::string& script,
               std::vector<std::string> extra = {}) {
        // Each call overwrites ferry.ksc, so a second Run in a test leaves nothing of the first
        // script. An empty script is allowed.
        EXPECT_TRUE(tree.WriteFile("ferry.ksc", script));
        std::vector<std::string> args = {"run",       scenario, "--script",
                                         "ferry.ksc", "--root", tree.Root()};
        args.insert(args.end(), extra.begin(), extra.end());
        AppRun run = RunKeldronSim(args, tree.Root());
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    }

    // The event lines' texts after their times, in order.
    static std::vector<std::string> Events(const AppRun& run) {
        std::vector<std::string> events;
        // The filter has to come before the cut: substr(11) drops a time of fixed width and would
        // throw on a line shorter than that.
        for (const std::string& line : SplitLines(run.out))
            if (IsEventLine(line)) events.push_back(line.substr(11));
        return events;
    }

    TestTree tree;
};

TEST_F(TransportRun, KeysSelectEjectShowTheCrewAndLeaveModifiedKeysToTheHost) {
    AppRun run = Run("ferry.scn",
                     "at 0.1 key S\n"
                     "at 0.2 key 1\n"
                     "at 0.3 key 2\n"
                     "at 0.4 key E shift\n"
                     "at 0.5 key 1\n"
                     "at 0.6 key Esc\n"
                     "at 0.7 key S\n"
                     "at 0.8 key Esc ctrl\n",
                     {"--until", "0.9"});
    const std::vector<std::string> huds = LinesStartingWith(Events(run), "HUD ");
    // Eight keys give seven lines, the first of them the greeting shown before any key. Shift+E
    // and Ctrl+Esc add none. The ejection moves the count from 2 souls and 2 seats to 1 and 3, so
    // the total of four stays.
    const std::vector<std::string> expected = {
        "HUD \"Transport ready: E=EVA or transfer 1,2=select A=airlock Esc=eject S=info\"",
        "HUD \"2 souls aboard ship Ferry, 2 seats available\"",
        "HUD \"Slot 1 Eng \\\"Teo Marlow\\\" aged 29 selected, press \\\"E\\\" for EVA or "
        "transfer\"",
        "HUD \"Slot 0 Capt \\\"Ida Brannock\\\" aged 34 selected, press \\\"E\\\" for EVA or "
        "transfer\"",
        // E with Shift held: nobody leaves and the line stays.
        "HUD \"Slot 1 Eng \\\"Teo Marlow\\\" aged 29 selected, press \\\"E\\\" for EVA or "
        "transfer\"",
        "HUD \"Teo Marlow EJECTED\"",
        "HUD \"1 souls aboard ship Ferry, 3 seats available\"",
    };
    EXPECT_EQ(huds, expected) << run.out;
    // The whole list is compared, so a second person leaving, through Shift+E or Ctrl+Esc, would
    // fail here.
    const std::vector<std::string> created = LinesStartingWith(Events(run), "CREATE UMmu");
    EXPECT_EQ(created, std::vector<std::string>{"CREATE UMmu_Eng-Teo_Marlow UMmu"}) << run.out;
}

TEST_F(TransportRun, AMemberWalksOutAndBackInThroughTheAirlock) {
    // No member is selected first, so E sends out the Capt of slot 0. The walk lines name the
    // vessel that E creates, so they must come later. The second walk turns the member back from x
    // = -12 to -2, and the return needs no key.
    AppRun run = Run("ferry.scn",
                     "at 0.1 key E\n"
                     "at 0.2 walk UMmu_Capt-Ida_Brannock Ferry -12 0 0\n"
                     "at 7.5 walk UMmu_Capt-Ida_Brannock Ferry -2 0 0\n"
                     "at 15 dump Ferry\n",
                     {"--until", "15"});
    const std::vector<std::string> events = Events(run);
    // Gives the index of an event, or events.size() if it is missing.
    auto at = [&](const std::string& text) {
        return std::find(events.begin(), events.end(), text) - events.begin();
    };
    const auto created = at("CREATE UMmu_Capt-Ida_Brannock UMmu");
    const auto deleted = at("DELETE UMmu_Capt-Ida_Brannock");
    const auto shown = at("HUD \"Capt \\\"Ida Brannock\\\" aged 34 entered into our ship\"");
    // Once the last event is known to be present, the two comparisons below also prove the others
    // present: a missing one would have the index events.size(), which is larger than any found.
    ASSERT_LT(shown, static_cast<long>(events.size())) << run.out;
    EXPECT_LT(created, deleted);
    EXPECT_LT(deleted, shown);
    EXPECT_NE(run.out.find("    UMMUCREW Capt-Ida_Brannock-34-68-62\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("    EMPTYMASS 2632.000\n"), std::string::npos) << run.out;
}

TEST_F(TransportRun, CrewAirlockAndDockingSurviveASaveAndLoad) {
    // Docking comes first so that E means a transfer to Relay and not a walk outside. Keys 1 and E
    // share the time 0.1 and run in file order, so Teo is selected before E acts.
    Run("ferry.scn",
        "at 0 dock Ferry 0 Relay 0\n"
        "at 0.1 key 1\n"
        "at 0.1 key E   # Relay's airlock is closed: Teo stays aboard\n"
        "at 0.2 key A\n",
        {"--until", "0.5", "--save", "a.scn"});
    const std::vector<std::string> saved = SplitLines(tree.ReadFile("a.scn"));
    // Compares whole lines, indent included, so a longer line that merely contains the text does
    // not count.
    auto has = [&](const std::string& line) {
        return std::find(saved.begin(), saved.end(), line) != saved.end();
    };
    // Each vessel writes the docking from its own side, so both lines are needed to show that the
    // pair was saved.
    EXPECT_TRUE(has("  DOCKINFO 0:0,Relay")) << tree.ReadFile("a.scn");
    EXPECT_TRUE(has("  DOCKINFO 0:0,Ferry"));
    EXPECT_TRUE(has("  AIRLOCK 0"));  // both: Ferry closed its own, Relay's stayed closed
    // One closed airlock would satisfy the check above; only the absence of an open one shows that
    // both are closed.
    EXPECT_FALSE(has("  AIRLOCK 1"));
    EXPECT_TRUE(has("  UMMUCREW Eng-Teo_Marlow-29-72-70"));
    EXPECT_TRUE(has("  UMMUCREW Sci-Ann_Lee-30-70-60"));

    // With no commands and an end time of 0, the second save holds just what was loaded, so a line
    // lost or changed on loading makes the files differ.
    Run("a.scn", "", {"--until", "0", "--save", "b.scn"});
    EXPECT_EQ(tree.ReadFile("b.scn"), tree.ReadFile("a.scn"));
}

}  // namespace
