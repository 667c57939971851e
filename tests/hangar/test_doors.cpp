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
    double Anim(int slot) { return sim::AnimationState(base, State(base).animationIds[slot]); }
    OBJHANDLE base = nullptr;
};

TEST_F(DoorTest, ToggledClosedDoorOpensInEightHalfSecondStepsAndIsOpenAfterTheNinth) {
    HangarState& h = State(base);
    EXPECT_EQ(PressKey(OAPI_KEY_G), 0);  // the door keys leave the key to the host
    EXPECT_EQ(h.doorState[0], kDoorOpening);

    const double expected[] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0};
    for (double position : expected) {
        StepOnce(0.5);
        EXPECT_DOUBLE_EQ(h.door0Position, position);
        EXPECT_EQ(h.doorState[0], kDoorOpening);
        for (int slot = 0; slot < 10; ++slot) EXPECT_DOUBLE_EQ(Anim(slot), position) << slot;
    }
    StepOnce(0.5);
    EXPECT_EQ(h.doorState[0], kDoorOpen);
    EXPECT_DOUBLE_EQ(h.door0Position, 1.0);
    for (int slot = 10; slot < kDoorAnimationCount; ++slot) EXPECT_EQ(Anim(slot), 0.0) << slot;
}

TEST_F(DoorTest, EveryDoorKeyWorksItsDoorWithModifiersHeld) {
    struct {
        DWORD key;
        int door;
    } const keys[] = {{OAPI_KEY_G, 0}, {OAPI_KEY_O, 1}, {OAPI_KEY_K, 2}, {OAPI_KEY_3, 5},
                      {OAPI_KEY_4, 6}, {OAPI_KEY_5, 7}, {OAPI_KEY_6, 8}};
    HangarState& h = State(base);
    for (const auto& k : keys) {
        EXPECT_EQ(PressKey(k.key, sim::kShift | sim::kCtrl), 0);
        EXPECT_EQ(h.doorState[k.door], kDoorOpening) << "door " << k.door;
    }
    EXPECT_EQ(PressKey(OAPI_KEY_D), 0);  // named in the welcome text, but not a door key
    EXPECT_EQ(h.doorState[3], kDoorClosed);
    EXPECT_EQ(h.doorState[4], kDoorClosed);
}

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
        h.doorState[5] = c.state;
        DoorPosition(h, 5) = c.position;
        for (int i = 0; i < c.toggles; ++i) ToggleDoor(h, 5);
        for (int i = 0; i < c.steps; ++i) StepOnce(c.dt);
        EXPECT_EQ(h.doorState[5], c.expectState) << c.what;
        EXPECT_DOUBLE_EQ(DoorPosition(h, 5), c.expectPosition) << c.what;
    }
}

TEST_F(DoorTest, DoorAtRestLeavesItsAnimationsAloneUntilPositionsAreApplied) {
    HangarState& h = State(base);
    DoorPosition(h, 6) = 0.5;  // as a scenario may leave it
    StepFor(1.0, 0.5);
    for (int slot = 27; slot <= 30; ++slot) EXPECT_EQ(Anim(slot), 0.0);

    ApplyDoorPositions(Hangar(base), h);
    for (int slot = 27; slot <= 30; ++slot) EXPECT_EQ(Anim(slot), 0.5);
    EXPECT_EQ(h.doorState[6], kDoorClosed);
}

TEST_F(DoorTest, FrontDoorLeavesAtHalfStrokeFollowTheirOwnRanges) {
    PressKey(OAPI_KEY_G);
    StepFor(2.0, 0.5);
    ASSERT_DOUBLE_EQ(State(base).door0Position, 0.5);

    const Door& front = DoorTable(0);
    ASSERT_EQ(front.leafCount, 10);
    for (int i = 0; i < front.leafCount; ++i) {
        const DoorLeaf& leaf = front.leaves[i];
        double fraction = leaf.from >= 0.5 ? 0.0 : (0.5 - leaf.from) / (1.0 - leaf.from);
        for (UINT g = 0; g < leaf.groupCount; ++g) {
            VECTOR3 offset = sim::GroupOffset(base, 0, leaf.groups[g]);
            EXPECT_NEAR(offset.x, leaf.shift.x * fraction, 1e-9) << "group " << leaf.groups[g];
            EXPECT_EQ(offset.y, 0.0);
            EXPECT_EQ(offset.z, 0.0);
        }
    }
    // The table's own figures: one sixth, three eighths and half of the shift.
    EXPECT_NEAR(sim::GroupOffset(base, 0, 22).x, 65.2 / 6, 1e-9);
    EXPECT_NEAR(sim::GroupOffset(base, 0, 18).x, -87.0 * 3 / 8, 1e-9);
    EXPECT_NEAR(sim::GroupOffset(base, 0, 41).x, 108.8 / 2, 1e-9);
    EXPECT_EQ(sim::GroupOffset(base, 0, 37).x, 0.0);
}

TEST_F(DoorTest, EveryMeshGroupOfTheTableSlidesByItsShiftWhenOpen) {
    HangarState& h = State(base);
    for (int door = 0; door < kDoorCount; ++door) h.doorState[door] = kDoorOpening;
    StepFor(5.0, 0.5);
    for (int door = 0; door < kDoorCount; ++door) {
        ASSERT_EQ(h.doorState[door], kDoorOpen);
        const Door& d = DoorTable(door);
        for (int i = 0; i < d.leafCount; ++i)
            for (UINT g = 0; g < d.leaves[i].groupCount; ++g) {
                VECTOR3 offset = sim::GroupOffset(base, 0, d.leaves[i].groups[g]);
                EXPECT_DOUBLE_EQ(offset.x, d.leaves[i].shift.x);
                EXPECT_DOUBLE_EQ(offset.z, d.leaves[i].shift.z);
            }
    }
}

TEST_F(DoorTest, EachHangarHasItsOwnAnimationsAndOutlivesAnotherOnesExit) {
    OBJHANDLE second = CreateHangar("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sim::AnimationCount(base), 38u);
    EXPECT_EQ(sim::AnimationCount(second), 38u);

    ASSERT_TRUE(oapiDeleteVessel(base));
    StepOnce();
    EXPECT_EQ(sim::FindVessel("Base"), nullptr);

    sim::SetFocus(second);
    PressKey(OAPI_KEY_G);
    StepFor(1.0, 0.5);
    EXPECT_DOUBLE_EQ(State(second).door0Position, 0.25);
    EXPECT_DOUBLE_EQ(sim::AnimationState(second, State(second).animationIds[9]), 0.25);
}

}  // namespace
