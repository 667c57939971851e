// Crew vessels walking: toward a point in a reference vessel's frame at 1.5 m/s of simulation
// time, on the ground, facing the way they go; and the vessel queries the crew code relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "host/oapi.h"
#include "sim/face/motion.h"
#include "sim/formats/geometry.h"
#include "tests/sim/probe_fixture.h"
#include "tests/support/expect_vector.h"

namespace {

constexpr double kRadiusForTests = 6371010.0 + 1000.0;  // metres from the centre, in the air

class Walking : public ProbeFixture {
  protected:
    void SetUp() override {
        ProbeFixture::SetUp();
        ASSERT_TRUE(tree.ClassConfig("UMmuWalker", ""));
        std::string error;
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
        // The base faces east, so its frame is turned against the surface's north.
        ASSERT_TRUE(
            LoadScenarioText(Scenario(LandedBlock("Base", "Plain")
                                          .replace(LandedBlock("Base", "Plain").find("HEADING 30"),
                                                   10, "HEADING 90")),
                             &error))
            << error;
        base = sim::FindVessel("Base");
        VESSELSTATUS status{};
        ASSERT_TRUE(sim::StatusAt(base, _V(10, 0, 0), &status));
        status.status = 0;  // free flight, as crew modules create them
        walker = sim::CreateVessel("UMmu_Walker", "UMmuWalker", status, &error);
        ASSERT_NE(walker, nullptr) << error;
    }

    // The walker's position in the base's frame.
    VECTOR3 WalkerInBase() {
        VECTOR3 global, local;
        oapiGetGlobalPos(walker, &global);
        sim::Interface(base)->Global2Local(global, local);
        return local;
    }

