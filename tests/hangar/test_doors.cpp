/*
 * Drives the hangar's nine doors through key presses, direct state changes and simulated steps,
 * then compares the door record with the animations and mesh offsets the host holds. A key or
 * toggle changes a door's state, a step moves its position by a quarter of the stroke per second,
 * and the moving door's position goes to its leaves' animation slots. The host turns that one
 * position into a separate shift for each leaf, according to the leaf's own range. Expected shifts
 * come from the leaf table below, which has to agree with the animations the hangar registers.
 */
#include <gtest/gtest.h>

#include "hangar/doors.h"
#include "host/keys.h"
#include "host/oapi.h"
#include "tests/hangar/hangar_fixture.h"

namespace {

class DoorTest : public HangarFixture {
  protected:
    void SetUp() override {
        StartWorld();
        base = CreateHangar();
        ASSERT_NE(base, nullptr);
    }
    // Shortens the fixture's two-argument Anim, which it hides, to read the slots of this test's
    // own hangar.
    double Anim(int slot) { return HangarFixture::Anim(base, slot); }
    OBJHANDLE base = nullptr;
};

// Every leaf of the nine doors: door, animation slot, start of its stroke, shift and groups.
struct Leaf {
    int door, slot;
    // The leaf rests until the door's position passes from, then slides evenly and reaches its
    // full shift at 1. With from 0.6 and x 42.9, position 0.8 gives half the shift, 21.45.
    double from, x, z;
    // Mesh groups that move together. With a groupCount of 1 the second entry is filler and must
    // not be read.
    UINT groups[2];
    UINT groupCount;
} const kLeaves[] = {
    {0, 0, 0.8, 21.1, 0, {20, 37}, 2},   {0, 1, 0.6, 42.9, 0, {21, 38}, 2},
    {0, 2, 0.4, 65.2, 0, {22, 39}, 2},   {0, 3, 0.2, 87.0, 0, {23, 40}, 2},
    {0, 4, 0.0, 108.8, 0, {24, 41}, 2},  {0, 5, 0.0, -108.8, 0, {19, 42}, 2},
    {0, 6, 0.2, -87.0, 0, {18, 43}, 2},  {0, 7, 0.4, -65.2, 0, {17, 44}, 2},
    {0, 8, 0.6, -42.9, 0, {16, 45}, 2},  {0, 9, 0.8, -21.1, 0, {15, 46}, 2},
    {1, 10, 0.8, 21.1, 0, {10, 27}, 2},  {1, 11, 0.6, 42.9, 0, {11, 28}, 2},
    {1, 12, 0.4, 65.2, 0, {12, 29}, 2},  {1, 13, 0.2, 87.0, 0, {13, 30}, 2},
    {1, 14, 0.0, 108.8, 0, {14, 31}, 2}, {1, 15, 0.0, -108.8, 0, {9, 32}, 2},
    {1, 16, 0.2, -87.0, 0, {8, 33}, 2},  {1, 17, 0.4, -65.2, 0, {7, 34}, 2},
    {1, 18, 0.6, -42.9, 0, {6, 35}, 2},  {1, 19, 0.8, -21.1, 0, {5, 36}, 2},
    {2, 20, 0.0, 14.0, 0, {26, 4}, 2},   {2, 21, 0.0, -14.0, 0, {25, 3}, 2},
    {3, 22, 0.0, -2.78, 0, {55, 0}, 1},  {4, 23, 0.0, -2.78, 0, {54, 56}, 2},
    {5, 24, 0.6, 0, 29.2, {77, 61}, 2},  {5, 25, 0.3, 0, 57.6, {78, 62}, 2},
    {5, 26, 0.0, 0, 85.6, {79, 63}, 2},  {6, 27, 0.75, 0, 32.4, {74, 83}, 2},
    {6, 28, 0.5, 0, 63.5, {73, 82}, 2},  {6, 29, 0.25, 0, 95.5, {72, 81}, 2},
    {6, 30, 0.0, 0, 124.5, {71, 80}, 2}, {7, 31, 0.75, 0, 32.4, {70, 87}, 2},
    {7, 32, 0.5, 0, 63.5, {69, 86}, 2},  {7, 33, 0.25, 0, 95.5, {68, 85}, 2},
    {7, 37, 0.0, 0, 124.5, {67, 84}, 2}, {8, 34, 0.6, 0, 29.2, {64, 90}, 2},
    {8, 35, 0.3, 0, 57.6, {89, 65}, 2},  {8, 36, 0.0, 0, 85.6, {66, 88}, 2},
};

TEST_F(DoorTest, ToggledClosedDoorOpensInEightHalfSecondStepsAndIsOpenAfterTheNinth) {
    HangarState& h = State(base);
    EXPECT_EQ(PressKey(OAPI_KEY_G), 0);  // the door keys leave the key to the host
    EXPECT_EQ(h.doorState[0], 3);

    const double expected[] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0};
    for (double position : expected) {
        StepOnce(0.5);
        EXPECT_DOUBLE_EQ(h.door0Position, position);
        // The step that reaches 1.0 still leaves the state at 3; the ninth step turns it into 1.
        EXPECT_EQ(h.doorState[0], 3);
        // All ten leaves get the same position, since their staggering lies in the animation
        // ranges and not in the values set.
        for (int slot = 0; slot < 10; ++slot) EXPECT_DOUBLE_EQ(Anim(slot), position) << slot;
    }
    StepOnce(0.5);
    EXPECT_EQ(h.doorState[0], 1);
    EXPECT_DOUBLE_EQ(h.door0Position, 1.0);
    for (int slot = 10; slot < 38; ++slot) EXPECT_EQ(Anim(slot), 0.0) << slot;
}

