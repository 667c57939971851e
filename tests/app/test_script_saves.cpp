// A script's save is checked when the script is read and again when the save runs: a save
// folder that became a link to elsewhere during the run is refused then, and nothing is
// written outside the save folders.
#include <gtest/gtest.h>

#ifndef _WIN32  // links of the POSIX kind
#include <filesystem>
#include <string>
#include <vector>

#include "app/events/event_output.h"
#include "app/script/script.h"
#include "sim/face/sim.h"
#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

TEST(ScriptSaves, ASaveFolderSwappedForALinkDuringTheRunIsRefusedWhenTheSaveRuns) {
    TestTree tree, outside;
    CopyBuiltTree(&tree);
    ASSERT_TRUE(tree.WriteFile("base.scn", kBaseScenario));
    ASSERT_TRUE(tree.MakeFolder("saves"));
    app::Script script;
    std::vector<std::string> errors;
    const app::SaveFolders folders = app::SaveFoldersOf(tree.Path("plan.ksc"), tree.Root());
    ASSERT_TRUE(
        app::ParseScript("plan.ksc", "at 0 save saves/out.scn\n", folders, &script, &errors));
    sim::Options options;
    options.root = tree.Root();
    std::string error;
    ASSERT_TRUE(sim::Start(options, &error)) << error;
    ASSERT_TRUE(sim::LoadScenario(tree.Path("base.scn").c_str(), &error)) << error;

    // Read and checked; now the folder leads outside.
    std::filesystem::remove(tree.Path("saves"));
    std::filesystem::create_symlink(outside.Root(), tree.Path("saves"));
    app::ScriptRunner runner;
    runner.script = &script;
    app::EventOutput output;
    output.out = tmpfile();
    EXPECT_FALSE(app::RunDueCommands(&runner, 0, &output, &error));
    EXPECT_EQ(error,
              "plan.ksc:1: cannot save to '" + tree.Path("saves/out.scn") +
                  "': a script saves only inside its own folder or the tree's Scenarios folder");
    fclose(output.out);
    sim::Stop();
    EXPECT_FALSE(outside.Exists("out.scn"));
}

}  // namespace
#endif