    OBJHANDLE base = nullptr;
    OBJHANDLE walker = nullptr;
};

TEST_F(Walking, AWalkerGoesStraightAtOneAndAHalfMetresASecondAndStopsOnTheTarget) {
    std::string error;
    ASSERT_TRUE(sim::Walk(walker, base, _V(10, 0, 6), &error)) << error;
    EXPECT_TRUE(sim::Interface(walker)->GroundContact()) << "a walker stands on the ground";
    StepFor(2.0);  // 100 steps of 0.02 s: 3 m
    VECTOR3 at = WalkerInBase();
    EXPECT_NEAR(at.x, 10.0, 1e-6);
    EXPECT_NEAR(at.z, 3.0, 1e-6);
    EXPECT_TRUE(sim::Walking(walker));
    // Facing the way it goes: its z axis along the base's z axis, which points east.
    MATRIX3 r;
    sim::Interface(walker)->GetRotationMatrix(r);
    VECTOR3 forward{r.m13, r.m23, r.m33}, baseForward;
    sim::Interface(base)->GlobalRot(_V(0, 0, 1), baseForward);
    EXPECT_NEAR(sim::Dot(forward, baseForward), 1.0, 1e-9);

    StepFor(2.1);
    at = WalkerInBase();
    EXPECT_NEAR(at.x, 10.0, 1e-6);
    EXPECT_NEAR(at.y, 0.0, 1e-6);
    EXPECT_NEAR(at.z, 6.0, 1e-6);
    EXPECT_FALSE(sim::Walking(walker));
    EXPECT_TRUE(sim::Interface(walker)->GroundContact());
}

TEST_F(Walking, TimeAccelerationWalksFasterAndTheTargetFollowsTheReference) {
    std::string error;
    sim::SetWarp(2.0);
    ASSERT_TRUE(sim::Walk(walker, base, _V(10, 0, 30), &error)) << error;
    StepFor(1.0);
    EXPECT_NEAR(WalkerInBase().z, 3.0, 1e-6) << "3 m of walking in 2 s of simulation time";
    ASSERT_TRUE(sim::PlaceVessel(base, base, _V(0, 0, 100)));  // the base moves 100 m forward
    VECTOR3 at = WalkerInBase();
    EXPECT_NEAR(at.z, -97.0, 1e-6) << "the walker stayed where it was";
    StepFor(1.0);
    // It went 3 m more toward the target, which moved with the base: 127 m left, now 124 m.
    at = WalkerInBase();
    double left = sim::Length(sim::Sub(_V(10, 0, 30), at));
    EXPECT_NEAR(left, 124.0, 1e-6);
}

TEST_F(Walking, AWalkStopsWhenItsReferenceGoes) {
    std::string error;
    ASSERT_TRUE(sim::CreateVessel("Mark", "Plain", VESSELSTATUS{}, &error) != nullptr) << error;
    ASSERT_TRUE(sim::Walk(walker, sim::FindVessel("Mark"), _V(0, 0, 0), &error)) << error;
    ASSERT_TRUE(oapiDeleteVessel(sim::FindVessel("Mark")));
    StepOnce();
    EXPECT_FALSE(sim::Walking(walker));
}

TEST_F(Walking, OnlyCrewVesselsWalkAndNotInTheirOwnFrame) {
    std::string error;
    EXPECT_FALSE(sim::Walk(base, walker, _V(0, 0, 0), &error));
    EXPECT_EQ(error, "'Base' is not a crew vessel (class 'Plain')");
    EXPECT_FALSE(sim::Walk(walker, walker, _V(0, 0, 1), &error));
    EXPECT_EQ(error, "a crew vessel cannot walk in its own frame");
    EXPECT_FALSE(sim::Walk(walker, nullptr, _V(0, 0, 1), &error));
    EXPECT_EQ(error, "no such vessel");
}

TEST_F(Walking, ASavedWalkerIsLandedWhereItWalked) {
    std::string error;
    ASSERT_TRUE(sim::Walk(walker, base, _V(10, 0, 0), &error)) << error;
    StepOnce();
    ASSERT_TRUE(sim::SaveScenario(tree.Path("w.scn").c_str(), &error)) << error;
    const std::string saved = tree.ReadFile("w.scn");
    const size_t block = saved.find("UMmu_Walker:UMmuWalker");
    ASSERT_NE(block, std::string::npos) << saved;
    // 10 m to the base's right is 10 m south of it: 0.0000899 degrees of latitude.
    EXPECT_EQ(saved.substr(block),
              "UMmu_Walker:UMmuWalker\n  STATUS Landed Earth\n  POS 10.0000000 19.9999101\n"
              "  HEADING 90.0000\nEND\nEND_SHIPS\n");
}

// The walker, made facing east as the base, turns toward its target at every step; nothing
// looks at it until the save, which finds it 3 m further north and facing north.
TEST_F(Walking, AWalkerSavedAfterItsWalkFacesTheWayItWent) {
    std::string error;
    ASSERT_TRUE(sim::Walk(walker, base, _V(7, 0, 0), &error)) << error;  // the base's left: north
    StepFor(2.1);
    EXPECT_FALSE(sim::Walking(walker));
    ASSERT_TRUE(sim::SaveScenario(tree.Path("w.scn").c_str(), &error)) << error;
    const std::string saved = tree.ReadFile("w.scn");
    const size_t block = saved.find("UMmu_Walker:UMmuWalker");
    ASSERT_NE(block, std::string::npos) << saved;
    const std::string head =
        "UMmu_Walker:UMmuWalker\n  STATUS Landed Earth\n  POS 10.0000000 19.9999370\n  HEADING ";
    ASSERT_EQ(saved.substr(block, head.size()), head) << saved.substr(block);
    const double heading = atof(saved.c_str() + block + head.size());
    EXPECT_TRUE(heading < 0.5 || heading > 359.5) << heading;
}

// Queries and setters of a vessel that the crew code uses, beyond the frame tests.
TEST_F(Walking, RotationMatrixAngularVelocityAndRotationalDrag) {
    VESSELSTATUS status{};
    status.rpos = _V(kRadiusForTests, 0, 0);
    status.vrot = _V(0.1, -0.2, 0.5);
    status.status = 0;
    std::string error;
    OBJHANDLE free = sim::CreateVessel("Free", "Plain", status, &error);
    ASSERT_NE(free, nullptr) << error;
    VESSEL* v = sim::Interface(free);
    VECTOR3 w{};
    v->GetAngularVel(w);
    ExpectVector(w, 0.1, -0.2, 0.5, "angular velocity as created");

    const MATRIX3 turned = {0, 0, 1, 0, 1, 0, -1, 0, 0};  // 90 degrees about y
    v->SetRotationMatrix(turned);
    MATRIX3 back{};
    v->GetRotationMatrix(back);
    EXPECT_EQ(back.m13, 1.0);
    EXPECT_EQ(back.m31, -1.0);
    VECTOR3 x;
    v->GlobalRot(_V(1, 0, 0), x);
    ExpectVector(x, 0, 0, -1, "x axis after the turn");

    v->SetRotDrag(_V(0.1, 0.2, 0.3));
    sim::VesselDefinition definition;
    ASSERT_TRUE(sim::DefinitionOf(free, &definition));
    ExpectVector(definition.rotDrag, 0.1, 0.2, 0.3, "rotational drag");
}

}  // namespace