TEST_F(DoorTest, EveryDoorKeyWorksItsDoorWithModifiersHeld) {
    struct {
        DWORD key;
        int door;
    } const keys[] = {{OAPI_KEY_G, 0}, {OAPI_KEY_O, 1}, {OAPI_KEY_K, 2}, {OAPI_KEY_3, 5},
                      {OAPI_KEY_4, 6}, {OAPI_KEY_5, 7}, {OAPI_KEY_6, 8}};
    HangarState& h = State(base);
    for (const auto& k : keys) {
        // No step runs in between, so each door pressed stays in state 3 and a key that worked a
        // second door would show up.
        EXPECT_EQ(PressKey(k.key, sim::kShift | sim::kCtrl), 0);
        EXPECT_EQ(h.doorState[k.door], 3) << "door " << k.door;
    }
    EXPECT_EQ(PressKey(OAPI_KEY_D), 0);  // named in the welcome text, but not a door key
    // Neither airlock door, 3 or 4, reacts to this key.
    EXPECT_EQ(h.doorState[3], 0);
    EXPECT_EQ(h.doorState[4], 0);
}

TEST_F(DoorTest, KeyReleasesChangeNothingAndTwoPressesLeaveTheDoorClosing) {
    HangarState& h = State(base);
    char kstate[256] = {};
    for (DWORD key :
         {OAPI_KEY_G, OAPI_KEY_O, OAPI_KEY_K, OAPI_KEY_3, OAPI_KEY_4, OAPI_KEY_5, OAPI_KEY_6})
        EXPECT_EQ(Hangar(base).clbkConsumeBufferedKey(key, false, kstate), 0) << key;
    // A release handled as a press would have put its door into state 3.
    for (int door = 0; door < 9; ++door) EXPECT_EQ(h.doorState[door], 0);

    PressKey(OAPI_KEY_G);
    PressKey(OAPI_KEY_G);
    // The first press sets 3 and the second reverses it to 2, although the door has not moved yet.
    // Already at position 0, it comes to rest in the next step.
    EXPECT_EQ(h.doorState[0], 2);
    StepOnce(0.5);
    EXPECT_EQ(h.doorState[0], 0);
    EXPECT_EQ(h.door0Position, 0.0);
}

