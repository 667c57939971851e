// Runs always end: a run is at most 100000000 steps (one that would take more is refused
// before it starts), the time acceleration stays in 0.1..100000, no step passes the time of
// the next script command or of --until, and a long run shows its progress on a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "app/script/script.h"
#include "app/script/step_plan.h"
#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

app::Script ScriptOf(const std::string& text) {
    app::Script script;
    std::vector<std::string> errors;
    app::SaveFolders folders{"/nowhere", "/nowhere/Scenarios"};
    EXPECT_TRUE(app::ParseScript("plan.ksc", text, folders, &script, &errors)) << text;
    return script;
}

TEST(StepPlan, StepsNeededCountEveryStepCutShortAtACommand) {
    struct Case {
        const char* script;
        double end;
        double dt;
        double steps;
    };
    const Case cases[] = {
        {"", 10, 0.02, 500},
        {"at 0 warp 10\n", 10, 0.02, 50},
        // 11.5 s at 0.02 s, then 8.5 s at 0.2 s: 575 + 42.5, the last step cut short.
        {"at 11.5 warp 10\n", 20, 0.02, 618},
        // A command between two step ends takes a step of its own to reach.
        {"at 0.01 key G\n", 1, 0.02, 51},
        {"at 0.5 key G\nat 0.5 key G\n", 1, 0.02, 50},
        {"at 0 warp 0.1\n", 1e6, 0.02, 5e8},
        {"", 0, 0.02, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(app::StepsNeeded(ScriptOf(c.script), c.end, c.dt, 1), c.steps) << c.script;
}

// Exactly the most steps a run may take is allowed; one more is refused.
TEST(StepPlan, TheMostStepsAreAllowedAndOneMoreIsNot) {
    EXPECT_EQ(app::StepCountProblem(100000000, 1, 100000000), "");
    EXPECT_EQ(app::StepCountProblem(100000001, 1, 100000001),
              "a run of 1e+08 s in steps of 1 s would take 100000001 steps, more than the "
              "100000000 a run may take: give --dt a longer step, end the run sooner or warp "
              "faster");
    EXPECT_DOUBLE_EQ(app::StepsNeeded(ScriptOf(""), 100000000, 1, 1), 100000000);
}

TEST_F(ProgramRun, ARunThatWouldTakeTooManyStepsIsRefusedAtTheStart) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("slow.ksc", "at 0 warp 0.1\n");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string advice =
        ", more than the 100000000 a run may take: give --dt a longer step, end the run sooner "
        "or warp faster\n";
    const Case cases[] = {
        {{"--dt", "1e-300", "--until", "10"},
         "keldron-sim: a run of 10 s in steps of 1e-300 s would take 1e+301 steps" + advice},
        {{"--until", "1e9"},
         "keldron-sim: a run of 1e+09 s in steps of 0.02 s would take 50000000000 steps" + advice},
        {{"--script", "slow.ksc", "--until", "1e6"},
         "keldron-sim: a run of 1e+06 s in steps of 0.02 s would take 500000000 steps" + advice},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"run", "base.scn"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        AppRun run = Run(args);
        ASSERT_TRUE(run.exited) << c.err;
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "") << c.err;
    }
}

// At the largest time acceleration one step is 2000 s: it ends at the command's time, and
// the run at --until.
TEST_F(ProgramRun, NoStepPassesTheNextCommandOrTheEnd) {
    AppRun run = RunBaseWithScript("at 0 warp 100000\nat 1000 dump Base\nat 1500 dump Base\n",
                                   {"--until", "1500"}, 0, "");
    std::vector<DumpBlock> blocks = DumpBlocks(run.out);
    ASSERT_EQ(blocks.size(), 2u) << run.out;
    EXPECT_EQ(blocks[0].time, "1000.000");
    EXPECT_EQ(blocks[1].time, "1500.000");

    // The front door opens at 0.25 of its stroke per second: after exactly 0.05 s it stands at
    // 0.0125, not at the 0.0150 of three whole steps.
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("door.ksc", "at 0 key G\n");
    RunCompleted(
        {"run", "base.scn", "--script", "door.ksc", "--until", "0.05", "--save", "end.scn"});
    EXPECT_NE(tree.ReadFile("end.scn").find("  DOOR0 3 0.0125\n"), std::string::npos)
        << tree.ReadFile("end.scn");
}

#ifndef _WIN32
// What the program writes to standard error when that is a terminal (a pseudo-terminal
// here); standard output goes to the null device.
std::string ErrorsOnATerminal(const std::vector<std::string>& args, const std::string& folder,
                              int* status) {
    std::string program = std::string(KELDRON_BIN_DIR) + "/keldron-sim";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "no pseudo-terminal";
    pid_t child = fork();
    if (child == 0) {
        int out = open("/dev/null", O_WRONLY);
        if (out < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        close(master);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(slave);
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = read(master, chunk, sizeof chunk)) > 0) text.append(chunk, got);
    close(master);
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    *status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return text;
}

TEST_F(ProgramRun, ProgressShowsOnATerminalAndIsTakenAwayAtTheEnd) {
    tree.WriteFile("base.scn", kBaseScenario);
    int status = -1;
    std::string shown =
        ErrorsOnATerminal({"run", "base.scn", "--until", "100"}, tree.Root(), &status);
    EXPECT_EQ(status, 0) << shown;
    EXPECT_NE(shown.find("\r\033[Kkeldron-sim: 50.000 of 100.000 s simulated (50%)"),
              std::string::npos)
        << shown.substr(0, 300);
    EXPECT_NE(shown.find("(99%)"), std::string::npos);
    // The last thing written takes the line away again.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");

    // Not a terminal: not a byte of it.
    AppRun run = RunCompleted({"run", "base.scn", "--until", "100"});
    EXPECT_EQ(run.err, "");
}
#endif

}  // namespace
