// Binding a crew manager, its set-up operations, the link table and the published airlock.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "crew/role_table.h"
#include "tests/crew/crew_world.h"

namespace {

// Runs a CrewManager against a simulated host and checks its own fields, the shared link table and
// the airlock point published on the vessel. Set-up has a fixed order: Attach takes a link record
// and sets readyFlags to 1, SetAirlockBox publishes the point and brings the word to 3, and only
// then are seat, pose, mesh and roster calls accepted. Detach gives the record back for a later
// Attach. Managers share the link table and the host's random draws, so every test starts a world
// of its own and the expected record indexes count from 0.
class CrewManagerTest : public CrewWorld {};

// One HangarSetUp call has to leave a manager that is fully ready: four members aboard, no seat
// left, the airlock open and published, and the crew's weight added to the vessel.
TEST_F(CrewManagerTest, HangarSetUpGivesDefaultCrewMassSeatsAndAirlock) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    // The empty mass is set before the crew boards, because boarding adds to whatever mass the
    // vessel has: 10200 + 219 = 10419.
    oapiSetEmptyMass(base, 10200);
    CrewManager crew{};
    HangarSetUp(crew, base);

    const char* names[] = {"Milo Corvane", "Greta Lumenora", "Oskar Mendwelle", "Ruben Jr Corvane"};
    // The fourth member has an empty role, which is a valid entry and must read back as an empty
    // string, not as a refusal.
    const char* roles[] = {"Capt", "Eng", "Doc", ""};
    const int ages[] = {41, 27, 15, 15};
    ASSERT_EQ(crew.MemberCount(), 4);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_STREQ(crew.MemberName(slot), names[slot]) << "slot " << slot;
        EXPECT_STREQ(crew.MemberRole(slot), roles[slot]) << "slot " << slot;
        EXPECT_EQ(crew.MemberAge(slot), ages[slot]) << "slot " << slot;
    }
    EXPECT_EQ(crew.crewMass, 219.0);
    EXPECT_EQ(sim::EmptyMass(base), 10200.0 + 219.0);
    // Four members fill all the seats, so the free count is 0 and the fifth enrolment below is
    // refused with 0 although its data are ordinary.
    EXPECT_EQ(crew.Link()->freeSeats, 0);
    EXPECT_EQ(crew.EnrolMember("Fifth Member", 30, 70, 70, "Crew"), 0);

    PublishedAirlock airlock = ReadAirlock(base);
    ASSERT_TRUE(airlock.found);
    EXPECT_EQ(airlock.points, 1);
    // The six box bounds travel in two vectors: position holds x min, x max and y min, direction
    // holds y max, z min and z max. Neither is a real position or direction.
    ExpectVector(airlock.position, -99, -97, -10, "position");
    ExpectVector(airlock.direction, 10, -183, -179, "direction");
    // The rotation vector carries state, not angles: x is 1 for an open airlock and z is the
    // number of free seats. The y value is 1000 until the first seat or roster change and 0 after
    // it.
    ExpectVector(airlock.rotation, 1, 0, 0, "rotation");
    ExpectVector(crew.evaPosition, -97.7, 0.858, -180.7, "EVA position");
    ExpectVector(crew.evaRotation, 0, -1, 0, "EVA rotation");
}

