// What keldron-sim checks before and during a run, seen from the outside: where it finds the
// scenario, where a script may save, the warnings it gives and the runs it refuses or stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script/vessel_names.h"
#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

// A scenario named without an existing path is found in the tree's Scenarios folder; a file
// of that name in the working folder comes first.
using RunChecks = ProgramRun;

TEST_F(RunChecks, ScenariosAreFoundInTheTreeWhenNotGivenAsAPath) {
    tree.WriteFile("Scenarios/sub/base.scn", kBaseScenario);
    tree.MakeFolder("work");
    std::vector<std::string> args{"run", "sub/base.scn", "--root", tree.Root(), "--until",
                                  "0",   "--save",       "out.scn"};
    AppRun run = RunKeldronSim(args, tree.Path("work"));
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(tree.ReadFile("work/out.scn").find("\nBase:KELDRONBASE2\n"), std::string::npos);

    std::string local = kBaseScenario;
    local.replace(local.find("Base:KELDRONBASE2"), 4, "Here");
    local.replace(local.find("Ship Base"), 9, "Ship Here");
    tree.WriteFile("work/sub/base.scn", local);
    run = RunKeldronSim(args, tree.Path("work"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(tree.ReadFile("work/out.scn").find("\nHere:KELDRONBASE2\n"), std::string::npos);
}

TEST(ProgramScenario, TheBundledScenarioRunsByItsName) {
    TestTree tree, work;
    CopyBuiltTree(&tree);
    AppRun run = RunKeldronSim({"run", "KeldronDemo.scn", "--root", tree.Root(), "--until", "0.1"},
                               work.Root());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(" CREATE Keldron KELDRONBASE2\n"), std::string::npos) << run.out;
}

// Each path is named once, with the operating system's reason.
TEST_F(RunChecks, ScenariosThatCannotBeReadAreNamedWithTheReason) {
    tree.MakeFolder("work/folder.scn");
    tree.MakeFolder("Scenarios/odd.scn");
    struct Case {
        std::string scenario;
        std::string error;
    };
    const Case cases[] = {
        {"gone.scn",
         "keldron-sim: cannot read the scenario gone.scn: No such file or directory "
         "(looked in the working folder and in " +
             tree.Path("Scenarios") + ")"},
        {tree.Path("work/gone.scn"), "keldron-sim: cannot read the scenario " +
                                         tree.Path("work/gone.scn") +
                                         ": No such file or directory"},
        {"folder.scn", "keldron-sim: cannot read the scenario folder.scn: Is a directory"},
        {"odd.scn", "keldron-sim: cannot read the scenario " + tree.Path("Scenarios/odd.scn") +
                        ": Is a directory"},
    };
    for (const Case& c : cases) {
        AppRun run = RunKeldronSim({"run", c.scenario, "--root", tree.Root()}, tree.Path("work"));
        ASSERT_TRUE(run.exited) << c.scenario;
        EXPECT_EQ(run.status, 2) << c.scenario;
        EXPECT_EQ(run.err, c.error + "\n") << c.scenario;
        EXPECT_EQ(run.out, "") << c.scenario;
    }
}

// A script saves relative to its own folder, into it or into the tree's Scenarios folder.
TEST_F(RunChecks, ScriptSavesLandBesideTheScriptOrInTheTreesScenarios) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("plans/open.ksc",
                   "at 0 key G\n"
                   "at 1 save mid.scn\n"
                   "at 1 save ../Scenarios/mid.scn\n");
    RunCompleted(
        {"run", "base.scn", "--root", tree.Root(), "--script", "plans/open.ksc", "--until", "1"});
    EXPECT_NE(tree.ReadFile("plans/mid.scn").find("DOOR0 3 0.2500"), std::string::npos);
    EXPECT_EQ(tree.ReadFile("Scenarios/mid.scn"), tree.ReadFile("plans/mid.scn"));
    EXPECT_FALSE(tree.Exists("mid.scn"));
}

