// The demo's story and its whole event stream, byte for byte, against their golden copies: any
// change of what the hangar or the host reports shows here, and two runs must give exactly the
// same. After a deliberate change, `make golden` rewrites both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/lines.h"
#include "tests/support/test_tree.h"

namespace {

// "line N: expected ... got ..." for the first line where the texts differ.
std::string FirstDifference(const std::string& expected, const std::string& got) {
    std::vector<std::string> a = SplitLines(expected), b = SplitLines(got);
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        std::string left = i < a.size() ? a[i] : "<end>", right = i < b.size() ? b[i] : "<end>";
        if (left != right)
            return "line " + std::to_string(i + 1) + ": expected '" + left + "', got '" + right +
                   "'";
    }
    return "the line ends differ";
}

// One demo on its own copy of the built tree: the story it printed and the stream it wrote.
struct DemoRun {
    AppRun run;
    std::string events;
};

DemoRun RunDemo(TestTree* tree) {
    DemoRun demo;
    demo.run = RunKeldronSim({"demo", "--root", tree->Root()}, tree->Root());
    demo.events = tree->ReadFile("keldron-demo-events.txt");
    return demo;
}

TEST(DemoTranscript, TheDemoTellsItsGoldenStoryAndWritesItsGoldenEventsEveryTime) {
    std::string story = ReadWholeFile(KELDRON_GOLDEN_DIR "/demo.txt");
    std::string stream = ReadWholeFile(KELDRON_GOLDEN_DIR "/demo-events.txt");
    ASSERT_FALSE(story.empty()) << "no golden story in " KELDRON_GOLDEN_DIR;
    ASSERT_FALSE(stream.empty()) << "no golden event stream in " KELDRON_GOLDEN_DIR;
    TestTree tree;
    CopyBuiltTree(&tree);
    DemoRun first = RunDemo(&tree);
    DemoRun second = RunDemo(&tree);
    for (const DemoRun* demo : {&first, &second}) {
        ASSERT_TRUE(demo->run.exited);
        EXPECT_EQ(demo->run.status, 0);
        EXPECT_EQ(demo->run.err, "");
    }
    EXPECT_TRUE(second.run.out == first.run.out)
        << "two demos tell different stories: " << FirstDifference(first.run.out, second.run.out);
    EXPECT_TRUE(second.events == first.events)
        << "two demos write different events: " << FirstDifference(first.events, second.events);
    EXPECT_TRUE(first.run.out == story)
        << "the demo's story changed: " << FirstDifference(story, first.run.out)
        << "\nAfter a deliberate change, run `make golden` and review the difference.";
    EXPECT_TRUE(first.events == stream)
        << "the demo's events changed: " << FirstDifference(stream, first.events)
        << "\nAfter a deliberate change, run `make golden` and review the difference.";
}

// What a person reads on the screen: one screen, top to bottom, naming the file with the rest.
TEST(DemoTranscript, TheStoryFitsOneScreenAndNamesTheFileWithEveryEvent) {
    TestTree tree;
    CopyBuiltTree(&tree);
    DemoRun demo = RunDemo(&tree);
    ASSERT_EQ(demo.run.status, 0) << demo.run.err;
    std::vector<std::string> lines = SplitLines(demo.run.out);
    EXPECT_LE(lines.size(), 60u) << demo.run.out;
    EXPECT_NE(demo.run.out.find("keldron-demo-events.txt"), std::string::npos) << demo.run.out;
    for (const char* moment :
         {" HUD \"Welcome aboard ! E=EVA 1,2=select UMmu D=Open/Close airlock S=info M=add crew\"",
          " HUD \"EVA OK - Milo Corvane left the ship\"", " ACTION Keldron 12",
          " DOOR Keldron DOOR0 open", " KEY 3", " DOOR Keldron DOOR5 open",
          " HUD \"Capt \\\"Milo Corvane\\\" aged 41 entered into our ship\"",
          " INPUTBOX \"Enter crew's age\"", " TYPE \"31\"",
          " HUD \"Transfer to docked ship Ok - Ida Brannock transfered\"",
          " HUD \"Doc \\\"Oskar Mendwelle\\\" aged 45 was transfered to our ship\"",
          " SAVE KeldronDemoSaved.scn",
          " LOAD KeldronDemoSaved.scn: saved again at once, the same bytes"})
        EXPECT_NE(demo.run.out.find(moment), std::string::npos) << moment << "\n" << demo.run.out;
    // Nothing of the host's bookkeeping on the screen; all of it in the file.
    EXPECT_EQ(demo.run.out.find(" SOUND "), std::string::npos);
    EXPECT_EQ(demo.run.out.find("    ANIM "), std::string::npos);
    EXPECT_NE(demo.events.find(" SOUND GetVesselSoundID3 Keldron"), std::string::npos);
    EXPECT_NE(demo.events.find("   263.000 ACTION Keldron 12\n"), std::string::npos);
}

}  // namespace