// Checks Attach on its own, before any airlock box, so that each starting value can be told apart
// from what the later set-up calls write.
TEST_F(CrewManagerTest, AttachGivesTheValuesOfANewBinding) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    // The manager must start zeroed: readyFlags has no bit set until Attach succeeds.
    EXPECT_EQ(crew.readyFlags, 0u);
    ASSERT_EQ(crew.Attach(base), 1);

    // The first bit stands for a successful Attach. SetAirlockBox adds the second, which makes 3,
    // the value of a ready manager.
    EXPECT_EQ(crew.readyFlags, 1u);
    EXPECT_EQ(crew.memberCount, 0);
    EXPECT_EQ(crew.seatLimit, 8);
    EXPECT_EQ(crew.crewLinesRead, -1);
    EXPECT_EQ(crew.massBookkeeping, 1);
    EXPECT_EQ(crew.AirlockState(), 0) << "closed until the airlock box is set";
    EXPECT_EQ(crew.evaHandoffValue, 100);
    EXPECT_STREQ(crew.evaMeshName, "UMmu\\UMMu");
    ExpectVector(crew.evaPosition, 0, 0, 3, "EVA position");
    ExpectVector(crew.evaRotation, 0, 0, 0, "EVA rotation");
    ExpectVector(crew.ejectPosition, 0, 0, 0, "eject position");
    ExpectVector(crew.ejectRotation, 0, 0, 0, "eject rotation");
    ExpectVector(crew.ejectVelocity, 0, 2, 0, "eject velocity");
    EXPECT_EQ(crew.ownerVessel, base);
    // The first record taken in a fresh world is 0, and the next free one moves on to 1.
    EXPECT_EQ(crew.linkHandle.index, 0);
    EXPECT_EQ(NextLinkIndex(), 1);
    // A deadline of 0 means that no notice is pending; a failed Attach or an old plug-in sets it
    // to 20 seconds ahead.
    EXPECT_EQ(crew.noticeDeadline, 0.0);
    EXPECT_EQ(crew.crewOutdated, 0);
    EXPECT_EQ(crew.MemberCount(), 0) << "not ready before the airlock box";
    EXPECT_EQ(crew.EnrolMember("Early Bird", 30, 70, 70, "Crew"), 0);

    const AirlockLink& link = *crew.Link();
    EXPECT_EQ(link.vessel, base);
    EXPECT_NE(link.vesselInterface, nullptr);
    EXPECT_EQ(link.airlockAttachment, nullptr);
    EXPECT_EQ(link.arrivalMode, 1) << "no box yet, so SetArrivalMode(0) was refused";
    EXPECT_EQ(link.auxParam, 1000);
    EXPECT_EQ(link.freeSeats, 1000);
    EXPECT_EQ(link.arrivalWeight, 60);
    // The timer starts at a random draw, so only its range can be checked here.
    // EachLinksScanTimerIsTheHostsNextRandomDraw pins the exact value.
    EXPECT_GE(link.scanTimer, 0.0);
    EXPECT_LE(link.scanTimer, 1.0);
    // Attach alone publishes nothing. Other vessels find the airlock only after SetAirlockBox
    // succeeds.
    EXPECT_FALSE(ReadAirlock(base).found);
    EXPECT_EQ(ModuleRoleTable().count, 17) << "the first Attach builds the role table";
}

// The pose set up for one binding does not outlive it: a new Attach gives the values of a new
// binding again.
TEST_F(CrewManagerTest, ASecondAttachPutsBackTheSpawnPoses) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    ReadyManager(crew, base);
    // The pose can be set only because ReadyManager has also given the airlock box; ejectRotation
    // is written straight into the field.
    ASSERT_EQ(crew.SetEvaPose(_V(-97.7, 0.858, -180.7), _V(0, -1, 0)), 1);
    crew.ejectRotation = _V(0.5, 0.5, 0.5);
    ASSERT_EQ(crew.Attach(base), 1);
    ExpectVector(crew.evaPosition, 0, 0, 3, "EVA position");
    ExpectVector(crew.evaRotation, 0, 0, 0, "EVA rotation");
    ExpectVector(crew.ejectRotation, 0, 0, 0, "eject rotation");
    // The box is set once more after the second Attach to show that it leaves the pose alone and
    // does not bring back the (0, -1, 0) of the earlier binding.
    ASSERT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 1);
    ExpectVector(crew.evaRotation, 0, 0, 0, "EVA rotation after the airlock box");
}

// Each link's scan timer is the host's next random draw: two runs on the same seed, one that
// draws itself and one that attaches two vessels, see the same numbers.
TEST_F(CrewManagerTest, EachLinksScanTimerIsTheHostsNextRandomDraw) {
    StartCrewWorld();
    // Both vessels are added before the draws, as in the second run, so that both runs reach the
    // draws after the same host calls.
    OBJHANDLE first = AddVessel("First");
    OBJHANDLE second = AddVessel("Second", 1);
    const double draws[2] = {oapiRand(), oapiRand()};
    // Equal draws would let the test pass even if both links shared one value, so the two numbers
    // must differ for the checks to mean anything.
    ASSERT_NE(draws[0], draws[1]);

    sim::Stop();
    std::string error;
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    // The handles from the first run ended with that host, so both variables are filled again
    // before they are used.
    first = AddVessel("First");
    second = AddVessel("Second", 1);
    CrewManager crews[2] = {};
    // The order of the two calls matters: the first Attach must consume draws[0] and the second
    // draws[1].
    ASSERT_EQ(crews[0].Attach(first), 1);
    ASSERT_EQ(crews[1].Attach(second), 1);
    EXPECT_EQ(crews[0].Link()->scanTimer, draws[0]);
    EXPECT_EQ(crews[1].Link()->scanTimer, draws[1]);
}

