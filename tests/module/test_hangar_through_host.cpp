// The built hangar module as the host sees it: what it draws, what it saves and what its
// animations show. Every expectation is written out here, not taken from the module.
#include <gtest/gtest.h>

#include "host/keys.h"
#include "host/oapi.h"
#include "tests/module/module_world.h"

namespace {

constexpr char kWelcome[] =
    "Welcome aboard ! E=EVA 1,2=select UMmu D=Open/Close airlock S=info M=add crew";

class HangarThroughHost : public ModuleWorld {
  protected:
    // The hangar's own DOOR0 .. DOOR8 lines as a save writes them (the host's parser may keep
    // other lines that start with DOOR).
    static std::vector<std::string> DoorLines(OBJHANDLE vessel) {
        // The space after the number keeps a longer name such as DOOR53 from being taken for
        // DOOR5. The result is indexed by door number, which the tests rely on.
        std::vector<std::string> doors;
        for (int n = 0; n < 9; ++n)
            doors.push_back(DumpLine(vessel, "DOOR" + std::to_string(n) + " "));
        return doors;
    }
};

TEST_F(HangarThroughHost, ANewHangarShowsTheWelcomeForFifteenSeconds) {
    StartWorld();
    ASSERT_NE(CreateHangar(), nullptr);
    StepOnce(0.5);
    EXPECT_EQ(Drawn(), kWelcome);
    EXPECT_TRUE(HasEvent(std::string("HUD \"") + kWelcome + "\""));
    // Half a second has passed already, so these 29 frames bring the total to 15 seconds and 30
    // frames. The text is gone in frame 31.
    StepFor(14.5, 0.5);
    EXPECT_EQ(Drawn(), kWelcome) << "the thirtieth frame still draws it";
    StepOnce(0.5);
    EXPECT_EQ(Drawn(), "");
}

TEST_F(HangarThroughHost, DoorLinesAreReadFromTheSixthCharacter) {
    StartWorld();
    // DOOR53 0.42: the value text starts right after "DOOR5", so the state is 3.
    OBJHANDLE base =
        LoadHangar("  DOOR53 0.42\n  door2 1 1.0\n  DOOR4 2\n  DOOR0 1 1.0000\n  DOOR8x 1\n");
    ASSERT_NE(base, nullptr);
    // The other lines cover the reader's edges: a lower-case name is accepted, DOOR4 without a
    // position gets 0.0000, and the x after DOOR8 keeps its value from being read, so that door
    // stays at 0.
    EXPECT_EQ(DoorLines(base),
              (std::vector<std::string>{"DOOR0 1 1.0000", "DOOR1 0 0.0000", "DOOR2 1 1.0000",
                                        "DOOR3 0 0.0000", "DOOR4 2 0.0000", "DOOR5 3 0.4200",
                                        "DOOR6 0 0.0000", "DOOR7 0 0.0000", "DOOR8 0 0.0000"}));
    std::vector<std::string> anims = DumpLines(base, "ANIM");
    // The size has to be certain before the list is indexed; a shorter one would be read past its
    // end.
    ASSERT_EQ(anims.size(), 38u);
    EXPECT_EQ(anims[0], "ANIM 0 1.0000");
    EXPECT_EQ(anims[20], "ANIM 20 1.0000") << "DOOR2's first leaf";
    // Animations 24 to 26 follow DOOR5 and must show the loaded position before any frame has run.
    for (int id = 24; id <= 26; ++id)
        EXPECT_EQ(anims[id], "ANIM " + std::to_string(id) + " 0.4200");

    StepOnce(0.5);
    // Half a second adds 0.125 to the loaded 0.4200, so the movement goes on from where the save
    // left it.
    EXPECT_EQ(DoorLines(base)[5], "DOOR5 3 0.5450");
    // State 2 is a closing door; at position 0 it has nothing left to travel and comes to rest as
    // state 0 in the first frame.
    EXPECT_EQ(DoorLines(base)[4], "DOOR4 0 0.0000");
}

TEST_F(HangarThroughHost, TheFrontDoorKeyMovesItsTenLeaves) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(PressKey(OAPI_KEY_G), 0);
    StepOnce(0.5);
    std::vector<std::string> anims = DumpLines(base, "ANIM");
    ASSERT_EQ(anims.size(), 38u);
    for (int id = 0; id < 10; ++id) EXPECT_EQ(anims[id], "ANIM " + std::to_string(id) + " 0.1250");
    // The remaining 28 animations must stay at zero, which catches a door wired to another door's
    // leaves.
    for (int id = 10; id < 38; ++id) EXPECT_EQ(anims[id], "ANIM " + std::to_string(id) + " 0.0000");
    EXPECT_EQ(DumpLine(base, "DOOR0 "), "DOOR0 3 0.1250");
}

TEST_F(HangarThroughHost, SetUpGivesMassAirlockAndFourteenAreas) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(DumpLine(base, "EMPTYMASS"), "EMPTYMASS 10419.000");
    // The box is given as pairs of limits for x, y and z, followed by a direction.
    EXPECT_EQ(DumpLine(base, "ATTACH"), "ATTACH UMmu tochild -99 -97 -10 10 -183 -179 1 0 0");
    std::vector<std::string> areas;
    sim::DumpActionAreas(&areas);
    ASSERT_EQ(areas.size(), 14u);
    // The whole line is compared, so moving an area or changing its sound or text shows up here.
    // The walks of the crew tests depend on these positions.
    EXPECT_EQ(areas[1],
              "AREA 1 Base 1 -97.4883 0 -182.949 2 1 \"action_door.wav\" "
              "\"Open/Close Outer Airlock Doors\"");
    EXPECT_EQ(areas[12],
              "AREA 12 Base 12 110.909 0 144.497 8 1 \"action_door.wav\" "
              "\"Open/Close Front door\"");
}

TEST_F(HangarThroughHost, ADeletedHangarLeavesTheOtherWorking) {
    StartWorld();
    OBJHANDLE first = CreateHangar("Base");
    OBJHANDLE second = CreateHangar("Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both hangars run from the same module, so removing one must not take down anything the other
    // still uses.
    ASSERT_TRUE(oapiDeleteVessel(first));
    StepOnce();
    EXPECT_EQ(Vessel("Base"), nullptr);
    sim::SetFocus(second);
    PressKey(OAPI_KEY_K);
    // One frame of a full second moves DOOR2 a quarter of its way, and its second leaf, animation
    // 21, has to follow it to the same value.
    StepOnce(1.0);
    EXPECT_EQ(DumpLine(second, "DOOR2 "), "DOOR2 3 0.2500");
    EXPECT_EQ(DumpLine(second, "ANIM 21 "), "ANIM 21 0.2500");
}

}  // namespace
