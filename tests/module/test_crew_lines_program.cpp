// keldron-sim end to end: a hangar's crew lines saved without the crew plug-in come back
// unchanged, and with the plug-in installed again the crew is aboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

// The order matters, since the saved lines are compared in sequence. The fourth line has nothing
// before its first dash and still boards; the last has x where the others have a number and does
// not board, yet it must survive both saves.
const std::vector<std::string> kCrewLines = {
    "UMMUCREW Capt-Milo_Corvane-41-65-74",
    "UMMUCREW Eng-Greta_Lumenora-27-67-55",
    "UMMUCREW Doc-Oskar_Mendwelle-15-70-45",
    "UMMUCREW -Ruben_Jr_Corvane-15-70-45",
    "UMMUCREW Bad-F-x-70-80",
};

TEST(CrewLinesProgram, SavedWithoutTheCrewPluginTheCrewBoardsOnceItIsBack) {
    TestTree tree;
    CopyBuiltTree(&tree);
    // The plug-in has to be gone before the first run, or the crew would board at once and the
    // lines would not be tested as unread text.
    ASSERT_EQ(remove(tree.Path("Modules/UMmu.dll").c_str()), 0);
    std::string scenario =
        "BEGIN_SHIPS\nBase:KELDRONBASE2\n  STATUS Landed Earth\n  POS -80.6 28.5\n  HEADING 0\n";
    for (const std::string& line : kCrewLines) scenario += "  " + line + "\n";
    ASSERT_TRUE(tree.WriteFile("base.scn", scenario + "END\nEND_SHIPS\n"));
    ASSERT_TRUE(tree.WriteFile("look.ksc", "at 0 dump Base\n"));
    const std::vector<std::string> args = {"--root",   tree.Root(), "--script",
                                           "look.ksc", "--until",   "0.1"};

    std::vector<std::string> first = {"run", "base.scn", "--save", tree.Path("saved.scn")};
    first.insert(first.end(), args.begin(), args.end());
    AppRun run = RunKeldronSim(first, tree.Root());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("UMMUCREW"), std::string::npos)
        << "no crew line is dropped: " << run.err;
    // The last door line is included to show that the crew lines follow it directly and end the
    // block, with nothing between or after them.
    std::vector<std::string> expected = {"DOOR8 0 0.0000"};
    expected.insert(expected.end(), kCrewLines.begin(), kCrewLines.end());
    EXPECT_EQ(LastLines(VesselBlockLines(tree.ReadFile("saved.scn"), "Base:KELDRONBASE2"),
                        expected.size()),
              expected);
    // Nobody is aboard, so this is the hangar's mass without crew.
    EXPECT_NE(run.out.find("    EMPTYMASS 10200.000\n"), std::string::npos) << run.out;

    ASSERT_TRUE(tree.CopyFromBuilt("Modules/UMmu.dll"));
    // Loads what the first run saved, so the crew can come only from the lines it kept.
    std::vector<std::string> second = {"run", "saved.scn", "--save", tree.Path("again.scn")};
    second.insert(second.end(), args.begin(), args.end());
    run = RunKeldronSim(second, tree.Root());
    ASSERT_EQ(run.status, 0) << run.err;
    // The last numbers of the four good lines add up to the difference: 74 + 55 + 45 + 45 = 219,
    // and 10200 + 219 = 10419. The 80 of the fifth line is not in it.
    EXPECT_NE(run.out.find("    EMPTYMASS 10419.000\n"), std::string::npos)
        << "the four are aboard: " << run.out;
    EXPECT_EQ(LastLines(VesselBlockLines(tree.ReadFile("again.scn"), "Base:KELDRONBASE2"),
                        expected.size()),
              expected);
}

}  // namespace