TEST_F(CrewManagerTest, AirlockBoxPublishesAndUpdatesOnePoint) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    ASSERT_EQ(crew.Attach(base), 1);
    // The arguments are the state, then the min and max of x, y and z in turn. Success publishes
    // the point and takes readyFlags from 1 to 3.
    ASSERT_EQ(crew.SetAirlockBox(1, -99, -97, -10, 10, -183, -179), 1);
    EXPECT_EQ(crew.readyFlags, 3u);
    ExpectVector(ReadAirlock(base).rotation, 1, 1000, 8, "before any seat or roster change");
    // Attach left arrivalMode at 1 because no box existed yet; giving the box brings it to 0.
    EXPECT_EQ(crew.Link()->arrivalMode, 0);

    // Here z runs from 5 to 5. A box is refused only when a min is greater than its max, so a box
    // without depth is still accepted.
    ASSERT_EQ(crew.SetAirlockBox(0, 1, 2, 3, 4, 5, 5), 1) << "equal bounds pass";
    PublishedAirlock airlock = ReadAirlock(base);
    EXPECT_EQ(airlock.points, 1) << "the second box updates the same point";
    ExpectVector(airlock.position, 1, 2, 3, "position");
    ExpectVector(airlock.direction, 4, 5, 5, "direction");
    // Only x follows the new state. The seat values 1000 and 8 are kept, because a new box is not
    // a seat or roster change.
    ExpectVector(airlock.rotation, 0, 1000, 8, "rotation");
    EXPECT_EQ(crew.AirlockState(), 0);
    EXPECT_EQ(crew.readyFlags, 3u);
}

// A refusal must come before anything is written: the flags stay at 1, the link has no box and no
// point appears on the vessel.
TEST_F(CrewManagerTest, BadAirlockBoxIsRefusedWithNothingChanged) {
    struct Case {
        const char* what;
        int32_t state;
        float bounds[6];
    };
    // Each row breaks one rule only, either a min above its max on one axis or a state other than
    // 0 and 1, so a failure names the check that was lost.
    const Case cases[] = {
        {"x bounds swapped", 1, {-97, -99, -10, 10, -183, -179}},
        {"y bounds swapped", 1, {-99, -97, 10, -10, -183, -179}},
        {"z bounds swapped", 1, {-99, -97, -10, 10, -179, -183}},
        {"state 2", 2, {-99, -97, -10, 10, -183, -179}},
        {"state -1", -1, {-99, -97, -10, 10, -183, -179}},
    };
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    ASSERT_EQ(crew.Attach(base), 1);
    // All rows use the same manager, so anything that one refused call left behind would also show
    // up in the rows after it.
    for (const Case& c : cases) {
        const float* b = c.bounds;
        EXPECT_EQ(crew.SetAirlockBox(c.state, b[0], b[1], b[2], b[3], b[4], b[5]), 0) << c.what;
        EXPECT_EQ(crew.readyFlags, 1u) << c.what;
        EXPECT_EQ(crew.Link()->boxDefined, 0) << c.what;
        EXPECT_FALSE(ReadAirlock(base).found) << c.what;
    }
}

