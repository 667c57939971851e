// A save always loads back: a vessel's coordinates stay finite and within +-10^12 (m, m/s),
// so the host never writes a number its reader refuses, and door positions stay on their
// stroke (0..1), so no absurd or missing number reaches an animation or the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/lines.h"
#include "tests/support/test_tree.h"

namespace {

constexpr const char* kOutside =
    "a coordinate of its position (m) or velocity (m/s) is not finite or lies beyond "
    "+-1000000000000";

TEST_F(ProgramRun, CreateOrPlaceOutsideTheWorldIsRefusedWithTheScriptLine) {
    struct Case {
        std::string script;
        std::string err;
    };
    const Case cases[] = {
        {"at 0.5 key G\nat 1 create Far KELDRONBASE2 Base 0 0 1e300\n",
         "keldron-sim: plan.ksc:2: cannot create 'Far' of class 'KELDRONBASE2': vessel 'Far': " +
             std::string(kOutside) + "\n"},
        {"at 1 create Far KELDRONBASE2 Base 2e12 0 0\n",
         "keldron-sim: plan.ksc:1: cannot create 'Far' of class 'KELDRONBASE2': vessel 'Far': " +
             std::string(kOutside) + "\n"},
        {"at 1 place Base Base 0 -1e300 0\n",
         "keldron-sim: plan.ksc:1: cannot place 'Base': a coordinate of the point, in the global "
         "frame, is not finite or lies beyond +-1000000000000 m\n"},
    };
    for (const Case& c : cases) {
        AppRun run = RunBaseWithScript(c.script, {}, 1, c.err);
        EXPECT_EQ(run.out.find("CREATE Far"), std::string::npos) << c.script;
    }
}

// Far out, but within the bounds: saved, loaded and saved again to the same bytes.
TEST_F(ProgramRun, AVesselFarOutSavesAndLoadsBack) {
    AppRun run = RunBaseWithScript("at 1 create Far KELDRONBASE2 Base 0 9e11 0\n",
                                   {"--save", "first.scn"}, 0, "");
    std::string first = tree.ReadFile("first.scn");
    ASSERT_NE(first.find("\nFar:KELDRONBASE2\n"), std::string::npos) << first;
    RunCompleted({"run", "first.scn", "--until", "0", "--save", "second.scn"});
    RunCompleted({"run", "second.scn", "--until", "0", "--save", "third.scn"});
    EXPECT_EQ(tree.ReadFile("third.scn"), tree.ReadFile("second.scn"));
    EXPECT_EQ(first.find("inf"), std::string::npos) << first;
}

// Standard lines that would put a vessel outside the bounds are dropped with a warning, and
// the save writes only what loads again.
TEST_F(ProgramRun, StandardLinesOutsideTheWorldAreDroppedAndTheSaveLoadsBack) {
    tree.WriteFile("odd.scn",
                   "BEGIN_SHIPS\n"
                   "Base:KELDRONBASE2\n"
                   "  STATUS Landed Earth\n"
                   "  POS -80.67 28.52\n"
                   "  ALT 1e300\n"
                   "END\n"
                   "Free:KELDRONBASE2\n"
                   "  STATUS Orbiting Earth\n"
                   "  RPOS 1e13 0 0\n"
                   "END\n"
                   "END_SHIPS\n");
    AppRun run = Run({"run", "odd.scn", "--until", "0", "--save", "out.scn"});
    EXPECT_EQ(run.status, 0);
    // The file as the user named it, and the line.
    EXPECT_EQ(
        run.err,
        "keldron-sim: warning: odd.scn:5: line 'ALT 1e300' dropped: " + std::string(kOutside) +
            "\nkeldron-sim: warning: odd.scn:9: line 'RPOS 1e13 0 0' dropped: " + kOutside + "\n");
    AppRun again = Run({"run", "out.scn", "--until", "0"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "") << tree.ReadFile("out.scn");
}

// The bound itself is within the world; a velocity beyond it is refused like a position.
TEST_F(ProgramRun, StandardLinesAtTheEdgeOfTheWorldAreKeptAndAVelocityBeyondIsDropped) {
    tree.WriteFile("Scenarios/edge.scn",
                   "BEGIN_SHIPS\n"
                   "Edge:KELDRONBASE2\n"
                   "  STATUS Orbiting Earth\n"
                   "  RPOS 1000000000000 0 0\n"
                   "  RVEL 0 -1000000000000 0\n"
                   "END\n"
                   "Fast:KELDRONBASE2\n"
                   "  STATUS Orbiting Earth\n"
                   "  RPOS 10000000 0 0\n"
                   "  RVEL 0 0 1000000000001\n"
                   "END\n"
                   "END_SHIPS\n");
    AppRun run = Run({"run", "edge.scn", "--until", "0", "--save", "out.scn"});
    EXPECT_EQ(run.status, 0);
    // Found in the tree's Scenarios folder, the file is named where it was found.
    EXPECT_EQ(run.err, "keldron-sim: warning: " + tree.Path("Scenarios/edge.scn") +
                           ":10: line 'RVEL 0 0 1000000000001' dropped: " + kOutside + "\n");
    EXPECT_NE(
        tree.ReadFile("out.scn").find("  RPOS 1000000000000 0 0\n  RVEL 0 -1000000000000 0\n"),
        std::string::npos)
        << tree.ReadFile("out.scn");
}

// Door lines beyond the stroke are taken as its end; one that is not a number is refused and
// the door keeps its place. Neither reaches the animations, the save or the picture.
TEST_F(ProgramRun, DoorLinesOffTheStrokeNeverReachAnAnimation) {
    tree.WriteFile("doors.scn",
                   "BEGIN_SHIPS\n"
                   "Base:KELDRONBASE2\n"
                   "  STATUS Landed Earth\n"
                   "  POS -80.67 28.52\n"
                   "  DOOR3 3 1e300\n"
                   "  DOOR1 1 nan\n"
                   "  DOOR5 0 -2\n"
                   "END\n"
                   "END_SHIPS\n");
    tree.WriteFile("dump.ksc", "at 0 dump Base\n");
    AppRun run = RunCompleted({"run", "doors.scn", "--script", "dump.ksc", "--until", "0", "--save",
                               "out.scn", "--picture", "top.svg"});
    std::vector<DumpBlock> blocks = DumpBlocks(run.out);
    ASSERT_EQ(blocks.size(), 1u) << run.out;
    const std::vector<std::string> doors = LinesStartingWith(blocks[0].lines, "DOOR");
    ASSERT_EQ(doors.size(), 9u);
    EXPECT_EQ(doors[1], "DOOR1 1 0.0000");
    EXPECT_EQ(doors[3], "DOOR3 3 1.0000");
    EXPECT_EQ(doors[5], "DOOR5 0 0.0000");
    for (const std::string& line : LinesStartingWith(blocks[0].lines, "ANIM ")) {
        double state = std::stod(line.substr(line.rfind(' ') + 1));
        EXPECT_TRUE(state >= 0.0 && state <= 1.0) << line;
    }
    std::string saved = tree.ReadFile("out.scn");
    EXPECT_NE(saved.find("  DOOR3 3 1.0000\n"), std::string::npos) << saved;
    std::string picture = tree.ReadFile("top.svg");
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.find("nan"), std::string::npos);
    EXPECT_EQ(picture.find("inf"), std::string::npos);
}

}  // namespace
