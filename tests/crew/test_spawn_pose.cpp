// How a leaving member's crew vessel is turned and how fast it moves: the three spawn
// rotations on the source vessel's orientation, for EVA and transfer vessels alike, the
// transfer vessel's velocity from the moving docked pair, and the hand-off limits on age and
// pulse.
#include <string>

#include "crew/eva_handoff.h"
#include "crew/handoff_codec.h"
#include "host/host_files.h"
#include "sim/face/motion.h"
#include "tests/crew/crew_world.h"

namespace {

// The source vessel's orientation in every case: a turn that moves each axis onto the next, so
// that a rotation multiplied on the wrong side of it shows.
const MATRIX3 kSourceTurn = {0, 0, 1, 1, 0, 0, 0, 1, 0};

// Angle triples (radians) and R = R0 . Rx(a) . Ry(b) . Rz(c) worked out by hand, row by row,
// with R0 = kSourceTurn, Rx(a) = (1 0 0 / 0 cos a sin a / 0 -sin a cos a),
// Ry(b) = (cos b 0 sin b / 0 1 0 / -sin b 0 cos b), Rz(c) = (cos c sin c 0 / -sin c cos c 0 /
// 0 0 1).
struct TurnCase {
    VECTOR3 angles;
    double m[9];
};
const TurnCase kTurns[] = {
    {{0, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 1, 0}},
    {{0.3, 0, 0},
     {0, -0.29552020666134, 0.955336489125606, 1, 0, 0, 0, 0.955336489125606, 0.29552020666134}},
    {{0, 0.4, 0},
     {-0.389418342308651, 0, 0.921060994002885, 0.921060994002885, 0, 0.389418342308651, 0, 1, 0}},
    {{0, 0, 0.5},
     {0, 0, 1, 0.877582561890373, 0.479425538604203, 0, -0.479425538604203, 0.877582561890373, 0}},
    {{0.3, 0.4, 0.5},
     {-0.18480320271513, -0.437701930666675, 0.879923176281257, 0.808307066774345,
      0.441580163137156, 0.389418342308651, -0.559005779995954, 0.783213878461323,
      0.272192135295431}},
    {{-1.2, 0.7, 2.5},
     {-0.370782648037814, -0.886402869371542, 0.277146497513435, -0.61274843524392,
      0.457736743725308, 0.644217687237691, -0.697896541774061, 0.0690436573020969,
      -0.712862813145809}},
};

void ExpectTurn(OBJHANDLE vessel, const TurnCase& c, const std::string& what) {
    MATRIX3 r{};
    ASSERT_TRUE(sim::VesselPose(vessel, nullptr, &r)) << what;
    const double got[9] = {r.m11, r.m12, r.m13, r.m21, r.m22, r.m23, r.m31, r.m32, r.m33};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(got[i], c.m[i], 1e-12)
            << what << " angles (" << c.angles.x << ", " << c.angles.y << ", " << c.angles.z
            << ") m" << (i / 3 + 1) << (i % 3 + 1);
}

class SpawnPoseTest : public CrewWorld {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.ClassConfig("UMmu", "UMmu"));
        StartCrewWorld();
    }

    // A vessel with one docking port at its nose, moving at `velocity`, `index` x 10 m along z.
    OBJHANDLE MovingVessel(const std::string& name, int index, const VECTOR3& velocity) {
        VESSELSTATUS status{};
        status.rpos = _V(6371010.0 + 1000.0, 0, 10.0 * index);
        status.rvel = velocity;
        status.status = 0;
        std::string error;
        OBJHANDLE v = sim::CreateVessel(name.c_str(), kPlainClass, status, &error);
        EXPECT_NE(v, nullptr) << error;
        if (v) sim::Interface(v)->CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
        return v;
    }

    // The vessel most recently created.
    static OBJHANDLE Newest() {
        const std::vector<OBJHANDLE> all = sim::Vessels();
        return all.empty() ? nullptr : all.back();
    }

    static VECTOR3 Velocity(OBJHANDLE v) {
        VESSELSTATUS s{};
        sim::Interface(v)->GetStatus(s);
        return s.rvel;
    }
};

