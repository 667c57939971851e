// Where vessels are: landed vessels on the body's surface (y up, z along the heading), free
// vessels from RPOS/RVEL/AROT, the frame conversions, and status records that carry them.
#include <gtest/gtest.h>

#include <cmath>

#include "host/oapi.h"
#include "sim/formats/geometry.h"
#include "tests/sim/probe_fixture.h"

namespace {

// Checks where vessels stand and how they are turned, by comparing the host's answers with vectors
// worked out from longitude, latitude, heading or raw state. Most tests load one plain vessel from
// scenario text, read its position and axes through the vessel interface, and convert points
// between its local frame and the global one. Others create or move a second vessel relative to
// the first and convert its position back. The last test needs no simulation and sends rotation
// angles through matrices and back.
constexpr double kRadius = 6371010.0;
constexpr double kTight = 1e-9;  // for unit vectors and angles
// Near 6.4 million, neighbouring doubles lie about 1e-9 apart, so kTight would leave no room for
// rounding in a position. This tolerance leaves about a thousand such steps.
constexpr double kMetre = 1e-6;  // for positions of a few thousand kilometres

double Deg(double degrees) {
    return degrees * sim::kDegree;
}

// A tolerance of 0.0 is valid and demands equal values, which some callers use for numbers that
// must pass through unchanged.
void ExpectNear(const VECTOR3& actual, const VECTOR3& expected, double tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class WorldFrames : public ProbeFixture {
  protected:
    // The lines are the inside of the vessel's block and must end with a newline, because END is
    // appended directly. GoogleTest's ASSERT macros need a function returning void, so failures
    // here are recorded with EXPECT and the test runs on; callers check the pointer before using
    // it.
    VESSEL* LoadOne(const std::string& lines) {
        std::string error;
        EXPECT_TRUE(StartSim());
        EXPECT_TRUE(LoadScenarioText(Scenario("V:Plain\n" + lines + "END\n"), &error)) << error;
        return sim::Interface(sim::FindVessel("V"));
    }
};

TEST_F(WorldFrames, LandedVesselStandsOnTheSurfaceAlongItsHeading) {
    // POS gives longitude before latitude, in degrees, while the vessel reports both in radians.
    // ALT is added to the body's radius.
    VESSEL* v = LoadOne("STATUS Landed Earth\nPOS 10 20\nHEADING 30\nALT 4\n");
    ASSERT_NE(v, nullptr);
    double longitude, latitude, radius;
    EXPECT_EQ(v->GetEquPos(longitude, latitude, radius), oapiGetObjectByName("Earth"));
    EXPECT_NEAR(longitude, Deg(10), kTight);
    EXPECT_NEAR(latitude, Deg(20), kTight);
    EXPECT_NEAR(radius, kRadius + 4, kMetre);
    EXPECT_NEAR(v->GetAltitude(), 4.0, kMetre);
    EXPECT_TRUE(v->GroundContact());

    VECTOR3 pos;
    oapiGetGlobalPos(v->GetHandle(), &pos);
    // Scaling the global position to length one gives the local vertical, which holds because the
    // body's centre is at the global origin.
    VECTOR3 up = sim::Scale(pos, 1.0 / sim::Length(pos));
    VECTOR3 north = sim::SurfaceNorth(Deg(10), Deg(20));
    VECTOR3 east = sim::SurfaceEast(Deg(10));
    VECTOR3 y, z, x;
    v->GlobalRot(VECTOR3{0, 1, 0}, y);
    v->GlobalRot(VECTOR3{0, 0, 1}, z);
    v->GlobalRot(VECTOR3{1, 0, 0}, x);
    ExpectNear(y, up, kTight, "y is radially up");
    // At heading 30 the forward axis is cos 30 = 0.866 north and sin 30 = 0.5 east.
    EXPECT_NEAR(sim::Dot(z, north), std::cos(Deg(30)), kTight);
    EXPECT_NEAR(sim::Dot(z, east), std::sin(Deg(30)), kTight);
    EXPECT_NEAR(sim::Dot(x, up), 0.0, kTight);
    EXPECT_NEAR(sim::Dot(x, z), 0.0, kTight);
    // Being level and at right angles to z leaves two choices for x. Its east part is +0.866 if it
    // points right and would be -0.866 if it pointed left.
    EXPECT_NEAR(sim::Dot(x, east), std::cos(Deg(30)), kTight) << "x points to the right";

    VESSELSTATUS status;
    v->GetStatus(status);
    EXPECT_EQ(status.status, 1);
    EXPECT_EQ(status.rbody, oapiGetObjectByName("Earth"));
    // Starting from ones shows that the zeros were written by the call.
    VECTOR3 airspeed{1, 1, 1};
    EXPECT_TRUE(v->GetHorizonAirspeedVector(airspeed));
    ExpectNear(airspeed, VECTOR3{0, 0, 0}, 0.0, "a landed vessel does not move");
}

TEST_F(WorldFrames, HeadingsOnTheEquatorAtLongitudeZero) {
    // There up is +x, north +y and east +z of the global frame.
    struct Case {
        double heading;
        VECTOR3 forward;
        VECTOR3 right;
    } cases[] = {
        {0, {0, 1, 0}, {0, 0, 1}},
        {90, {0, 0, 1}, {0, -1, 0}},
        {180, {0, -1, 0}, {0, 0, -1}},
        {270, {0, 0, -1}, {0, 1, 0}},
    };
    ASSERT_TRUE(StartSim());
    for (const Case& c : cases) {
        // The scenarios are loaded one after another in the same run, so the heading goes into the
        // vessel and file names to keep the cases apart.
        std::string name = "H" + std::to_string(static_cast<int>(c.heading));
        std::string text = Scenario("" + name + ":Plain\nSTATUS Landed Earth\nPOS 0 0\nHEADING " +
                                    std::to_string(c.heading) + "\nEND\n");
        std::string error;
        ASSERT_TRUE(LoadScenarioText(text, &error, name + ".scn")) << error;
        VESSEL* v = sim::Interface(sim::FindVessel(name.c_str()));
        ASSERT_NE(v, nullptr);
        VECTOR3 front, side, back;
        v->Local2Rel(VECTOR3{0, 0, 10}, front);
        v->Local2Rel(VECTOR3{10, 0, 0}, side);
        // The vessel's origin is at (kRadius, 0, 0). At heading 90, ten metres ahead adds 10 to z,
        // and ten metres to the right takes 10 from y, which is south.
        ExpectNear(front, VECTOR3{kRadius + 10 * c.forward.x, 10 * c.forward.y, 10 * c.forward.z},
                   kMetre, name + " forward");
        ExpectNear(side, VECTOR3{kRadius + 10 * c.right.x, 10 * c.right.y, 10 * c.right.z}, kMetre,
                   name + " right");
        v->Global2Local(front, back);
        ExpectNear(back, VECTOR3{0, 0, 10}, kMetre, name + " back to local");
    }
}

TEST_F(WorldFrames, FreeVesselTakesRposRvelArot) {
    VESSEL* v = LoadOne(
        "STATUS Orbiting Earth\nRPOS 7000000 10 -20\nRVEL 1 7500 3\n"
        "AROT 10 -20 30\n");
    ASSERT_NE(v, nullptr);
    VESSELSTATUS status;
    v->GetStatus(status);
    EXPECT_EQ(status.status, 0);
    // Position and velocity must come back exactly as written, hence the zero tolerance. The
    // angles are converted from degrees and get a small one.
    ExpectNear(status.rpos, VECTOR3{7000000, 10, -20}, 0.0, "rpos");
    ExpectNear(status.rvel, VECTOR3{1, 7500, 3}, 0.0, "rvel");
    ExpectNear(status.arot, VECTOR3{Deg(10), Deg(-20), Deg(30)}, kTight, "arot in radians");
    EXPECT_FALSE(v->GroundContact());
    EXPECT_NEAR(v->GetAltitude(), sim::Length(VECTOR3{7000000, 10, -20}) - kRadius, kMetre);

    MATRIX3 r;
    v->GetRotationMatrix(r);
    for (int i = 0; i < 3; ++i) {
        VECTOR3 column = sim::Column(r, i);
        EXPECT_NEAR(sim::Length(column), 1.0, kTight);
        // The index wraps round, so the passes compare columns 0 and 1, 1 and 2, then 2 and 0,
        // which covers every pair.
        EXPECT_NEAR(sim::Dot(column, sim::Column(r, (i + 1) % 3)), 0.0, kTight);
    }
}

TEST_F(WorldFrames, StatusAtAPointCreatesAVesselThereWithTheSameOrientation) {
    VESSEL* ref = LoadOne("STATUS Landed Earth\nPOS -80.67 28.52\nHEADING 47\n");
    ASSERT_NE(ref, nullptr);
    VESSELSTATUS status;
    // The offset is in the reference vessel's local axes. The status must carry position and
    // orientation on its own, since CreateVessel is given nothing else about the reference.
    ASSERT_TRUE(sim::StatusAt(ref->GetHandle(), VECTOR3{-97.7, 0.858, -180.7}, &status));
    EXPECT_EQ(status.status, 1);
    std::string error;
    OBJHANDLE made = sim::CreateVessel("Next", "Plain", status, &error);
    ASSERT_NE(made, nullptr) << error;

    VECTOR3 expected, pos;
    ref->Local2Rel(VECTOR3{-97.7, 0.858, -180.7}, expected);
    MATRIX3 refRot, madeRot;
    ASSERT_TRUE(sim::VesselPose(made, &pos, &madeRot));
    ref->GetRotationMatrix(refRot);
    // The position must survive the trip through the status without any rounding, while the axes
    // may differ within kTight.
    ExpectNear(pos, expected, 0.0, "position");
    for (int i = 0; i < 3; ++i)
        ExpectNear(sim::Column(madeRot, i), sim::Column(refRot, i), kTight, "axis");

    VECTOR3 local;
    sim::Interface(made)->Global2Local(expected, local);
    ExpectNear(local, VECTOR3{0, 0, 0}, kMetre, "its own origin");
}

TEST_F(WorldFrames, PlacingMovesAVesselToAPointOfAnotherFrame) {
    VESSEL* ref = LoadOne("STATUS Landed Earth\nPOS 5 5\nHEADING 90\n");
    OBJHANDLE other = Create("Other", "Plain");
    ASSERT_TRUE(sim::PlaceVessel(other, ref->GetHandle(), VECTOR3{3, 0, -4}));
    VECTOR3 otherPos, local;
    oapiGetGlobalPos(other, &otherPos);
    ref->Global2Local(otherPos, local);
    ExpectNear(local, VECTOR3{3, 0, -4}, kMetre, "in ref's frame");
    // Without a reference vessel there is no frame to place in, and the call reports false.
    EXPECT_FALSE(sim::PlaceVessel(other, nullptr, VECTOR3{0, 0, 0}));
}

TEST(Orientation, AnglesAndMatricesRoundTrip) {
    const VECTOR3 cases[] = {{0, 0, 0},
                             {0.3, -0.2, 1.1},
                             {-2.5, 1.2, 3.0},
                             {0, sim::kPi / 2, 0},
                             {1.0, -sim::kPi / 2, 0.5}};
    for (const VECTOR3& angles : cases) {
        MATRIX3 r = sim::RotationFromAngles(angles);
        // Different angle triples can describe the same orientation, for instance when the middle
        // angle is plus or minus pi/2. The matrices are therefore compared, not the angles.
        MATRIX3 back = sim::RotationFromAngles(sim::AnglesFromRotation(r));
        for (int i = 0; i < 3; ++i)
            ExpectNear(sim::Column(back, i), sim::Column(r, i), kTight, "column");
    }
}

}  // namespace