// A save the script may not make, or that would fail for a missing folder, stops the run
// before it starts.
TEST_F(RunChecks, ScriptSavesOutsideTheirFoldersStopBeforeTheRun) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("plans/bad.ksc",
                   "at 0 key G\n"
                   "at 1 save ../x.scn\n"
                   "at 2 save " +
                       tree.Path("plans/abs.scn") +
                       "\n"
                       "at 3 save later/y.scn\n");
    AppRun run = Run({"run", "base.scn", "--script", "plans/bad.ksc", "--save", "end.scn"});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    const std::string refused =
        "': a script saves only inside its own folder or the tree's Scenarios folder\n";
    EXPECT_EQ(run.err, "keldron-sim: plans/bad.ksc:2: cannot save to '../x.scn" + refused +
                           "keldron-sim: plans/bad.ksc:3: cannot save to '" +
                           tree.Path("plans/abs.scn") + refused +
                           "keldron-sim: plans/bad.ksc:4: cannot write the scenario later/y.scn: "
                           "No such file or directory\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(tree.Exists("x.scn") || tree.Exists("plans/abs.scn") || tree.Exists("end.scn"));
}

// Paths named on the command line are the user's own: they may lead anywhere.
TEST_F(RunChecks, CommandLineOutputsMayGoAnywhere) {
    TestTree elsewhere;
    tree.WriteFile("base.scn", kBaseScenario);
    tree.MakeFolder("work");
    AppRun run = RunKeldronSim({"run", "../base.scn", "--root", tree.Root(), "--until", "0",
                                "--save", "../up.scn", "--trace", elsewhere.Path("t.jsonl")},
                               tree.Path("work"));
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(tree.ReadFile("up.scn").find("\nBase:KELDRONBASE2\n"), std::string::npos);
    EXPECT_NE(elsewhere.ReadFile("t.jsonl").find("\"kind\":\"CREATE\""), std::string::npos);
}

TEST(VesselNames, AScriptNamesAVesselByOneWordWithoutAHash) {
    struct Case {
        const char* name;
        bool scriptName;
    };
    const Case cases[] = {
        {"Base", true},     {"Capt-Milo_Corvane", true}, {"KELDRON-2.b", true},
        {"My Base", false}, {"Tab\tName", false},        {" Lead", false},
        {"Trail ", false},  {"Hash#1", false},           {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::IsScriptName(c.name), c.scriptName) << "'" << c.name << "'";
}

TEST_F(RunChecks, VesselsAScriptCannotNameAreWarnedAbout) {
    std::string scenario = kBaseScenario;
    scenario.insert(scenario.find("Base:KELDRONBASE2"),
                    "Far Base:KELDRONBASE2\n  STATUS Landed Earth\n  POS -80.5 28.6\nEND\n");
    tree.WriteFile("two.scn", scenario);
    AppRun run = RunCompleted({"run", "two.scn", "--until", "0.1"});
    EXPECT_EQ(run.err,
              "keldron-sim: warning: a script cannot name the vessel 'Far Base': a script names "
              "a vessel by one word without '#'\n");
    EXPECT_NE(run.out.find(" CREATE Far Base KELDRONBASE2\n"), std::string::npos) << run.out;
}

// A script time beyond 10^9 s once kept the run going without end.
TEST_F(RunChecks, ATimeTooFarAwayIsABadScript) {
    AppRun run = RunBaseWithScript(
        "at 1e308 key G\n", {}, 2,
        "keldron-sim: plan.ksc:1: '1e308' is not a time in seconds from 0 to 1000000000\n");
    EXPECT_EQ(run.out, "");
}

// A time acceleration so small that the run would practically never end is a bad script.
TEST_F(RunChecks, ATimeAccelerationOutOfItsRangeIsABadScript) {
    RunBaseWithScript("at 1 warp 1e-20\n", {"--until", "2"}, 2,
                      "keldron-sim: plan.ksc:1: '1e-20' is not a time acceleration from 0.1 to "
                      "100000\n");
}

TEST_F(RunChecks, CommandsAfterTheEndOfTheRunAreWarnedAbout) {
    AppRun run = RunBaseWithScript("at 0 key G\nat 3 dump Base\nat 4 areas\n", {"--until", "1"}, 0,
                                   "keldron-sim: warning: plan.ksc: the run ended before line 2 "
                                   "and the commands after it\n");
    EXPECT_EQ(run.out.find(" DUMP "), std::string::npos);
}

}  // namespace
