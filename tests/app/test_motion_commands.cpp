// keldron-sim's crew-motion commands end to end: walk, action (and its ACTION event), dock and
// undock, through the real program on copies of the built tree.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

// Runs the real program on small scripts and judges it by its exit status, its error text, its
// event lines and the scenarios it saves. The fixture prepares a tree with a docking test class
// and two scenarios; a test then writes a script into that tree, runs it and reads the results
// back from the output or from the tree. Both successful and refused commands are covered, a
// refusal being expected to end the run with status 1 and name the script line. The last test
// stands apart from the fixture and checks only the help text.
constexpr const char* kHangarScenario = R"(BEGIN_FOCUS
  Ship Base
END_FOCUS
BEGIN_SHIPS
Base:KELDRONBASE2
  STATUS Landed Earth
  POS -80.6700000 28.5200000
  HEADING 0.00
END
END_SHIPS
)";

// Two vessels of the test class with docking ports: 0 at the nose (0, 0, 5), 1 on the right
// side (2, 0, 0).
constexpr const char* kDockersScenario = R"(BEGIN_SHIPS
Left:Docker
  STATUS Landed Earth
  POS -80.6700000 28.5200000
  HEADING 0.0000
END
Right:Docker
  STATUS Landed Earth
  POS -80.6690000 28.5200000
  HEADING 0.0000
END
END_SHIPS
)";

class MotionCommands : public ::testing::Test {
  protected:
    // The copy comes first because the later steps add to that tree. A failed ASSERT here keeps
    // the test body from running, so a missing module is not mistaken for a docking error.
    void SetUp() override {
        CopyBuiltTree(&tree);
        ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "DOCKER.dll", "Docker.dll"));
        ASSERT_TRUE(tree.ClassConfig("Docker", "Docker"));
        tree.WriteFile("hangar.scn", kHangarScenario);
        tree.WriteFile("dockers.scn", kDockersScenario);
    }

    // Overwrites plan.ksc on each call, so a test can run several scripts one after another.
    // Nothing about the outcome is checked here, since some tests expect failure: callers look at
    // exited before they trust status.
    AppRun RunScript(const std::string& scenario, const std::string& script,
                     std::vector<std::string> more = {}) {
        tree.WriteFile("plan.ksc", script);
        std::vector<std::string> args = {"run",       scenario,   "--root",
                                         tree.Root(), "--script", "plan.ksc"};
        args.insert(args.end(), more.begin(), more.end());
        return RunKeldronSim(args, tree.Root());
    }

    // The event lines of one kind, without their time.
    static std::vector<std::string> EventTexts(const std::string& out, const std::string& kind) {
        std::vector<std::string> texts;
        // The kind is pasted in as regex text, so it must hold no special characters. Leading
        // spaces and the time are matched but not captured: "     2.000 ACTION Base 1" gives "Base
        // 1" for the kind ACTION.
        std::regex pattern("^ *[0-9.]+ " + kind + " (.*)$");
        std::smatch match;
        for (const std::string& line : SplitLines(out))
            if (std::regex_match(line, match, pattern)) texts.push_back(match[1]);
        return texts;
    }

    // GoogleTest builds a new fixture object for each test, so files last from one run to the next
    // within a test but are not shared between tests.
    TestTree tree;
};

// The first leg is about 2.2 m, or 1.5 s, so the walker has arrived when it acts at 2. The second
// is about 388 m, or 259 s, and ends near 261, well before the action at 300. Moving either action
// earlier than its arrival would break the test.
TEST_F(MotionCommands, AWalkerWorksTheAreasItWalksTo) {
    // From the EVA position to the outer airlock door's area (1), then to the front door's (12):
    // 386 m, 258 s at 1.5 m/s, under time acceleration.
    AppRun run = RunScript("hangar.scn",
                           "at 0 create Walker UMmu Base -97.7 0.858 -180.7\n"
                           "at 0 walk Walker Base -97.5 0 -182.9\n"
                           "at 2 action Walker\n"
                           "at 2 warp 20\n"
                           "at 2 walk Walker Base 110.9 0 144.5\n"
                           "at 300 action Walker\n"
                           "at 300 dump Walker\n");
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.err;
    // Comparing the whole list also rules out extra actions and a wrong order.
    EXPECT_EQ(EventTexts(run.out, "ACTION"), (std::vector<std::string>{"Base 1", "Base 12"}))
        << run.out;
    EXPECT_NE(run.out.find("     2.000 ACTION Base 1\n"), std::string::npos) << run.out;
    std::vector<DumpBlock> dumps = DumpBlocks(run.out);
    // Must be an ASSERT, because the lines below index the first dump.
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].lines[0], "STATUS Landed Earth") << "a walker stands on the ground";
    EXPECT_NE(std::find(dumps[0].lines.begin(), dumps[0].lines.end(), "UMMU_DATAPOINT 1"),
              dumps[0].lines.end())
        << "far from where it was made, it carries its crew data";
}

