// The crew set-up a vessel makes with the kit, and the physics it gives itself.
#include <gtest/gtest.h>

#include "sim/face/probe.h"
#include "tests/vessel_kit/kit_world.h"
#include "vessel_kit/vessel_physics.h"

namespace {

class CrewSetUpTest : public KitWorld {};

// The fixture has already bound the manager with kKitSetUp and then enrolled three members. The
// box {-2, 2, -1, 1, -3, 3} is published in two halves: its first three numbers as the position,
// its last three as the direction.
TEST_F(CrewSetUpTest, BindingMakesTheManagerReadyWithItsAirlockPoseAndSeats) {
    EXPECT_EQ(crew.readyFlags, 3u);
    EXPECT_EQ(crew.AirlockState(), 1);
    EXPECT_EQ(crew.seatLimit, 6);
    PublishedAirlock airlock = ReadAirlock(vessel);
    ASSERT_TRUE(airlock.found);
    EXPECT_EQ(airlock.points, 1);
    ExpectVector(airlock.position, -2, 2, -1, "box x min, x max, y min");
    ExpectVector(airlock.direction, 1, -3, 3, "box y max, z min, z max");
    // Free seats are the limit less those aboard: 6 - 3 = 3, so the published value has to follow
    // the enrolment that comes after binding.
    ExpectVector(airlock.rotation, 1, 0, 3, "open, aux, free seats");
}

TEST_F(CrewSetUpTest, TheDefaultCrewIsEnrolledInOrder) {
    ASSERT_EQ(crew.MemberCount(), 3);
    EXPECT_STREQ(crew.MemberName(0), "Ana Vey");
    EXPECT_STREQ(crew.MemberName(1), "Bo Lind");
    EXPECT_STREQ(crew.MemberName(2), "Cy Moor");
    EXPECT_STREQ(crew.MemberRole(0), "Capt");
    // The third member's role is null in kKitCrew and must read back as an empty string.
    EXPECT_STREQ(crew.MemberRole(2), "");
    EXPECT_EQ(crew.MemberAge(1), 40);
    // Sum of the fourth number in each kKitCrew row: 70 + 80 + 90 = 240, exact in a double.
    EXPECT_EQ(crew.crewMass, 240.0);
}

// Closing changes just the first rotation number, from 1 to 0; the box position and the 3 free
// seats must stay as they were.
TEST_F(CrewSetUpTest, AClosedAirlockIsPublishedWithTheSameBox) {
    ASSERT_EQ(SetAirlock(crew, 0, kKitSetUp.airlock), 1);
    EXPECT_EQ(crew.AirlockState(), 0);
    PublishedAirlock airlock = ReadAirlock(vessel);
    ASSERT_TRUE(airlock.found);
    ExpectVector(airlock.position, -2, 2, -1, "box x min, x max, y min");
    ExpectVector(airlock.rotation, 0, 0, 3, "closed, aux, free seats");
}

// The values in the table below all differ, so a number that lands in the wrong field shows up
// under that field's name.
TEST_F(CrewSetUpTest, PhysicsAreSetFieldByFieldWithTheTransponderOn) {
    const VesselPhysics physics = {12,
                                   3000,
                                   {0.1, 0.2, 0.3, 0.4},
                                   0.5,
                                   0.6,
                                   {7, 8, 9},
                                   {1, 2, 3},
                                   0.07,
                                   {4, 5, 6},
                                   {{0, 0.1, 1}, {-1, 0.1, -1}, {1, 0.1, -1}}};
    ApplyPhysics(KitVessel(), physics);
    sim::VesselDefinition d;
    // Stops the test if there is no definition, since the checks below would otherwise read a d
    // that was never filled.
    ASSERT_TRUE(sim::DefinitionOf(vessel, &d));
    const struct {
        const char* field;
        double set, expected;
    } numbers[] = {
        {"size", d.size, 12},
        {"drag z positive", d.cw[0], 0.1},
        {"drag z negative", d.cw[1], 0.2},
        {"drag x", d.cw[2], 0.3},
        {"drag y", d.cw[3], 0.4},
        {"wing aspect", d.wingAspect, 0.5},
        {"wing effectiveness", d.wingEffectiveness, 0.6},
        {"trim scale", d.trimScale, 0.07},
        {"empty mass", sim::EmptyMass(vessel), 3000},
    };
    // Compared exactly: the values must be passed on without arithmetic or a detour through float,
    // which would change 0.1.
    for (const auto& n : numbers) EXPECT_EQ(n.set, n.expected) << n.field;
    ExpectVector(d.crossSections, 7, 8, 9, "cross sections");
    ExpectVector(d.pmi, 1, 2, 3, "principal moments");
    ExpectVector(d.cameraOffset, 4, 5, 6, "camera offset");
    // The three points must keep their order; points 1 and 2 differ only in the sign of x.
    ExpectVector(d.touchdown[0], 0, 0.1, 1, "touchdown 0");
    ExpectVector(d.touchdown[1], -1, 0.1, -1, "touchdown 1");
    ExpectVector(d.touchdown[2], 1, 0.1, -1, "touchdown 2");
    EXPECT_TRUE(d.transponder);
}

}  // namespace