// A version file alone is not enough. With the plug-in file absent Attach fails, and since no
// record is taken the later calls refuse through the same readiness check as for a manager that
// was never attached.
TEST_F(CrewManagerTest, WithoutThePluginFileEveryCrewCallRefuses) {
    StartCrewWorld(CrewInstall{false, "2.0"});
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    // The time is read just before Attach and compared exactly below, so nothing that advances the
    // host clock may be put between the two.
    const double now = oapiGetSysTime();
    EXPECT_EQ(CrewPluginPresent(), -999);
    EXPECT_EQ(crew.Attach(base), -999);
    EXPECT_EQ(crew.readyFlags, 0u);
    EXPECT_EQ(crew.noticeDeadline, now + 20);
    EXPECT_EQ(NextLinkIndex(), 0) << "a failed Attach does not advance the table";
    EXPECT_EQ(ModuleRoleTable().count, 0) << "no role table without a successful Attach";

    EXPECT_EQ(crew.SetAirlockBox(1, -99, -97, -10, 10, -183, -179), 0);
    EXPECT_EQ(crew.SetEvaPose(_V(1, 2, 3), _V(0, 0, 0)), 0);
    EXPECT_EQ(crew.SetSeatLimit(4), 0);
    EXPECT_EQ(crew.SetEvaMeshOverride("mmu"), 0);
    EXPECT_EQ(crew.EnrolMember("Milo Corvane", 41, 65, 74, "Capt"), 0);
    EXPECT_EQ(crew.MemberCount(), 0);
    EXPECT_EQ(crew.RegisterActionArea(0, 0, 0, 0, 2, 1, "action_door.wav", "Door"), 0);
    // Zero is the refusal value of the set-up calls above, but PollActionArea reports its refusal
    // as -1.
    EXPECT_EQ(crew.PollActionArea(), -1);
    EXPECT_FALSE(ReadAirlock(base).found);
}

// Separates two failures with the same result, -1: a null handle leaves the manager as it was,
// while a vessel without an interface also starts the 20-second notice.
TEST_F(CrewManagerTest, NullHandleAndMissingInterfaceFailTheAttach) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    EXPECT_EQ(crew.Attach(nullptr), -1);
    EXPECT_EQ(crew.noticeDeadline, 0.0) << "a null handle changes nothing";
    EXPECT_EQ(crew.readyFlags, 0u);

    sim::SetFault(sim::Fault::NoVesselInterface, true);
    const double now = oapiGetSysTime();
    EXPECT_EQ(crew.Attach(base), -1);
    // The fault is cleared at once, because it would otherwise fail the Attach further down as
    // well.
    sim::SetFault(sim::Fault::NoVesselInterface, false);
    EXPECT_EQ(crew.noticeDeadline, now + 20);
    EXPECT_EQ(crew.readyFlags, 0u);
    EXPECT_EQ(NextLinkIndex(), 0);
    EXPECT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 0);

    ASSERT_EQ(crew.Attach(base), 1) << "the next Attach takes the same record";
    EXPECT_EQ(crew.linkHandle.index, 0);
    EXPECT_EQ(crew.noticeDeadline, 0.0) << "a successful Attach ends the failed one's notice";
    // After a success the null Attach has one lasting effect: the airlock box is refused until an
    // Attach succeeds again.
    EXPECT_EQ(crew.Attach(nullptr), -1);
    EXPECT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 0) << "the null Attach counts as failed";
}

TEST_F(CrewManagerTest, AttachedButWithoutAirlockBoxRefusesTheSetUpCalls) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    ASSERT_EQ(crew.Attach(base), 1);
    ASSERT_EQ(crew.readyFlags, 1u);
    // With readyFlags at 1 each of these calls must return 0 and keep the old value, here the
    // default pose (0, 0, 3) and the limit of 8.
    EXPECT_EQ(crew.SetEvaPose(_V(1, 2, 3), _V(0, 1, 0)), 0);
    ExpectVector(crew.evaPosition, 0, 0, 3, "EVA position kept");
    EXPECT_EQ(crew.SetSeatLimit(4), 0);
    EXPECT_EQ(crew.seatLimit, 8);
    EXPECT_EQ(crew.EnrolMember("Anna", 30, 70, 70, "Crew"), 0);
}

// readyFlags still reads 3 after the failed Attach, yet the box is refused. The outcome of the
// last Attach is therefore kept apart from the flags, and code must not take 3 as proof that a box
// will be accepted.
TEST_F(CrewManagerTest, AFailedAttachOfAReadyManagerBlocksTheAirlockBox) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    ReadyManager(crew, base);
    sim::SetFault(sim::Fault::NoVesselInterface, true);
    EXPECT_EQ(crew.Attach(base), -1);
    sim::SetFault(sim::Fault::NoVesselInterface, false);
    EXPECT_EQ(crew.readyFlags, 3u) << "a failed Attach leaves the word as it was";
    EXPECT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 0);
}

// The version is cached for the process, so every case runs as a test of its own.
struct VersionCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores; hence v2_0 and not v2.0.
    const char* label;
    const char* version;  // null: no version file
    int32_t outdated;
    // Whether Attach starts the 20-second notice; false expects the deadline to stay at 0.
    bool notice;
};