// Shows the rules at the edges. A moving door is held to the end it reaches, and its state settles
// one step later: from 0.1, closing for 1 s gives 0 with state 2, and the next step gives state 0.
// A door already beyond 1 is not pulled back when it opens. States outside 0 to 3 are kept: 7
// moves like opening without ever being rewritten here, and -1 rests until toggled.
TEST_F(DoorTest, StateMachineCases) {
    struct Case {
        const char* what;
        DoorState state;
        double position;
        int toggles;
        double dt;
        int steps;
        DoorState expectState;
        double expectPosition;
    } const cases[] = {
        {"opening door reversed closes from where it is", 3, 0.6, 1, 0.5, 1, 2, 0.475},
        {"two toggles of a closed door leave it closing", 0, 0.0, 2, 0.5, 1, 0, 0.0},
        {"closing door reaches 0 in the step", 2, 0.1, 0, 1.0, 1, 2, 0.0},
        {"closed the step after reaching 0", 2, 0.1, 0, 1.0, 2, 0, 0.0},
        {"opening door stops exactly at 1", 3, 0.9, 0, 0.5, 1, 3, 1.0},
        {"door at rest keeps a loaded position", 0, 0.5, 0, 0.5, 3, 0, 0.5},
        {"state 7 opens the door", 7, 0.0, 0, 0.5, 1, 7, 0.125},
        {"state -1 is at rest", -1, 0.0, 0, 0.5, 1, -1, 0.0},
        {"toggling state -1 closes", -1, 0.3, 1, 0.5, 1, 2, 0.175},
        {"opening above 1 becomes open and stays", 3, 1.5, 0, 0.5, 1, 1, 1.5},
        {"closing above 1 closes from there", 2, 1.5, 0, 0.5, 1, 2, 1.375},
    };
    HangarState& h = State(base);
    for (const Case& c : cases) {
        // State and position are both set afresh, so no case depends on the one before it.
        SetDoorState(h, 5, c.state);
        DoorPosition(h, 5) = c.position;
        // Toggles come before any step, so they act on the starting state and position.
        for (int i = 0; i < c.toggles; ++i) ToggleDoor(h, 5);
        for (int i = 0; i < c.steps; ++i) StepOnce(c.dt);
        EXPECT_EQ(h.doorState[5], c.expectState) << c.what;
        EXPECT_DOUBLE_EQ(DoorPosition(h, 5), c.expectPosition) << c.what;
    }
}

TEST_F(DoorTest, DoorAtRestLeavesItsAnimationsAloneUntilPositionsAreApplied) {
    HangarState& h = State(base);
    DoorPosition(h, 6) = 0.5;  // as a scenario may leave it
    // A door in state 0 is skipped by the step, so the loaded 0.5 does not reach its slots.
    StepFor(1.0, 0.5);
    for (int slot = 27; slot <= 30; ++slot) EXPECT_EQ(Anim(slot), 0.0);

    // Writes the positions whatever the door states are, which is what a loaded scenario needs
    // before its first step; the states stay as they were.
    ApplyDoorPositions(Hangar(base), h);
    for (int slot = 27; slot <= 30; ++slot) EXPECT_EQ(Anim(slot), 0.5);
    EXPECT_EQ(h.doorState[6], 0);
}

TEST_F(DoorTest, FrontDoorLeavesAtHalfStrokeFollowTheirOwnRanges) {
    PressKey(OAPI_KEY_G);
    // Four steps of 0.125 bring the door to 0.5. A leaf starting at 0.4 has then covered 0.1 of
    // its 0.6 range, one sixth; one starting at 0.2 has covered 0.3 of 0.8, three eighths.
    StepFor(2.0, 0.5);
    ASSERT_DOUBLE_EQ(State(base).door0Position, 0.5);
    // One sixth, three eighths and half of the shift; the 0.6 and 0.8 leaves have not moved.
    const struct {
        UINT group;
        double x;
    } groups[] = {{20, 0},
                  {37, 0},
                  {21, 0},
                  {38, 0},
                  {22, 65.2 / 6},
                  {39, 65.2 / 6},
                  {23, 87.0 * 3 / 8},
                  {40, 87.0 * 3 / 8},
                  {24, 108.8 / 2},
                  {41, 108.8 / 2},
                  {19, -108.8 / 2},
                  {42, -108.8 / 2},
                  {18, -87.0 * 3 / 8},
                  {43, -87.0 * 3 / 8},
                  {17, -65.2 / 6},
                  {44, -65.2 / 6},
                  {16, 0},
                  {45, 0},
                  {15, 0},
                  {46, 0}};
    for (const auto& g : groups) {
        VECTOR3 offset = sim::GroupOffset(base, 0, g.group);
        EXPECT_NEAR(offset.x, g.x, 1e-9) << "group " << g.group;
        EXPECT_EQ(offset.y, 0.0) << "group " << g.group;
        EXPECT_EQ(offset.z, 0.0) << "group " << g.group;
    }
}

TEST_F(DoorTest, EveryMeshGroupOfTheTableSlidesByItsShiftWhenOpen) {
    HangarState& h = State(base);
    // Setting the states directly lets both airlock doors open together, which the action areas
    // would refuse.
    for (int door = 0; door < 9; ++door) SetDoorState(h, door, 3);
    // Ten steps are one more than a door needs to reach 1 and be marked open.
    StepFor(5.0, 0.5);
    for (int door = 0; door < 9; ++door) ASSERT_EQ(h.doorState[door], 1) << door;
    for (const Leaf& leaf : kLeaves)
        for (UINT g = 0; g < leaf.groupCount; ++g) {
            VECTOR3 offset = sim::GroupOffset(base, 0, leaf.groups[g]);
            EXPECT_DOUBLE_EQ(offset.x, leaf.x) << "group " << leaf.groups[g];
            EXPECT_DOUBLE_EQ(offset.z, leaf.z) << "group " << leaf.groups[g];
        }
}

