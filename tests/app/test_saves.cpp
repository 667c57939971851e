// Saves are whole or not at all, and a script's saves never follow a link: a save is written
// beside its file and then takes its name, so one that fails part way leaves the previous file
// as it was, and a link at the name is never written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "sim/formats/text_lines.h"
#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrevious = "the previous save\n";

// The names in a folder, to see that no half-written file is left beside a save.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TextFiles, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    TestTree tree;
    tree.WriteFile("out.scn", kPrevious);
    std::string error;
    ASSERT_TRUE(sim::WriteTextFile(tree.Path("out.scn"), "new\ntext\n", &error)) << error;
    EXPECT_EQ(tree.ReadFile("out.scn"), "new\ntext\n");
    EXPECT_EQ(NamesIn(tree.Root()), std::vector<std::string>{"out.scn"});

    // A folder cannot be replaced: it stays, and nothing is left beside it.
    tree.MakeFolder("folder.scn/inner");
    EXPECT_FALSE(sim::WriteTextFile(tree.Path("folder.scn"), "x", &error));
    EXPECT_EQ(error.find(tree.Path("folder.scn") + ": cannot write: "), 0u) << error;
    EXPECT_TRUE(tree.Exists("folder.scn/inner"));
    EXPECT_EQ(NamesIn(tree.Root()), (std::vector<std::string>{"folder.scn", "out.scn"}));
}

#ifndef _WIN32  // links, file size limits and devices of the POSIX kind

TEST(TextFiles, ALinkAtTheNameIsReplacedNotFollowed) {
    TestTree tree;
    tree.WriteFile("outside/target.scn", kPrevious);
    ASSERT_EQ(symlink(tree.Path("outside/target.scn").c_str(), tree.Path("link.scn").c_str()), 0);
    std::string error;
    ASSERT_TRUE(sim::WriteTextFile(tree.Path("link.scn"), "saved\n", &error)) << error;
    EXPECT_EQ(tree.ReadFile("outside/target.scn"), kPrevious);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(tree.Path("link.scn"))));
    EXPECT_EQ(tree.ReadFile("link.scn"), "saved\n");
}

// A save that the disk refuses part way (here the file size limit, which fails the write as
// a full disk does) fails the run and leaves the previous file and nothing else.
TEST_F(ProgramRun, ASaveThatFailsPartWayLeavesThePreviousFile) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("saves/plan.ksc", "at 0.5 save mid.scn\n");
    struct Case {
        std::vector<std::string> args;
        std::string saved;  // relative to the tree
        std::string err;
    };
    const Case cases[] = {
        {{"run", "base.scn", "--until", "1", "--save", "saves/end.scn"},
         "saves/end.scn",
         "keldron-sim: cannot save the scenario: " + tree.Path("saves/end.scn") +
             ": cannot write: File too large\n"},
        {{"run", "base.scn", "--until", "1", "--script", "saves/plan.ksc"},
         "saves/mid.scn",
         "keldron-sim: saves/plan.ksc:1: cannot save the scenario: " + tree.Path("saves/mid.scn") +
             ": cannot write: File too large\n"},
    };
    ChildSetup setup;
    setup.out = ChildSetup::Output::Discarded;
    setup.fileSizeLimit = 100;  // bytes: the base scenario saves to several hundred
    for (const Case& c : cases) {
        tree.WriteFile(c.saved, kPrevious);
        std::vector<std::string> before = NamesIn(tree.Path("saves"));
        AppRun run = RunKeldronSimIn(c.args, tree.Root(), setup);
        ASSERT_TRUE(run.exited) << c.saved;
        EXPECT_EQ(run.status, 1) << c.saved;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(tree.ReadFile(c.saved), kPrevious);
        EXPECT_EQ(NamesIn(tree.Path("saves")), before) << c.saved;
    }
}

// A script's save names a file in its folder; when that name is a link, the save would go
// where the link points, so it is refused before the run, whether the link leads out of the
// folder or not, and whether its target exists or not.
TEST_F(ProgramRun, AScriptDoesNotSaveThroughALink) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.MakeFolder("outside");
    tree.WriteFile("outside/kept.scn", kPrevious);
    tree.WriteFile("saves/inside.scn", kPrevious);
    struct Case {
        const char* link;
        std::string target;
    };
    const Case cases[] = {
        {"out.scn", tree.Path("outside/new.scn")},
        {"kept.scn", tree.Path("outside/kept.scn")},
        {"in.scn", tree.Path("saves/inside.scn")},
        {"Scenarios/out.scn", tree.Path("outside/new.scn")},
    };
    for (const Case& c : cases) {
        std::string link = tree.Path(std::string("saves/") + c.link);
        if (std::string(c.link).find('/') != std::string::npos) link = tree.Path(c.link);
        ASSERT_EQ(symlink(c.target.c_str(), link.c_str()), 0) << c.link;
        std::string written = std::string(c.link).find('/') != std::string::npos
                                  ? std::string("../") + c.link
                                  : std::string(c.link);
        tree.WriteFile("saves/plan.ksc", "at 0.5 save " + written + "\n");
        AppRun run = Run({"run", "base.scn", "--script", "saves/plan.ksc"});
        ASSERT_TRUE(run.exited) << c.link;
        EXPECT_EQ(run.status, 2) << c.link;
        EXPECT_EQ(run.err, "keldron-sim: saves/plan.ksc:1: cannot save to '" + written +
                               "': it is a symbolic link, and a script does not save through "
                               "links\n");
        EXPECT_EQ(run.out, "") << c.link;
    }
    EXPECT_FALSE(tree.Exists("outside/new.scn"));
    EXPECT_EQ(tree.ReadFile("outside/kept.scn"), kPrevious);
    EXPECT_EQ(tree.ReadFile("saves/inside.scn"), kPrevious);
}

// A path on the command line is the user's own: a save there goes where its link points, and
// the link stays.
TEST_F(ProgramRun, ACommandLineSaveFollowsTheUsersLink) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("real/end.scn", kPrevious);
    ASSERT_EQ(symlink(tree.Path("real/end.scn").c_str(), tree.Path("end.scn").c_str()), 0);
    RunCompleted({"run", "base.scn", "--until", "0.1", "--save", "end.scn"});
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tree.Path("end.scn"))));
    EXPECT_NE(tree.ReadFile("real/end.scn").find("\nBase:KELDRONBASE2\n"), std::string::npos);
}

#endif

}  // namespace
