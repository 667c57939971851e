// Members leaving: EVA and ejection with the crew vessel, hand-off record, empty mass and
// results; refusals that keep the roster; a crew vessel the host does not make.
#include <cmath>
#include <string>

#include "crew/eva_handoff.h"
#include "crew/handoff_codec.h"
#include "tests/crew/crew_world.h"

namespace {

// Sends members out of a vessel by EVA and by ejection, then checks the new crew vessel, the
// hand-off file written for it and what stays behind in the roster and the empty mass. A departure
// looks the member up, makes the vessel in the host, and takes the member and the weight off only
// if that worked. Every departure writes the same file, so a test must read it before the next
// one. The last tests cover the matrix product and the number conversion by themselves.
void ExpectNear(const VECTOR3& v, const VECTOR3& expected, const char* what) {
    EXPECT_NEAR(v.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(v.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(v.z, expected.z, 1e-9) << what;
}

// Every test starts with the four hangar members aboard one vessel and all seats taken.
class EvaTest : public CrewWorld {
  protected:
    void SetUp() override {
        // The class file for crew vessels is written before the host starts, and the departures
        // below create vessels of this class.
        ASSERT_TRUE(tree.ClassConfig("UMmu", "UMmu"));
        StartCrewWorld();
        base = AddVessel("Base");
        HangarSetUp(crew, base);
    }

    // Decodes the record of the latest departure. A decoding failure is reported but does not stop
    // the test, so the field checks after it may fail as well.
    EvaHandoffRecord HandoffFile(const char* rel = "Config/UMmutmp.cfg") {
        const std::string bytes = tree.ReadFile(rel);
        EvaHandoffRecord record{};
        EXPECT_TRUE(DecodeHandoffRecord(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        bytes.size(), &record))
            << rel;
        return record;
    }

    static VECTOR3 Position(OBJHANDLE v) {
        VECTOR3 p{};
        sim::VesselPose(v, &p, nullptr);
        return p;
    }
    static VECTOR3 Velocity(OBJHANDLE v) {
        VESSELSTATUS s{};
        sim::Interface(v)->GetStatus(s);
        return s.rvel;
    }

    OBJHANDLE base = nullptr;
    CrewManager crew{};
};

// Follows one EVA through all its effects. The member is asked for in lower case, but the reported
// name and the vessel's name use the roster's spelling.
TEST_F(EvaTest, EvaCreatesTheCrewVesselAtTheEvaPositionTurnedAndHandsTheMemberOver) {
    const double mass = sim::EmptyMass(base);
    EXPECT_EQ(crew.SendOnEva("milo corvane"), 1);
    EXPECT_STREQ(crew.LastDepartureName(), "Milo Corvane");
    OBJHANDLE walker = Vessel("UMmu_Capt-Milo_Corvane");
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(HasEvent("CREATE UMmu_Capt-Milo_Corvane UMmu"));
    EXPECT_EQ(crew.MemberCount(), 3);
    EXPECT_EQ(crew.FindMember("Milo Corvane"), -1);
    // Milo weighs 74: the vessel loses exactly that, and the crew mass goes from 219 to 145.
    EXPECT_DOUBLE_EQ(mass - sim::EmptyMass(base), 74);
    EXPECT_DOUBLE_EQ(crew.crewMass, 145);

    const VECTOR3 at = Position(walker), from = Position(base);
    EXPECT_NEAR(at.x - from.x, -97.7, 1e-6);
    EXPECT_NEAR(at.y - from.y, 0.858, 1e-6);
    EXPECT_NEAR(at.z - from.z, -180.7, 1e-6);
    ExpectNear(Velocity(walker), _V(0, 0, 0), "velocity");
    // Turned by -1 rad about its y axis: R = Ry(-1).
    MATRIX3 r{};
    sim::VesselPose(walker, nullptr, &r);
    // For -1 rad the cosine is 0.5403 and the sine -0.8415. The sine stands in m13 and its
    // negative in m31, so a turn the wrong way swaps the two signs.
    EXPECT_NEAR(r.m11, 0.5403023058681398, 1e-12);
    EXPECT_NEAR(r.m13, -0.8414709848078965, 1e-12);
    EXPECT_NEAR(r.m31, 0.8414709848078965, 1e-12);
    EXPECT_NEAR(r.m22, 1, 1e-12);

    const EvaHandoffRecord record = HandoffFile();
    // The record keeps the spaces of the name; only the vessel's name in the host has them turned
    // into underscores.
    EXPECT_STREQ(record.name, "UMmu_Capt-Milo Corvane");
    EXPECT_STREQ(record.mesh, "ummu/ummup");
    EXPECT_EQ(record.age, 41);
    EXPECT_EQ(record.pulse, 65);
    EXPECT_EQ(record.resource, 100);
    EXPECT_EQ(record.weight, 74);
    EXPECT_EQ(record.reserved, 0);
    EXPECT_EQ(record.ejected, 0);
}

TEST_F(EvaTest, EjectionLeavesFromTheEjectPositionWithItsVelocityAndTheEjectedFlag) {
    const double mass = sim::EmptyMass(base);
    // Ejection ignores the airlock state, whereas SendOnEva returns -1 when the airlock is closed.
    ASSERT_EQ(crew.SetAirlockBox(0, -99, -97, -10, 10, -183, -179), 1);  // closed: no matter
    EXPECT_EQ(crew.EjectMember("Greta Lumenora"), 1);
    EXPECT_STREQ(crew.LastDepartureName(), "Greta Lumenora");
    OBJHANDLE ejected = Vessel("UMmu_Eng-Greta_Lumenora");
    ASSERT_NE(ejected, nullptr);
    ExpectNear(Position(ejected), Position(base), "position");
    ExpectNear(Velocity(ejected), _V(0, 2, 0), "velocity");
    EXPECT_DOUBLE_EQ(mass - sim::EmptyMass(base), 55);
    const EvaHandoffRecord record = HandoffFile();
    EXPECT_STREQ(record.name, "UMmu_Eng-Greta Lumenora");
    EXPECT_STREQ(record.mesh, "ummu/ummuTECH");
    EXPECT_EQ(record.ejected, 1);
    // Both link flags must be back at 0 after the ejection, or they would still be in force for
    // whatever the link does next.
    EXPECT_EQ(crew.Link()->ejecting, 0);
    EXPECT_EQ(crew.Link()->noTransfer, 0);
}

TEST_F(EvaTest, ASpinningOwnerThrowsTheCrewVesselAlongItsZAxis) {
    VESSELSTATUS status{};
    status.rpos = _V(6371010.0 + 1000.0, 0, 500);
    // The owner has no velocity of its own, so whatever speed the crew vessel has comes from the
    // spin and the ejection.
    status.vrot = _V(0.1, -0.2, 0.5);
    std::string error;
    OBJHANDLE spinning = sim::CreateVessel("Spinner", kPlainClass, status, &error);
    ASSERT_NE(spinning, nullptr) << error;
    CrewManager spun{};
    HangarSetUp(spun, spinning);
    ASSERT_EQ(spun.SendOnEva("Milo Corvane"), 1);
    // The 1.5 is three times the z rate of 0.5, while x and y stay 0. Ejection adds its own (0, 2,
    // 0), which gives (0, 2, 1.5).
    ExpectNear(Velocity(Vessel("UMmu_Capt-Milo_Corvane")), _V(0, 0, 1.5), "EVA");
    ASSERT_EQ(spun.EjectMember("Oskar Mendwelle"), 1);
    ExpectNear(Velocity(Vessel("UMmu_Doc-Oskar_Mendwelle")), _V(0, 2, 1.5), "ejection");
}

// Tells the results apart: -6 without a usable link, -4 for a name that is null, too long or not
// aboard, -1 for a closed airlock and 0 for an empty name with nobody aboard.
TEST_F(EvaTest, RefusalsKeepTheRosterAndMakeNothing) {
    CrewManager fresh{};
    EXPECT_EQ(fresh.SendOnEva("Milo Corvane"), -6);
    EXPECT_EQ(fresh.EjectMember("Milo Corvane"), -6);
    const std::string fortyChars(40, 'a');
    struct Case {
        const char* name;
        int32_t eva, eject;
    } cases[] = {
        {nullptr, -4, -4},
        {fortyChars.c_str(), -4, -4},
        {"Nobody Here", -4, -4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crew.SendOnEva(c.name), c.eva) << (c.name ? c.name : "(null)");
        EXPECT_EQ(crew.EjectMember(c.name), c.eject) << (c.name ? c.name : "(null)");
    }
    // One real departure comes first so that LastDepartureName holds a name for the refused call
    // to clear.
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 1);
    ASSERT_EQ(crew.SetAirlockBox(0, -99, -97, -10, 10, -183, -179), 1);
    EXPECT_EQ(crew.SendOnEva("Greta Lumenora"), -1);
    EXPECT_STREQ(crew.LastDepartureName(), "");  // emptied by the refused leaving
    EXPECT_EQ(crew.MemberCount(), 3);

    CrewManager empty{};
    OBJHANDLE other = AddVessel("Empty", 3);
    ReadyManager(empty, other);
    EXPECT_EQ(empty.SendOnEva(""), 0);
    EXPECT_EQ(empty.EjectMember(""), 0);
    EXPECT_EQ(sim::Vessels().size(), 3u);  // Base, the walker, Empty
}

// The host refuses the vessel after the member has been found, so this guards the order of steps:
// roster and mass may change only once the crew vessel exists.
TEST_F(EvaTest, ACrewVesselTheHostDoesNotMakeKeepsTheMemberAboard) {
    const double mass = sim::EmptyMass(base);
    sim::SetFault(sim::Fault::RefuseVesselCreation, true);
    EXPECT_EQ(crew.SendOnEva("Milo Corvane"), -6);
    EXPECT_EQ(crew.EjectMember("Milo Corvane"), -6);
    sim::SetFault(sim::Fault::RefuseVesselCreation, false);
    EXPECT_EQ(crew.MemberCount(), 4);
    EXPECT_STREQ(crew.MemberName(0), "Milo Corvane");
    EXPECT_DOUBLE_EQ(sim::EmptyMass(base), mass);
    EXPECT_STREQ(crew.LastDepartureName(), "");
    EXPECT_EQ(crew.Link()->ejecting, 0);
}

TEST_F(EvaTest, AReleasedLinkMakesNoCrewVessel) {
    crew.Detach();
    EXPECT_EQ(crew.SendOnEva("Milo Corvane"), -6);
    EXPECT_EQ(crew.EjectMember("Milo Corvane"), -6);
    // Detach gives up the link but not the roster. The field is read directly because
    // MemberCount() answers 0 for a manager that is not ready.
    EXPECT_EQ(crew.memberCount, 4);
    EXPECT_EQ(sim::Vessels().size(), 1u);
}

TEST_F(EvaTest, HandedOverNumbersAreTruncatedOrReplaced) {
    crew.roster[0].weight = 74.9;
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 1);
    // The fraction is dropped, not rounded: 74.9 becomes 74.
    EXPECT_EQ(HandoffFile().weight, 74);
    ASSERT_EQ(crew.DismissMember("Greta Lumenora"), 1);
    ASSERT_EQ(crew.EnrolMember("Old Timer", 130, 150, 80, "Vip"), 1);
    ASSERT_EQ(crew.SendOnEva("Old Timer"), 1);
    const EvaHandoffRecord record = HandoffFile();
    // Enrolment accepts an age of 130 and a pulse of 150, but the record carries 41 and 60 in
    // their place.
    EXPECT_EQ(record.age, 41);
    EXPECT_EQ(record.pulse, 60);
    EXPECT_STREQ(record.mesh, "ummu/ummuVIP");
}

TEST_F(EvaTest, NamesDifferingInCaseOnlyTheLowerSlotLeaves) {
    // The roster is full, so one member has to go before the second Milo can board.
    ASSERT_EQ(crew.DismissMember("Greta Lumenora"), 1);
    ASSERT_EQ(crew.EnrolMember("MILO CORVANE", 50, 70, 90, nullptr), 1);
    ASSERT_EQ(crew.SendOnEva("Milo corvane"), 1);
    // The Capt tag shows that the captain in slot 0 left, since the other one was enrolled without
    // a role. The age of 50 below confirms who stayed.
    EXPECT_NE(Vessel("UMmu_Capt-Milo_Corvane"), nullptr);
    EXPECT_EQ(crew.FindMember("MILO CORVANE"), crew.FindMember("milo corvane"));
    EXPECT_EQ(crew.roster[crew.FindMember("MILO CORVANE")].age, 50);
}

TEST_F(EvaTest, AMemberWithoutRoleLeavesUnderTheNameAlone) {
    ASSERT_EQ(crew.SendOnEva("Ruben Jr Corvane"), 1);
    // Without a role there is no dash either, so a reader of the name does not take part of it for
    // a role.
    EXPECT_NE(Vessel("UMmu_Ruben_Jr_Corvane"), nullptr);
    EXPECT_STREQ(HandoffFile().name, "UMmu_Ruben Jr Corvane");
    EXPECT_STREQ(HandoffFile().mesh, "ummu/ummu");
}

TEST_F(EvaTest, NothingDockedMeansNoPeerSeats) {
    EXPECT_EQ(crew.Link()->PeerFreeSeats(0), -1);
    EXPECT_EQ(crew.Link()->PeerFreeSeats(-1), -1);
}

TEST(MultiplyMatrix3, RowsTimesColumnsEvenIntoAnOperand) {
    MATRIX3 a = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const MATRIX3 b = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    // The result goes into the left operand. Entry m11 is 1*9 + 2*6 + 3*3 = 30; if it were stored
    // at once, m12 would be computed with 30 in place of 1 and miss its 24.
    MultiplyMatrix3(a, a, b);
    const double expected[9] = {30, 24, 18, 84, 69, 54, 138, 114, 90};
    const double got[9] = {a.m11, a.m12, a.m13, a.m21, a.m22, a.m23, a.m31, a.m32, a.m33};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << "entry " << i;
}

// In C++ a plain cast of a NaN or an out-of-range double to an integer is undefined, so these
// inputs need fixed results: the nearest limit, or 0 for NaN.
TEST(TruncateToInt32, TowardZeroAndWithinRange) {
    EXPECT_EQ(TruncateToInt32(74.9), 74);
    EXPECT_EQ(TruncateToInt32(-2.7), -2);
    EXPECT_EQ(TruncateToInt32(1e300), INT32_MAX);
    EXPECT_EQ(TruncateToInt32(-1e300), INT32_MIN);
    EXPECT_EQ(TruncateToInt32(std::nan("")), 0);
}

}  // namespace