// The door table as the hangar's drawings give it: slot, start of the stroke, shift and the
// mesh groups, checked against the offsets the host computes at half and full stroke.
TEST_F(DoorTest, EveryLeafMovesItsGroupsOverItsOwnRange) {
    HangarState& h = State(base);
    for (double position : {0.5, 1.0}) {
        // Positions are set and applied without a step, so this checks the leaf ranges apart from
        // the door movement.
        for (int door = 0; door < 9; ++door) DoorPosition(h, door) = position;
        ApplyDoorPositions(Hangar(base), h);
        for (const Leaf& leaf : kLeaves) {
            EXPECT_EQ(Anim(leaf.slot), position) << "slot " << leaf.slot;
            // Up to its start the leaf has not moved; without that case the formula would give a
            // negative shift. At 0.5, a leaf starting at 0.3 has covered 0.2 / 0.7, about 0.286 of
            // its way.
            const double f = position <= leaf.from ? 0 : (position - leaf.from) / (1 - leaf.from);
            for (UINT g = 0; g < leaf.groupCount; ++g) {
                VECTOR3 offset = sim::GroupOffset(base, 0, leaf.groups[g]);
                EXPECT_NEAR(offset.x, leaf.x * f, 1e-9) << "group " << leaf.groups[g];
                EXPECT_EQ(offset.y, 0.0) << "group " << leaf.groups[g];
                EXPECT_NEAR(offset.z, leaf.z * f, 1e-9) << "group " << leaf.groups[g];
            }
        }
    }
}

TEST_F(DoorTest, AnimationsAreCreatedDoorByDoorWithTheLastSlotForStorageBayThree) {
    const HangarState& h = State(base);
    // Ids are compared relative to the first one, so the test does not depend on where the host
    // starts numbering.
    const UINT first = h.animationIds[0];
    for (int slot = 0; slot <= 33; ++slot) EXPECT_EQ(h.animationIds[slot], first + slot) << slot;
    // Slot 37 belongs to door 7 and is created right after slots 31 to 33, so door 8's slots 34 to
    // 36 come out one id later than their slot numbers suggest.
    EXPECT_EQ(h.animationIds[37], first + 34) << "fourth leaf of storage bay 3";
    for (int slot = 34; slot <= 36; ++slot) EXPECT_EQ(h.animationIds[slot], first + slot + 1);
}

TEST_F(DoorTest, EachHangarHasItsOwnAnimationsAndOutlivesAnotherOnesExit) {
    OBJHANDLE second = CreateHangar("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sim::AnimationCount(base), 38u);
    EXPECT_EQ(sim::AnimationCount(second), 38u);
    for (int slot = 0; slot < 38; ++slot) {
        // Both hangars' animations point at the same transform objects, though each has its own 38
        // animations and ids. One hangar's exit must therefore leave the transforms alive for the
        // others.
        const MGROUP_TRANSFORM* shared =
            sim::AnimationTransform(base, State(base).animationIds[slot], 0);
        EXPECT_NE(shared, nullptr);
        EXPECT_EQ(sim::AnimationTransform(second, State(second).animationIds[slot], 0), shared)
            << "slot " << slot;
        // Each animation has a single component, so index 1 finds nothing.
        EXPECT_EQ(sim::AnimationTransform(base, State(base).animationIds[slot], 1), nullptr);
    }

    ASSERT_TRUE(oapiDeleteVessel(base));
    // The step lets the host carry out the deletion before the vessel is looked up.
    StepOnce();
    EXPECT_EQ(sim::FindVessel("Base"), nullptr);

    // Key presses go to the vessel in focus, so the surviving hangar has to be given it.
    sim::SetFocus(second);
    PressKey(OAPI_KEY_G);
    StepFor(1.0, 0.5);
    EXPECT_DOUBLE_EQ(State(second).door0Position, 0.25);
    // The last front door leaf still follows the door, so the survivor's animations work after the
    // other's exit.
    EXPECT_DOUBLE_EQ(sim::AnimationState(second, State(second).animationIds[9]), 0.25);
}

}  // namespace