// GoogleTest finds this function through the type's namespace and prints the label with a failing
// case. Without it the case would be shown as raw bytes.
void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.label;
}

class CrewVersionAtAttach : public CrewWorld, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(CrewVersionAtAttach, DecidesOutdatedAndNotice) {
    const VersionCase& c = GetParam();
    StartCrewWorld(CrewInstall{true, c.version});
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    const double now = oapiGetSysTime();
    // An old or unknown version does not fail the Attach. It returns 1 in every row, and only
    // crewOutdated and the notice differ.
    EXPECT_EQ(crew.Attach(base), 1);
    EXPECT_EQ(crew.crewOutdated, c.outdated);
    EXPECT_EQ(crew.noticeDeadline, c.notice ? now + 20 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(PluginVersions, CrewVersionAtAttach,
                         ::testing::Values(VersionCase{"v2_0", "2.0", 0, false},
                                           VersionCase{"v2_5", "2.5", 0, false},
                                           VersionCase{"v1_9", "1.9", 1, true},
                                           VersionCase{"v1_5", "1.5", 1, true},
                                           VersionCase{"none", nullptr, 1, true}),
                         [](const auto& row) { return std::string(row.param.label); });

// The range is 1 to 100. A second rule looks at the limit in force, not the new one: while more
// members are aboard than it allows, no new limit is accepted.
TEST_F(CrewManagerTest, SeatLimitRangeAndCountAboard) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    ReadyManager(crew, base);
    EXPECT_EQ(crew.SetSeatLimit(0), 0);
    EXPECT_EQ(crew.SetSeatLimit(101), 0);
    EXPECT_EQ(crew.SetSeatLimit(100), 1);
    EXPECT_EQ(ReadAirlock(base).rotation.z, 100);
    ASSERT_EQ(crew.SetSeatLimit(8), 1);
    for (const char* name : {"Anna", "Bert", "Cleo", "Dirk"})
        ASSERT_EQ(crew.EnrolMember(name, 30, 70, 70, "Crew"), 1);

    EXPECT_EQ(crew.SetSeatLimit(2), 1) << "a limit below the count aboard is accepted";
    // Four aboard with a limit of 2 gives 2 - 4 = -2, published as it is and not raised to 0.
    ExpectVector(ReadAirlock(base).rotation, 1, 0, -2, "negative free seats");
    EXPECT_EQ(crew.SetSeatLimit(8), 0) << "the limit in force is below the count aboard";
    ASSERT_EQ(crew.DismissMember("Anna"), 1);
    // Three are still aboard against the limit of 2, so the change is refused again. Once Bert has
    // gone, two against two passes and 8 - 2 = 6 seats are free.
    EXPECT_EQ(crew.SetSeatLimit(8), 0);
    ASSERT_EQ(crew.DismissMember("Bert"), 1);
    EXPECT_EQ(crew.SetSeatLimit(8), 1);
    EXPECT_EQ(ReadAirlock(base).rotation.z, 6);
}

TEST_F(CrewManagerTest, EvaMeshOverrideIsCutAndNeedsAReadyManager) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    ASSERT_EQ(crew.Attach(base), 1);
    EXPECT_EQ(crew.SetEvaMeshOverride("mmu"), 0) << "not ready yet";
    EXPECT_STREQ(crew.evaMeshName, "UMmu\\UMMu");
    ASSERT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 1);

    // A null name is refused even on a ready manager.
    EXPECT_EQ(crew.SetEvaMeshOverride(nullptr), 0);
    const std::string longName(200, 'm');
    EXPECT_EQ(crew.SetEvaMeshOverride(longName.c_str()), 1);
    // Of 200 characters the first 150 are kept. The call still returns 1, so a caller is not told
    // of the cut.
    EXPECT_EQ(std::string(crew.evaMeshName), longName.substr(0, 150));
    const std::string huge(5000, 'x');
    EXPECT_EQ(crew.SetEvaMeshOverride(huge.c_str()), 1);
    EXPECT_EQ(std::string(crew.evaMeshName), huge.substr(0, 150));

    ASSERT_EQ(crew.Attach(base), 1);
    EXPECT_STREQ(crew.evaMeshName, "UMmu\\UMMu") << "Attach puts back the choice by role";
}