TEST_F(MotionCommands, AnActionOutsideEveryAreaFailsTheRun) {
    AppRun run = RunScript("hangar.scn",
                           "at 0 create Walker UMmu Base 0 0 0\n"
                           "at 1 action Walker\n");
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("plan.ksc:2: no action for 'Walker': 'Walker' stands in no action area"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(EventTexts(run.out, "ACTION").empty());
}

TEST_F(MotionCommands, DockedPortsAreSavedAndUndockedOnesAreNot) {
    AppRun run = RunScript("dockers.scn",
                           "at 0 dock Left 1 Right 0\n"
                           "at 0.5 save docked.scn\n"
                           "at 1 undock Right 0\n"
                           "at 1.5 save apart.scn\n");
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string docked = tree.ReadFile("docked.scn");
    EXPECT_NE(docked.find("Left:Docker\n  STATUS Landed Earth\n  POS -80.6700000 28.5200000\n"
                          "  HEADING 0.0000\n  DOCKINFO 1:0,Right\nEND\n"),
              std::string::npos)
        << docked;
    EXPECT_NE(docked.find("  DOCKINFO 0:1,Left\nEND\n"), std::string::npos) << docked;
    // The undocking named only Right's port, yet neither vessel may keep a DOCKINFO line:
    // releasing one side frees both.
    EXPECT_EQ(tree.ReadFile("apart.scn").find("DOCKINFO"), std::string::npos);

    // The saved scenario docks again when it is run.
    run = RunScript("docked.scn", "at 0 dock Left 1 Right 1\n");
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("plan.ksc:1: cannot dock 'Right' to 'Left': port 1 of 'Left' is "
                           "docked to 'Right'"),
              std::string::npos)
        << run.err;
}

TEST_F(MotionCommands, MotionCommandsThatCannotBeDoneSayWhy) {
    struct Case {
        std::string scenario, line;
        const char* problem;
    };
    // The last two cases differ by scenario: with only Docker vessels the crew plug-in is not
    // loaded, while the hangar scenario gets past that check and fails on the vessel itself.
    const Case cases[] = {
        {"dockers.scn", "at 0 undock Left 0", "cannot undock 'Left': nothing is docked at port 0"},
        {"dockers.scn", "at 0 dock Left 4 Right 0", "'Left' has no docking port 4 (it has 2)"},
        {"dockers.scn", "at 0 dock Left 0 Nobody 0", "no vessel named 'Nobody'"},
        {"dockers.scn", "at 0 walk Left Right 0 0 0",
         "cannot walk 'Left': 'Left' is not a crew vessel (class 'Docker')"},
        {"dockers.scn", "at 0 action Left", "no action for 'Left': the crew plug-in is not loaded"},
        {"hangar.scn", "at 0 action Base",
         "no action for 'Base': 'Base' is not a crew vessel of the crew plug-in"},
    };
    for (const Case& c : cases) {
        AppRun run = RunScript(c.scenario, "# line 2 fails\n" + c.line + "\n");
        ASSERT_TRUE(run.exited) << c.line;
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_NE(run.err.find("plan.ksc:2: "), std::string::npos) << c.line << "\n" << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << c.line << "\n" << run.err;
    }
}

TEST(MotionHelp, HelpListsEveryCommandAsAvailable) {
    TestTree tree;
    // Help is asked for without CopyBuiltTree or a scenario, so it has to work before anything is
    // loaded.
    AppRun run = RunKeldronSim({"run", "--help"}, tree.Root());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    for (const char* command :
         {"at T key KEY", "at T focus VESSEL", "at T type TEXT", "at T cancel", "at T create NAME",
          "at T place VESSEL", "at T walk VESSEL REF X Y Z", "at T action VESSEL",
          "at T dock VESSEL PORT OTHER PORT", "at T undock VESSEL PORT", "at T warp FACTOR",
          "at T dump VESSEL", "at T areas", "at T save FILE"})
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
    EXPECT_EQ(run.out.find("not available"), std::string::npos) << run.out;
}

}  // namespace