TEST_F(SpawnPoseTest, AnEvaVesselIsTurnedByTheThreeRotationsInTheirOrder) {
    OBJHANDLE base = MovingVessel("Base", 0, _V(0, 0, 0));
    CrewManager crew{};
    ReadyManager(crew, base);
    sim::Interface(base)->SetRotationMatrix(kSourceTurn);
    for (const TurnCase& c : kTurns) {
        ASSERT_EQ(crew.EnrolMember("Pax", 30, 70, 60, nullptr), 1);
        ASSERT_EQ(crew.SetEvaPose(_V(0, 0, 3), c.angles), 1);
        ASSERT_EQ(crew.SendOnEva("Pax"), 1);
        ExpectTurn(Newest(), c, "EVA");
    }
}

TEST_F(SpawnPoseTest, ATransferVesselIsTurnedFromTheDockedVesselsOrientation) {
    OBJHANDLE base = MovingVessel("Base", 0, _V(0, 0, 0));
    OBJHANDLE relay = MovingVessel("Relay", 5, _V(0, 0, 0));
    CrewManager crew{}, relayCrew{};
    ReadyManager(crew, base);
    ReadyManager(relayCrew, relay);
    std::string error;
    ASSERT_TRUE(sim::Dock(base, 0, relay, 0, &error)) << error;
    sim::Interface(relay)->SetRotationMatrix(kSourceTurn);
    for (const TurnCase& c : kTurns) {
        ASSERT_EQ(crew.EnrolMember("Pax", 30, 70, 60, nullptr), 1);
        ASSERT_EQ(crew.SetEvaPose(_V(0, 0, 3), c.angles), 1);
        ASSERT_EQ(crew.SendOnEva("Pax"), 2);
        OBJHANDLE transfer = Vessel("UMmuTRelay");
        ASSERT_NE(transfer, nullptr);
        ExpectTurn(transfer, c, "transfer");
        oapiDeleteVessel(transfer);
        sim::Step(0.02);
        HostRemoveFile(CREW_TRANSFER_FILE);
    }
}

TEST_F(SpawnPoseTest, ATransferVesselMovesWithTheDockedPair) {
    const VECTOR3 pace = _V(3.5, -2.25, 7.75);  // m/s, both vessels
    OBJHANDLE base = MovingVessel("Base", 0, pace);
    OBJHANDLE relay = MovingVessel("Relay", 5, pace);
    CrewManager crew{}, relayCrew{};
    ReadyManager(crew, base);
    ReadyManager(relayCrew, relay);
    std::string error;
    ASSERT_TRUE(sim::Dock(base, 0, relay, 0, &error)) << error;
    sim::Step(0.5);
    ASSERT_EQ(crew.EnrolMember("Pax", 30, 70, 60, nullptr), 1);
    ASSERT_EQ(crew.SendOnEva("Pax"), 2);
    OBJHANDLE transfer = Vessel("UMmuTRelay");
    ASSERT_NE(transfer, nullptr);
    ExpectVector(Velocity(transfer), 3.5, -2.25, 7.75, "transfer vessel's velocity");
}

TEST_F(SpawnPoseTest, TheHandOffKeepsAgeUpTo120AndPulseUpTo140) {
    OBJHANDLE base = MovingVessel("Base", 0, _V(0, 0, 0));
    CrewManager crew{};
    ReadyManager(crew, base);
    const struct {
        int32_t age, pulse;              // as enrolled
        int32_t handedAge, handedPulse;  // in the hand-off record
    } cases[] = {
        {120, 140, 120, 140},
        {121, 141, 41, 60},
        {1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(crew.EnrolMember("Pax", c.age, c.pulse, 60, nullptr), 1);
        ASSERT_EQ(crew.SendOnEva("Pax"), 1);
        const std::string bytes = tree.ReadFile("Config/UMmutmp.cfg");
        EvaHandoffRecord record{};
        ASSERT_TRUE(DecodeHandoffRecord(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        bytes.size(), &record));
        EXPECT_EQ(record.age, c.handedAge) << "age " << c.age;
        EXPECT_EQ(record.pulse, c.handedPulse) << "pulse " << c.pulse;
    }
}

}  // namespace
