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

// Writes a hangar Base with these lines and a script that dumps it.
void WriteBase(TestTree& tree, const std::vector<std::string>& lines) {
    std::string scenario =
        "BEGIN_SHIPS\nBase:KELDRONBASE2\n  STATUS Landed Earth\n  POS -80.6 28.5\n  HEADING 0\n";
    for (const std::string& line : lines) scenario += "  " + line + "\n";
    ASSERT_TRUE(tree.WriteFile("base.scn", scenario + "END\nEND_SHIPS\n"));
    ASSERT_TRUE(tree.WriteFile("look.ksc", "at 0 dump Base\n"));
}

// Runs a scenario of the tree for 0.1 s with the dump script and saves it as `saved`.
AppRun RunAndSave(const TestTree& tree, const std::string& scenario, const std::string& saved) {
    return RunKeldronSim({"run", scenario, "--save", tree.Path(saved), "--root", tree.Root(),
                          "--script", "look.ksc", "--until", "0.1"},
                         tree.Root());
}

TEST(CrewLinesProgram, SavedWithoutTheCrewPluginTheCrewBoardsOnceItIsBack) {
    TestTree tree;
    CopyBuiltTree(&tree);
    ASSERT_EQ(remove(tree.Path("Modules/UMmu.dll").c_str()), 0);
    WriteBase(tree, kCrewLines);
    AppRun run = RunAndSave(tree, "base.scn", "saved.scn");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string named = "crew line not read, kept as it is: Base: UMMUCREW Bad-F-x-70-80\n";
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("UMMUCREW"), run.err.rfind("UMMUCREW"))
        << "the unreadable line named once, and no crew line dropped: " << run.err;
    std::vector<std::string> expected = {"DOOR8 0 0.0000"};
    expected.insert(expected.end(), kCrewLines.begin(), kCrewLines.end());
    EXPECT_EQ(LastLines(VesselBlockLines(tree.ReadFile("saved.scn"), "Base:KELDRONBASE2"),
                        expected.size()),
              expected);
    EXPECT_NE(run.out.find("    EMPTYMASS 10200.000\n"), std::string::npos) << run.out;

    ASSERT_TRUE(tree.CopyFromBuilt("Modules/UMmu.dll"));
    run = RunAndSave(tree, "saved.scn", "again.scn");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("    EMPTYMASS 10419.000\n"), std::string::npos)
        << "the four are aboard: " << run.out;
    EXPECT_EQ(LastLines(VesselBlockLines(tree.ReadFile("again.scn"), "Base:KELDRONBASE2"),
                        expected.size()),
              expected);
}

// A crew line the roster cannot read is kept as it came and named once, with its vessel; a door
// line whose values cannot be read is named too, and the door keeps what it had.
TEST(CrewLinesProgram, UnreadableCrewAndDoorLinesAreNamedOnceWithTheirVessel) {
    TestTree tree;
    CopyBuiltTree(&tree);
    const std::vector<std::string> lines = {
        "DOOR5 open 1.0000",
        "DOOR6 1 half",
        "UMMUCREW Capt-Ada Stone-40-65-70",
        "UMMUCREW Capt-Ada_Stone-forty-65-70",
        "UMMUCREW Eng-Greta_Lumenora-27-67-55",
    };
    WriteBase(tree, lines);
    AppRun run = RunAndSave(tree, "base.scn", "saved.scn");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "door line not read, the door stays as it was: Base: DOOR5 open 1.0000\n"
              "door position not read, the door keeps its position: Base: DOOR6 1 half\n"
              "crew line not read, kept as it is: Base: UMMUCREW Capt-Ada Stone-40-65-70\n"
              "crew line not read, kept as it is: Base: UMMUCREW Capt-Ada_Stone-forty-65-70\n");
    EXPECT_NE(run.out.find("DEBUG \"crew line not read, kept as it is: Base: UMMUCREW "
                           "Capt-Ada_Stone-forty-65-70\"\n"),
              std::string::npos)
        << run.out;
    const std::vector<std::string> expected = {
        "DOOR5 0 0.0000",
        "DOOR6 1 0.0000",
        "DOOR7 0 0.0000",
        "DOOR8 0 0.0000",
        "UMMUCREW Eng-Greta_Lumenora-27-67-55",
        "UMMUCREW Capt-Ada Stone-40-65-70",
        "UMMUCREW Capt-Ada_Stone-forty-65-70",
    };
    EXPECT_EQ(LastLines(VesselBlockLines(tree.ReadFile("saved.scn"), "Base:KELDRONBASE2"),
                        expected.size()),
              expected);

    // The saved door lines read; the crew lines are named again, as the load meets them.
    run = RunAndSave(tree, "saved.scn", "again.scn");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "crew line not read, kept as it is: Base: UMMUCREW Capt-Ada Stone-40-65-70\n"
              "crew line not read, kept as it is: Base: UMMUCREW Capt-Ada_Stone-forty-65-70\n");
    EXPECT_EQ(tree.ReadFile("again.scn"), tree.ReadFile("saved.scn"));
}

}  // namespace
