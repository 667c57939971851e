// Every output the program cannot write fails the run with exit 1 and says why: standard
// output on a full device or closed, and --save, --trace and --picture on a full device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

#ifndef _WIN32  // /dev/full and closed descriptors of the POSIX kind

// A script long enough that its events fill the output's buffer many times over.
std::string ManyDumps() {
    std::string script;
    for (int i = 1; i <= 200; ++i) script += "at " + std::to_string(i * 0.02) + " dump Base\n";
    return script;
}

TEST_F(ProgramRun, StandardOutputThatCannotBeWrittenFailsTheRunWithTheReason) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("plan.ksc", ManyDumps());
    struct Case {
        const char* what;
        std::vector<std::string> args;
        ChildSetup::Output out;
        std::string err;
    };
    const std::string full =
        "keldron-sim: cannot write to standard output: No space left on device\n";
    const std::string closed =
        "keldron-sim: standard output is closed: nothing of the run could be shown\n";
    const Case cases[] = {
        {"demo, full", {"demo", "--root", tree.Root()}, ChildSetup::Output::Full, full},
        {"long run, full",
         {"run", "base.scn", "--script", "plan.ksc"},
         ChildSetup::Output::Full,
         full},
        {"short run, full", {"run", "base.scn", "--until", "0"}, ChildSetup::Output::Full, full},
        {"help, full", {"--help"}, ChildSetup::Output::Full, full},
        {"help of a command, full", {"help", "run"}, ChildSetup::Output::Full, full},
        {"demo, closed", {"demo", "--root", tree.Root()}, ChildSetup::Output::Closed, closed},
        {"help, closed", {"--help"}, ChildSetup::Output::Closed, closed},
    };
    for (const Case& c : cases) {
        ChildSetup setup;
        setup.out = c.out;
        AppRun run = RunKeldronSimIn(c.args, tree.Root(), setup);
        ASSERT_TRUE(run.exited) << c.what;
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
    }
}

// Standard output into a pipe whose reader has gone (`keldron-sim run ... | head -1`): the run
// goes on to its end, writes its save and fails with the reason, as on a full device.
TEST_F(ProgramRun, StandardOutputIntoAClosedPipeStillSavesAndFailsTheRun) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("plan.ksc", ManyDumps() + "at 5 save mid.scn\n");
    ChildSetup setup;
    setup.out = ChildSetup::Output::PipeClosedEarly;
    AppRun run = RunKeldronSimIn(
        {"run", "base.scn", "--script", "plan.ksc", "--until", "6", "--save", "p.scn"}, tree.Root(),
        setup);
    ASSERT_TRUE(run.exited);  // not ended by SIGPIPE
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "keldron-sim: cannot write to standard output: Broken pipe\n");
    EXPECT_NE(tree.ReadFile("p.scn").find("\nBase:KELDRONBASE2\n"), std::string::npos);
    EXPECT_NE(tree.ReadFile("mid.scn").find("\nBase:KELDRONBASE2\n"), std::string::npos);
}

// A closed standard output is not taken over by a file the run opens: the trace stays the
// trace.
TEST_F(ProgramRun, AClosedStandardOutputIsNotTakenByAnOutputFile) {
    tree.WriteFile("base.scn", kBaseScenario);
    ChildSetup setup;
    setup.out = ChildSetup::Output::Closed;
    AppRun run = RunKeldronSimIn({"run", "base.scn", "--until", "0", "--trace", "t.jsonl"},
                                 tree.Root(), setup);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(tree.Exists("t.jsonl"));
}

TEST_F(ProgramRun, OutputFilesOnAFullDeviceFailTheRunWithTheReason) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("plan.ksc", ManyDumps());
    struct Case {
        const char* option;
        std::string err;
    };
    const Case cases[] = {
        {"--save",
         "keldron-sim: cannot save the scenario: /dev/full: cannot write: No space left on "
         "device\n"},
        {"--trace", "keldron-sim: cannot write the trace /dev/full: No space left on device\n"},
        {"--picture",
         "keldron-sim: cannot write the picture: /dev/full: cannot write: No space left on "
         "device\n"},
    };
    for (const Case& c : cases) {
        AppRun run = Run({"run", "base.scn", "--script", "plan.ksc", c.option, "/dev/full"});
        ASSERT_TRUE(run.exited) << c.option;
        EXPECT_EQ(run.status, 1) << c.option;
        EXPECT_EQ(run.err, c.err) << c.option;
    }
    // A device that takes everything is written as it is, not replaced.
    AppRun run = Run({"run", "base.scn", "--until", "0", "--save", "/dev/null"});
    EXPECT_EQ(run.status, 0) << run.err;
}

#endif

}  // namespace