// Two hundred crew-carrying vessels, each attached and given its own airlock box.
class ManyVessels : public CrewManagerTest {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests below can rely on all
    // 200 vessels being ready.
    void SetUp() override {
        StartCrewWorld();
        for (int i = 0; i < kVessels; ++i) {
            vessels.push_back(AddVessel("Base" + std::to_string(i), i));
            ASSERT_EQ(crews[i].Attach(vessels[i]), 1) << "vessel " << i + 1;
            // Each vessel gets a box of its own width, with x max running from 1.000 to 1.199, so
            // a published box shows whose record it came from.
            const float half = 1.0f + static_cast<float>(i) / 1000;
            ASSERT_EQ(crews[i].SetAirlockBox(1, -half, half, -1, 1, -1, 1), 1) << i + 1;
        }
    }
    static constexpr int kVessels = 200;
    // The managers are value-initialised, which gives the same zeroed start as CrewManager crew{}
    // in the other tests.
    std::vector<CrewManager> crews = std::vector<CrewManager>(kVessels);
    std::vector<OBJHANDLE> vessels;
};

TEST_F(ManyVessels, EveryVesselHasARecordOfItsOwnAndPublishesOnItsOwnPoint) {
    for (int i = 0; i < kVessels; ++i) {
        EXPECT_EQ(crews[i].linkHandle.index, i) << "vessel " << i + 1;
        EXPECT_EQ(AirlockLinkAt(i)->vessel, vessels[i]) << "vessel " << i + 1;
    }
    EXPECT_EQ(NextLinkIndex(), 200);
    // Records come in blocks of 100, so 98, 99 and 100 lie around the first block's end, 150 is
    // inside the second block and 199 is its last record.
    for (int i : {98, 99, 100, 150, 199}) {
        ASSERT_EQ(crews[i].EnrolMember("Anna", 30, 70, 70, "Crew"), 1);
        const PublishedAirlock airlock = ReadAirlock(vessels[i]);
        ASSERT_TRUE(airlock.found) << "vessel " << i + 1;
        const double half = 1.0 + i / 1000.0;
        // Position y carries x max. The box was given as float, so the value is compared with a
        // tolerance: for i = 150 it is close to 1.15, not exactly equal.
        EXPECT_NEAR(airlock.position.y, half, 1e-6) << "vessel " << i + 1 << "'s own box";
        ExpectVector(airlock.rotation, 1, 0, 7, "one of eight seats taken");
    }
    ExpectVector(ReadAirlock(vessels[101]).rotation, 1, 1000, 8, "a neighbour's seats stay");
}

TEST_F(ManyVessels, AGoneVesselsRecordGoesToTheNextVesselAndNoOtherIsTouched) {
    // The crew is detached before its vessel is deleted, so the record is free by the time the
    // host drops the vessel.
    crews[150].Detach();
    ASSERT_TRUE(oapiDeleteVessel(vessels[150]));
    EXPECT_EQ(AirlockLinkAt(150)->vesselInterface, nullptr);
    // The lowest free record comes next, not the one after the highest in use. Once 150 is taken
    // again the count goes back to 200.
    EXPECT_EQ(NextLinkIndex(), 150);
    CrewManager late{};
    OBJHANDLE extra = AddVessel("Late", kVessels);
    ASSERT_EQ(late.Attach(extra), 1);
    EXPECT_EQ(late.linkHandle.index, 150);
    EXPECT_EQ(NextLinkIndex(), 200);
    EXPECT_EQ(AirlockLinkAt(149)->vessel, vessels[149]);
    EXPECT_EQ(AirlockLinkAt(151)->vessel, vessels[151]);
    ASSERT_EQ(crews[151].EnrolMember("Anna", 30, 70, 70, "Crew"), 1);
    ExpectVector(ReadAirlock(vessels[151]).rotation, 1, 0, 7, "the neighbour still publishes");
}

