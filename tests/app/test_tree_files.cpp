// Files of the tree and saves that are not plain files of their own when the run comes to them:
// a FIFO or a link at the hand-off file or at a script save's name. Nothing waits, nothing is
// written outside the tree, the member stays aboard and the user is told.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"

namespace {

const char kMemberStays[] =
    "HUD \"Error, crew hand-off file cannot be written, member stays aboard\"";

using TreeFiles = ProgramRun;

TEST_F(TreeFiles, AFifoOrALinkAtTheHandOffFileKeepsTheMemberAboard) {
    TestTree outside;
    struct Case {
        const char* what;
        bool fifo;  // else a link to a file outside the tree
    };
    for (const Case c : {Case{"a FIFO", true}, Case{"a link", false}}) {
        std::filesystem::remove(tree.Path("Config/UMmutmp.cfg"));
        ASSERT_TRUE(outside.WriteFile("victim.txt", "outside"));
        if (c.fifo) {
            ASSERT_EQ(mkfifo(tree.Path("Config/UMmutmp.cfg").c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink(outside.Path("victim.txt"),
                                            tree.Path("Config/UMmutmp.cfg"));
        }
        AppRun run = RunBaseWithScript("at 0.1 key E\nat 0.2 dump Base\n", {}, 0, "");
        EXPECT_NE(run.out.find("     0.120 " + std::string(kMemberStays) + "\n"), std::string::npos)
            << c.what << run.out;
        EXPECT_NE(run.out.find("    UMMUCREW Capt-Milo_Corvane-41-65-74\n"), std::string::npos)
            << c.what;
        EXPECT_EQ(run.out.find("CREATE UMmu"), std::string::npos) << c.what;
        EXPECT_EQ(outside.ReadFile("victim.txt"), "outside") << c.what;
    }
}

TEST_F(TreeFiles, AFifoAtAScriptSaveNameFailsTheRunAtOnce) {
    ASSERT_TRUE(tree.MakeFolder("saves"));
    ASSERT_EQ(mkfifo(tree.Path("saves/a.scn").c_str(), 0600), 0);
    RunBaseWithScript("at 0.1 save saves/a.scn\n", {}, 1,
                      "keldron-sim: plan.ksc:1: cannot save the scenario: " +
                          tree.Path("saves/a.scn") + ": cannot open: No such device or address\n");
}

}  // namespace
#endif
