// Runs build/bin/keldron-sim as a child process and gives back what it did: exit status,
// standard output and standard error.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lines.h"
#include "tests/support/test_tree.h"

struct AppRun {
    bool exited = false;  // false: killed by a signal (a crash)
    int status = -1;      // exit status when exited
    std::string out;
    std::string err;
};

// Runs the program with these arguments in workFolder. A run, demo or play without --root in
// a working folder that is a tree (holds host.cfg) gets that folder as its root.
AppRun RunKeldronSim(const std::vector<std::string>& args, const std::string& workFolder);

#ifndef _WIN32
// How the child's surroundings are made hostile: its standard output, and the most bytes any
// file it writes may hold (the operating system's file size limit; -1 none). A write beyond
// the limit fails with EFBIG as on a full disk, part way through a file.
struct ChildSetup {
    enum class Output { File, Discarded, Full, Closed, PipeClosedEarly };
    Output out = Output::File;  // File: captured in AppRun::out; Discarded: /dev/null;
                                // Full: /dev/full; PipeClosedEarly: a pipe whose reader
                                // has gone before the first write (`| head -0`)
    long long fileSizeLimit = -1;
};
AppRun RunKeldronSimIn(const std::vector<std::string>& args, const std::string& workFolder,
                       const ChildSetup& setup);
#endif

// True when text is empty or each of its lines starts with prefix.
bool EveryLineStartsWith(const std::string& text, const std::string& prefix);

// True for an event line: "%10.3f KIND ...".
bool IsEventLine(const std::string& line);

// One DUMP or AREAS block of the output: the event line's text and the indented lines under
// it, without their indentation.
struct DumpBlock {
    std::string time;  // as printed, e.g. "4.500"
    std::string kind;  // DUMP or AREAS
    std::string text;  // the vessel's name for DUMP
    std::vector<std::string> lines;
};
std::vector<DumpBlock> DumpBlocks(const std::string& out);

// A hangar with two of its crew, storage bay 1 door half open at rest; focus on it.
extern const char* const kBaseScenario;

// Runs of the program in a copy of the built tree, which is also the working folder.
class ProgramRun : public ::testing::Test {
  protected:
    void SetUp() override { CopyBuiltTree(&tree); }

    AppRun Run(const std::vector<std::string>& args) { return RunKeldronSim(args, tree.Root()); }

    // Runs and expects a completed run.
    AppRun RunCompleted(const std::vector<std::string>& args) {
        AppRun run = Run(args);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    }

    // Runs the scenario kBaseScenario (base.scn) with this script (plan.ksc) and the further
    // arguments, and checks how it ended: exit status and the whole standard error.
    AppRun RunBaseWithScript(const std::string& script, const std::vector<std::string>& more,
                             int status, const std::string& err) {
        tree.WriteFile("base.scn", kBaseScenario);
        tree.WriteFile("plan.ksc", script);
        std::vector<std::string> args{"run", "base.scn", "--script", "plan.ksc"};
        args.insert(args.end(), more.begin(), more.end());
        AppRun run = Run(args);
        EXPECT_TRUE(run.exited) << script;
        EXPECT_EQ(run.status, status) << script;
        EXPECT_EQ(run.err, err) << script;
        return run;
    }

    TestTree tree;
};