TEST_F(ManyVessels, AFailedAttachHoldsNoRecord) {
    CrewManager late{};
    OBJHANDLE extra = AddVessel("Late", kVessels);
    sim::SetFault(sim::Fault::NoVesselInterface, true);
    EXPECT_EQ(late.Attach(extra), -1);
    sim::SetFault(sim::Fault::NoVesselInterface, false);
    EXPECT_EQ(late.Link(), nullptr) << "holds no record";
    EXPECT_FALSE(AirlockLinkHeld(200));
    EXPECT_EQ(NextLinkIndex(), 200) << "the next Attach takes the same record";
    CrewManager next{};
    // A different vessel gets record 200, which shows that the failed Attach reserved nothing for
    // the vessel it was called with.
    ASSERT_EQ(next.Attach(AddVessel("Next", kVessels + 1)), 1);
    EXPECT_EQ(next.linkHandle.index, 200);
    ASSERT_EQ(crews[199].EnrolMember("Anna", 30, 70, 70, "Crew"), 1);
    ExpectVector(ReadAirlock(vessels[199]).rotation, 1, 0, 7, "the last of the 200 is untouched");
}

// The airlock has one state: what the vessel reads, what EVA and the arrival scan obey and what
// other vessels see published are the same, closed or open.
TEST_F(CrewManagerTest, EvaTheScanAndThePublishedPointReadTheOneAirlockState) {
    ASSERT_TRUE(tree.ClassConfig("UMmuProbe", ""));
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    CrewManager crew{};
    ReadyManager(crew, base);
    ASSERT_EQ(crew.EnrolMember("Anna Berg", 30, 70, 70, "Crew"), 1);
    VESSELSTATUS status{};
    // The zero offset puts the walker at the vessel's origin, inside the box from -1 to 1 on each
    // axis that both SetAirlockBox calls below use.
    ASSERT_TRUE(sim::StatusAt(base, _V(0, 0, 0), &status));
    std::string error;
    OBJHANDLE walker = sim::CreateVessel("UMmu_Pax", "UMmuProbe", status, &error);
    ASSERT_NE(walker, nullptr) << error;
    for (const char* id : {"U-Cr", "U-Mm"})
        sim::Interface(walker)->CreateAttachment(true, _V(33, 71, 80), _V(0, 0, 0), _V(0, 0, 0), id,
                                                 false);

    ASSERT_EQ(crew.SetAirlockBox(0, -1, 1, -1, 1, -1, 1), 1);
    EXPECT_EQ(crew.AirlockState(), 0);
    EXPECT_EQ(ReadAirlock(base).rotation.x, 0);
    EXPECT_EQ(crew.SendOnEva("Anna Berg"), -1);
    // The timer is set to 1 before both polls, so the airlock state alone accounts for the 0 here
    // and the 1 further down.
    crew.Link()->scanTimer = 1;
    EXPECT_EQ(crew.PollArrivals(), 0);
    EXPECT_NE(oapiGetObjectByName("UMmu_Pax"), nullptr) << "no scan while closed";

    ASSERT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 1);
    EXPECT_EQ(crew.AirlockState(), 1);
    EXPECT_EQ(ReadAirlock(base).rotation.x, 1);
    crew.Link()->scanTimer = 1;
    EXPECT_EQ(crew.PollArrivals(), 1) << "the walker in the box comes aboard";
    EXPECT_EQ(crew.MemberCount(), 2);
}

// A handle finds its record only while it holds it: never a record it does not hold.
TEST_F(CrewManagerTest, AHandleFindsOnlyTheRecordItHolds) {
    StartCrewWorld();
    OBJHANDLE first = AddVessel("First");
    OBJHANDLE second = AddVessel("Second", 1);
    CrewManager a{}, b{};
    EXPECT_EQ(a.Link(), nullptr) << "a new manager holds nothing";
    EXPECT_EQ(a.AirlockState(), 0);
    EXPECT_STREQ(a.LastRefusedName(), "");
    ReadyManager(a, first);
    ASSERT_EQ(a.EnrolMember("Anna", 30, 70, 70, "Crew"), 1);
    // A copy keeps the index and generation for building the bad handles below.
    const AirlockLinkHandle held = a.linkHandle;
    ASSERT_EQ(held.index, 0);
    ASSERT_EQ(FindAirlockLink(held), AirlockLinkAt(0));

    // In turn: a negative index, a record nobody holds, the right record with a wrong generation,
    // and an index beyond the table's 409,600 records. Each must give null without reading outside
    // the table.
    const AirlockLinkHandle bad[] = {{-1, held.generation},
                                     {1, held.generation},
                                     {0, held.generation + 1},
                                     {1000000, held.generation}};
    for (const AirlockLinkHandle& h : bad)
        EXPECT_EQ(FindAirlockLink(h), nullptr) << "index " << h.index << ", " << h.generation;

    a.Detach();
    EXPECT_EQ(a.Link(), nullptr) << "given back";
    EXPECT_EQ(a.SendOnEva("Anna"), -6);
    EXPECT_EQ(a.PollArrivals(), -1);
    ReadyManager(b, second);
    // Both managers have now used index 0, so only the generation can tell the old handle from the
    // new one.
    ASSERT_EQ(b.linkHandle.index, 0) << "the record goes to the next vessel";
    EXPECT_EQ(a.Link(), nullptr) << "the old handle does not reach the new holder's record";
    a.Detach();  // a second Detach of the first vessel's crew
    ASSERT_EQ(b.Link(), AirlockLinkAt(0)) << "the other vessel keeps its record";
    ASSERT_EQ(b.EnrolMember("Anna", 30, 70, 70, "Crew"), 1);
    ExpectVector(ReadAirlock(second).rotation, 1, 0, 7, "the other vessel still publishes");
    EXPECT_EQ(NextLinkIndex(), 1);
}

