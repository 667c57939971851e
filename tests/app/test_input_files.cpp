// Input files of a run (the scenario and the script) are read bounded: what is not a regular
// file, or holds more than 16 MiB, is refused with the file and the reason before anything is
// read whole, and the run does not start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotRegular = "not a regular file (a device, a pipe or a socket)";
constexpr const char* kOverLimit = "larger than the limit of 16777216 bytes (16 MiB)";

// A file of this many bytes that takes no room on the disk.
void MakeSparseFile(const std::string& path, uintmax_t bytes) {
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    fs::resize_file(path, bytes);
}

TEST_F(ProgramRun, InputFilesOverTheLimitOrNotRegularAreRefusedWithTheReason) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("plan.ksc", "at 0 key G\n");
    MakeSparseFile(tree.Path("huge.scn"), 16ull * 1024 * 1024 + 1);
    MakeSparseFile(tree.Path("huge.ksc"), 200ull * 1024 * 1024);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    std::vector<Case> cases = {
        {{"run", "huge.scn"}, std::string("cannot read the scenario huge.scn: ") + kOverLimit},
        {{"run", "base.scn", "--script", "huge.ksc"},
         std::string("cannot read the script huge.ksc: ") + kOverLimit},
#ifndef _WIN32
        {{"run", "/dev/zero"}, std::string("cannot read the scenario /dev/zero: ") + kNotRegular},
        {{"run", "base.scn", "--script", "/dev/zero"},
         std::string("cannot read the script /dev/zero: ") + kNotRegular},
        {{"run", "pipe.scn"}, std::string("cannot read the scenario pipe.scn: ") + kNotRegular},
        {{"run", "base.scn", "--script", "pipe.ksc"},
         std::string("cannot read the script pipe.ksc: ") + kNotRegular},
#endif
    };
#ifndef _WIN32
    // Pipes without a writer: opening one to read would wait for ever.
    ASSERT_EQ(mkfifo(tree.Path("pipe.scn").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(tree.Path("pipe.ksc").c_str(), 0600), 0);
#endif
    for (const Case& c : cases) {
        AppRun run = Run(c.args);
        ASSERT_TRUE(run.exited) << c.err;
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, "keldron-sim: " + c.err + "\n");
        EXPECT_EQ(run.out, "") << c.err;
    }
}

// Just at the limit is still read (and then judged line by line as any other script).
// A scenario the reader refuses is named as the user named it, with the line; one found in
// the tree's Scenarios folder is named where it was found.
TEST_F(ProgramRun, AScenarioThatCannotBeReadIsNamedAsGivenWithItsLine) {
    const std::string broken = "BEGIN_SHIPS\nA:KELDRONBASE2\n  STATUS Landed Earth\nEND_SHIPS\n";
    tree.WriteFile("broken.scn", broken);
    tree.WriteFile("Scenarios/kept.scn", broken);
    AppRun run = Run({"run", "broken.scn", "--until", "0"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "keldron-sim: cannot load the scenario: broken.scn:2: vessel block 'A' "
              "has no END\n");
    run = Run({"run", "kept.scn", "--until", "0"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "keldron-sim: cannot load the scenario: " + tree.Path("Scenarios/kept.scn") +
                           ":2: vessel block 'A' has no END\n");
}

TEST_F(ProgramRun, AScriptAtTheLimitIsRead) {
    std::string script = "at 0.5 dump Base\n";
    script.resize(16u * 1024 * 1024, '\n');
    AppRun run = RunBaseWithScript(script, {"--until", "1"}, 0, "");
    EXPECT_NE(run.out.find("     0.500 DUMP Base"), std::string::npos) << run.out.substr(0, 400);
}

// A script saved by an editor that begins UTF-8 files with a byte-order mark runs as written.
TEST_F(ProgramRun, AScriptsByteOrderMarkIsSkipped) {
    AppRun marked = RunBaseWithScript(
        "\xEF\xBB\xBF"
        "at 0.5 dump Base\n",
        {"--until", "1"}, 0, "");
    AppRun plain = RunBaseWithScript("at 0.5 dump Base\n", {"--until", "1"}, 0, "");
    EXPECT_EQ(marked.out, plain.out);
    EXPECT_NE(marked.out.find("     0.500 DUMP Base"), std::string::npos) << marked.out;

    RunBaseWithScript(std::string("\xFF\xFE"
                                  "a\0t\0",
                                  6),
                      {}, 2,
                      "keldron-sim: plan.ksc:1: UTF-16 text; save the script as ANSI or UTF-8\n");
}

}  // namespace
