// keldron-sim with the sound plug-in: every call the plug-in receives reported as a SOUND
// event in order (the demo writes its events to a file in the folder it runs in), and without the
// plug-in the sound log written at the tree's root whatever folder the program runs in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/sound_install.h"
#include "tests/support/test_tree.h"

namespace {

constexpr const char* kDemoEvents = "keldron-demo-events.txt";

class SoundProgram : public ::testing::Test {
  protected:
    void SetUp() override { CopyBuiltTree(&tree); }

    // The demo on the tree, run from another folder.
    AppRun RunDemo() {
        AppRun run =
            RunKeldronSim({"demo", "--root", tree.Root(), "--until", "0.1"}, elsewhere.Root());
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    }

    TestTree tree;
    TestTree elsewhere;
};

TEST_F(SoundProgram, TheBuiltTreeActivatesThePluginAndItsCallsArePrintedInOrder) {
    AppRun run = RunDemo();
    std::vector<std::string> lines = SplitLines(elsewhere.ReadFile(kDemoEvents));
    const std::vector<std::string> expected = {
        "     0.000 CREATE Keldron KELDRONBASE2",
        "     0.000 SOUND GetVesselSoundID3 Keldron",
        "     0.000 SOUND ReplaceStockOBSound3 0 \"Sound\\Vessel\\GREYSTONEHOLD\\ambient.wav\" 15",
        "     0.000 SOUND SoundOption3 0 5 0",
        "     0.000 SOUND SoundOption3 0 6 0",
        "     0.000 SOUND SoundOption3 0 7 0",
        "     0.000 SOUND SoundOption3 0 1 0",
        "     0.000 SOUND SoundOption3 0 13 1",
        "     0.000 SOUND SoundOption3 0 14 1",
        "     0.000 SOUND SoundOption3 0 16 0",
        "     0.000 SOUND SoundOption3 0 17 0",
    };
    ASSERT_GE(lines.size(), expected.size()) << elsewhere.ReadFile(kDemoEvents);
    lines.resize(expected.size());
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(tree.Exists(kSoundLogName));
    EXPECT_FALSE(elsewhere.Exists(kSoundLogName));
}

TEST_F(SoundProgram, WithoutThePluginTheLogIsWrittenAtTheTreeRoot) {
    ASSERT_TRUE(InstallSoundPlugin(tree, SoundPluginBuild::NotActivated));
    RunDemo();
    const std::string events = elsewhere.ReadFile(kDemoEvents);
    EXPECT_NE(events.find(" CREATE Keldron KELDRONBASE2"), std::string::npos) << events;
    EXPECT_EQ(events.find(" SOUND "), std::string::npos) << events;
    EXPECT_EQ(tree.ReadTextFile(kSoundLogName),
              "Orbiter Sound Log Started\n*****************************\n\n"
              "--------------------------------------\n"
              "ERR01= Vessel->ConnectToOrbiterSoundDLL3: Unable to connect to OrbiterSound 3.5 - "
              "not installed or activated\n\n");
    EXPECT_FALSE(elsewhere.Exists(kSoundLogName));
}

}  // namespace