// A vessel whose second Attach failed keeps the record it holds; when it goes, it gives back
// that one and not the record the next vessel took.
TEST_F(CrewManagerTest, AVesselWhoseSecondAttachFailedGivesBackOnlyItsOwnRecord) {
    StartCrewWorld();
    OBJHANDLE first = AddVessel("First");
    OBJHANDLE second = AddVessel("Second", 1);
    CrewManager a{}, b{};
    ReadyManager(a, first);
    sim::SetFault(sim::Fault::NoVesselInterface, true);
    EXPECT_EQ(a.Attach(first), -1);
    sim::SetFault(sim::Fault::NoVesselInterface, false);
    EXPECT_EQ(a.linkHandle.index, 0);
    // The second vessel gets record 1 because the failed Attach did not free record 0.
    ReadyManager(b, second);
    ASSERT_EQ(b.linkHandle.index, 1);
    a.Detach();
    EXPECT_FALSE(AirlockLinkHeld(0));
    ASSERT_NE(b.Link(), nullptr);
    EXPECT_EQ(b.Link()->vessel, second);
    ASSERT_EQ(b.EnrolMember("Anna", 30, 70, 70, "Crew"), 1);
    ExpectVector(ReadAirlock(second).rotation, 1, 0, 7, "the other vessel still publishes");
}

// The table grows to 4,096 blocks of 100 records: the 409,600th vessel has a record of its
// own; with every record held the next Attach is refused, and takes the first record given
// back.
TEST_F(CrewManagerTest, TheTableHoldsFourHundredThousandVesselsAndThenRefuses) {
    StartCrewWorld();
    OBJHANDLE base = AddVessel("Base");
    OBJHANDLE last = AddVessel("Last", 1);
    CrewManager first{};
    ReadyManager(first, base);
    // Record 0 belongs to the first manager and the loop holds 1 to 409598, which leaves 409599 as
    // the only free one. Holding records directly avoids making a vessel for each.
    for (int32_t i = 1; i < 409599; ++i) {
        const int32_t index = NextLinkIndex();
        ASSERT_EQ(index, i);
        ASSERT_EQ(HoldLinkRecord(index).index, i);
    }
    CrewManager crew{};
    ASSERT_EQ(crew.Attach(last), 1);
    EXPECT_EQ(crew.linkHandle.index, 409599);
    ASSERT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 1);
    // A full table is reported as -1, and the Attach below turns that into its own -1.
    EXPECT_EQ(NextLinkIndex(), -1);

    CrewManager refused{};
    EXPECT_EQ(refused.Attach(base), -1);
    EXPECT_EQ(refused.Link(), nullptr);
    EXPECT_EQ(refused.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 0);
    ASSERT_EQ(crew.EnrolMember("Anna", 30, 70, 70, "Crew"), 1);
    ExpectVector(ReadAirlock(last).rotation, 1, 0, 7, "the last vessel keeps its own record");
    ExpectVector(ReadAirlock(base).rotation, 1, 1000, 8, "and so does the first");

    first.Detach();
    ASSERT_EQ(refused.Attach(base), 1) << "a record given back is taken again";
    EXPECT_EQ(refused.linkHandle.index, 0);
}

}  // namespace
