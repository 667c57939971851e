// Transfers between two docked crew vessels: both ways, the docked vessel's seat and airlock
// checks, ejection and EVA beside a dock, and the transfers refused before anything is made.
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include "crew/eva_handoff.h"
#include "crew/handoff_codec.h"
#include "host/host_files.h"
#include "host/text.h"
#include "sim/face/motion.h"
#include "tests/crew/crew_world.h"
#include "tests/support/line_buffer.h"

namespace {

// Fixture for the transfer tests: Base, with the hangar's crew, is docked port 0 to port 0 with
// Relay, which has two free seats and nobody aboard. Tests that need another arrangement undock
// Base first, because a docked port cannot take a second vessel.
class TransferTest : public CrewWorld {
  protected:
    // The order matters: the class configuration has to be on disk before the world starts, and
    // base has to exist before CrewedPeer docks Relay to it. A derived fixture that wants another
    // crew vessel module sets crewVesselModule before it calls this.
    void SetUp() override {
        ASSERT_TRUE(tree.ClassConfig("UMmu", crewVesselModule));
        // Compared as a std::string because two const char pointers would compare addresses, not
        // text. The extra module is installed only for a fixture that names something other than
        // UMmu.
        if (std::string(crewVesselModule) != "UMmu") {
            ASSERT_TRUE(
                tree.InstallModuleFrom(TestModuleDir(), "UNREACHABLE.dll", "UNREACHABLE.dll"));
        }
        StartCrewWorld();
        base = DockedVessel("Base", 0);
        HangarSetUp(crew, base);
        relay = CrewedPeer("Relay", relayCrew);
    }

    // A vessel with docking ports 0 (nose) and 1 (side), `index` x 10 m from the origin.
    OBJHANDLE DockedVessel(const std::string& name, int index) {
        OBJHANDLE v = AddVessel(name, index);
        // Ports are numbered in the order they are created, so the nose has to come first: the
        // tests dock by the numbers 0 and 1.
        sim::Interface(v)->CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
        sim::Interface(v)->CreateDock(_V(2, 0, 0), _V(1, 0, 0), _V(0, 1, 0));
        return v;
    }

    // A crewed vessel docked at the base's port 0: airlock box -1..1, two seats, nobody aboard.
    OBJHANDLE CrewedPeer(const std::string& name, CrewManager& peerCrew) {
        OBJHANDLE v = DockedVessel(name, 5);
        ReadyManager(peerCrew, v);
        // The limit of two is what the tests count on: two enrolled members fill the peer, and an
        // empty peer reports two free seats.
        EXPECT_EQ(peerCrew.SetSeatLimit(2), 1);
        std::string error;
        EXPECT_TRUE(sim::Dock(base, 0, v, 0, &error)) << error;
        return v;
    }

    // Decodes the transfer file without removing it, so a test can look at it while the transfer
    // is under way. It has to be called before the receiver polls, since an arrival takes the file
    // away. On a failed decode the test is marked as failed and the record comes back as the
    // decoder left it.
    EvaHandoffRecord TransferFile() {
        const std::string bytes = tree.ReadFile("Config/UMmutmpT.cfg");
        EvaHandoffRecord record{};
        EXPECT_TRUE(DecodeHandoffRecord(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        bytes.size(), &record));
        return record;
    }

    // Polls `receiver` over steps of 0.3 s until it reports an arrival.
    static int32_t Receive(CrewManager& receiver) {
        // Five steps of 0.3 s give an arrival 1.5 s of simulated time. The first result other than
        // 0 ends the loop, so a negative code such as -3 comes back too, and 0 means that nothing
        // was reported in all five polls.
        for (int i = 0; i < 5; ++i) {
            sim::Step(0.3);
            if (const int32_t r = receiver.PollArrivals()) return r;
        }
        return 0;
    }

    static VECTOR3 Position(OBJHANDLE v) {
        VECTOR3 p{};
        sim::VesselPose(v, &p, nullptr);
        return p;
    }

    // Read once, in SetUp; a change after that has no effect on the world already started.
    const char* crewVesselModule = "UMmu";
    OBJHANDLE base = nullptr, relay = nullptr;
    CrewManager crew{}, relayCrew{};
};

TEST_F(TransferTest, AMemberGoesOverAndComesBackTheOtherWay) {
    sim::SetFocus(base);
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    EXPECT_STREQ(crew.LastDepartureName(), "Milo Corvane");
    EXPECT_EQ(crew.MemberCount(), 3);
    OBJHANDLE transfer = Vessel("UMmuTRelay");
    ASSERT_NE(transfer, nullptr);
    // Both positions are taken now because the transfer vessel is gone once Relay has received the
    // member. Relay's airlock box runs from -1 to 1, so its middle adds (-1 + 1) / 2 = 0 to
    // Relay's own x and z.
    const VECTOR3 at = Position(transfer), relayAt = Position(relay);
    EXPECT_NEAR(at.x - relayAt.x, 0, 1e-9);
    EXPECT_NEAR(at.z - relayAt.z, 0, 1e-9);
    VESSEL* t = sim::Interface(transfer);
    // The data point is looked up as the last attachment point, at index count - 1, because the
    // sender adds it after those the vessel class made for itself. Its position vector carries
    // numbers, not a place: age 41, pulse 65 and weight 74, the same figures as in the file.
    const DWORD points = t->AttachmentCount(true);
    ATTACHMENTHANDLE last = t->GetAttachmentHandle(true, points - 1);
    EXPECT_STREQ(t->GetAttachmentId(last), "U-Mm");
    VECTOR3 vitals{}, direction{}, rotation{};
    t->GetAttachmentParams(last, vitals, direction, rotation);
    ExpectVector(vitals, 41, 65, 74, "U-Mm");
    const EvaHandoffRecord record = TransferFile();
    EXPECT_STREQ(record.name, "UMmu_Capt-Milo Corvane");
    EXPECT_EQ(record.age, 41);
    EXPECT_EQ(record.pulse, 65);
    EXPECT_EQ(record.weight, 74);
    EXPECT_EQ(record.ejected, 0);

    // The arrival ends the whole hand-off: the transfer vessel and its file are both gone, and the
    // focus set on Base at the start has not moved. Role and age show that the member was rebuilt
    // from the record and not just by name.
    EXPECT_EQ(Receive(relayCrew), 2);
    EXPECT_EQ(Vessel("UMmuTRelay"), nullptr);
    EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
    EXPECT_EQ(sim::Focus(), base);
    ASSERT_EQ(relayCrew.FindMember("Milo Corvane"), 0);
    EXPECT_STREQ(relayCrew.MemberRole(0), "Capt");
    EXPECT_EQ(relayCrew.MemberAge(0), 41);

    // The way back uses the same dock with the parts exchanged, so the transfer vessel is now
    // named after Base. Base's count returns to 4 and Relay's to 0, which shows that the member is
    // aboard one vessel at a time.
    ASSERT_EQ(relayCrew.SendOnEva("Milo Corvane"), 2);
    EXPECT_NE(Vessel("UMmuTBase"), nullptr);
    EXPECT_EQ(Receive(crew), 2);
    EXPECT_EQ(crew.MemberCount(), 4);
    EXPECT_STREQ(crew.LastArrivalName(), "Milo Corvane");
    EXPECT_EQ(relayCrew.MemberCount(), 0);
}

#ifndef _WIN32
// Runs `leave` while no file may grow beyond `bytes`: a write past it fails, as on a full disk.
EvaResult UnderFileLimit(rlim_t bytes, CrewManager& crew, const char* name, bool eject) {
    // SIGXFSZ would end the process by default, so it is ignored before the limit is set, and its
    // handler comes back only after the limit is lifted. Then a write past the limit returns an
    // error to the caller. Only the soft limit is lowered: an unprivileged process may raise that
    // again, but not a hard limit.
    struct rlimit before = {};
    getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit limited = before;
    limited.rlim_cur = bytes;
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    const EvaResult result = eject ? crew.EjectMember(name) : crew.SendOnEva(name);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previous);
    return result;
}
#endif

// A hand-off file that cannot be written whole would hand the crew vessel an earlier record (a
// read-only tree) or part of one (a full disk): nobody leaves, nothing is made, the member
// stays aboard with their own figures, and the earlier record is not taken for theirs.
TEST_F(TransferTest, NobodyLeavesWhenTheHandOffFileCannotBeWrittenWhole) {
    // As long as a real record, 104 bytes, so its length alone would not give it away as someone
    // else's.
    const std::string earlier(104, 'x');
    struct Case {
        const char* name;
        bool eject;
        const char* file;    // the hand-off file of that leaving
        const char* vessel;  // the crew vessel it would have made
        bool partWay;        // the write fails part way (full disk), else it cannot start
    };
    const Case cases[] = {
        {"transfer, read-only", false, "Config/UMmutmpT.cfg", "UMmuTRelay", false},
        {"ejection, read-only", true, "Config/UMmutmp.cfg", "UMmu_Capt-Milo_Corvane", false},
#ifndef _WIN32
        {"transfer, full disk", false, "Config/UMmutmpT.cfg", "UMmuTRelay", true},
        {"ejection, full disk", true, "Config/UMmutmp.cfg", "UMmu_Capt-Milo_Corvane", true},
#endif
    };
    // The cases share one crew, so each of them relies on the one before having left Milo aboard
    // with nothing changed.
    for (const Case& c : cases) {
        ASSERT_TRUE(tree.WriteFile(c.file, earlier)) << c.name;
        EvaResult result = kEvaDone;
        if (c.partWay) {
#ifndef _WIN32
            // Starts from an empty file, so whatever is left afterwards comes from this write. The
            // limit of 50 bytes lets the write begin but stops it short of the record's 104.
            ASSERT_TRUE(tree.WriteFile(c.file, ""));
            result = UnderFileLimit(50, crew, "Milo Corvane", c.eject);
#endif
        } else {
            // The fault covers just this one call. It is switched off before the checks, and the
            // send after the loop needs files to be creatable again.
            sim::SetFault(sim::Fault::RefuseFileCreation, true);
            result = c.eject ? crew.EjectMember("Milo Corvane") : crew.SendOnEva("Milo Corvane");
            sim::SetFault(sim::Fault::RefuseFileCreation, false);
        }
        EXPECT_EQ(result, kEvaHandoffUnwritten) << c.name;
        EXPECT_STREQ(crew.LastDepartureName(), "") << c.name;
        EXPECT_EQ(crew.MemberCount(), 4) << c.name;
        EXPECT_EQ(crew.MemberAge(crew.FindMember("Milo Corvane")), 41) << c.name;
        EXPECT_EQ(Vessel(c.vessel), nullptr) << c.name;
        // Read-only: the earlier file as it was; full disk: no part of a record left.
        if (c.partWay) {
            EXPECT_FALSE(tree.Exists(c.file)) << c.name;
        } else {
            EXPECT_EQ(tree.ReadFile(c.file), earlier) << c.name;
        }
        // In the read-only cases the earlier file is still there while Relay polls, so 0 here
        // shows that Relay does not take it for an arrival.
        EXPECT_EQ(Receive(relayCrew), 0) << c.name;
        EXPECT_EQ(relayCrew.MemberCount(), 0) << c.name;
    }
    // Writable again: the member leaves.
    EXPECT_EQ(crew.SendOnEva("Milo Corvane"), kTransferDone);
}

// The ejection has to come first: the test fixes which mesh name a transfer record holds when an
// ejection has gone before it. Greta gets a vessel of her own although Relay is docked and has
// free seats.
TEST_F(TransferTest, ATransferAfterAnEjectionCarriesItsMeshName) {
    ASSERT_EQ(crew.EjectMember("Greta Lumenora"), 1);  // ejection never transfers
    EXPECT_NE(Vessel("UMmu_Eng-Greta_Lumenora"), nullptr);
    EXPECT_EQ(Vessel("UMmuTRelay"), nullptr);
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    EXPECT_STREQ(TransferFile().mesh, "ummu/ummuTECH");
}

// Two members fill Relay's two seats. A name that is not aboard gets the same -3 as one that is,
// which shows that the seats are checked before the name.
TEST_F(TransferTest, AFullPeerRefusesBeforeTheNameIsLookedUp) {
    ASSERT_EQ(relayCrew.EnrolMember("Ann Lee", 30, 70, 60, "Sci"), 1);
    ASSERT_EQ(relayCrew.EnrolMember("Bo Hart", 30, 70, 60, "Sci"), 1);
    EXPECT_EQ(crew.SendOnEva("Nobody Here"), -3);
    EXPECT_EQ(crew.SendOnEva("Milo Corvane"), -3);
    EXPECT_EQ(crew.MemberCount(), 4);
}

// Two refusals with different codes: -2 for a peer whose airlock is closed, -5 for a peer with no
// crew module, which also reports -1 free seats. The final count of 3 is Base, Relay and Plain, so
// no transfer vessel was made along the way.
TEST_F(TransferTest, APeerWithoutCrewAirlockOrWithItClosed) {
    ASSERT_EQ(relayCrew.SetAirlockBox(0, -1, 1, -1, 1, -1, 1), 1);
    EXPECT_EQ(crew.SendOnEva("Milo Corvane"), -2);
    std::string error;
    ASSERT_TRUE(sim::Undock(base, 0, &error)) << error;
    OBJHANDLE plain = DockedVessel("Plain", 8);
    ASSERT_TRUE(sim::Dock(base, 0, plain, 0, &error)) << error;
    EXPECT_EQ(crew.Link()->PeerFreeSeats(0), -1);
    EXPECT_EQ(crew.SendOnEva("Milo Corvane"), -5);
    EXPECT_EQ(crew.MemberCount(), 4);
    EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
    EXPECT_EQ(sim::Vessels().size(), 3u);
}

// The second airlock point packs its box into two vectors: x 10 to 12, y -1 to 1, z -1 to 1. With
// the first point closed, the vessel is placed in the middle of this box, (10 + 12) / 2 = 11 along
// x and 0 along y and z, while the two free seats are still read from the first point.
TEST_F(TransferTest, TheSeatsComeFromTheFirstAirlockPointAndTheBoxFromTheFirstOpenOne) {
    ASSERT_EQ(relayCrew.SetAirlockBox(0, -1, 1, -1, 1, -1, 1), 1);
    sim::Interface(relay)->CreateAttachment(false, _V(10, 12, -1), _V(1, -1, 1), _V(1, 0, 0),
                                            "UMmu", false);
    EXPECT_EQ(crew.Link()->PeerFreeSeats(0), 2);
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    const VECTOR3 at = Position(Vessel("UMmuTRelay")), relayAt = Position(relay);
    EXPECT_NEAR(at.x - relayAt.x, 11, 1e-9);
    EXPECT_NEAR(at.y - relayAt.y, 0, 1e-9);
    EXPECT_NEAR(at.z - relayAt.z, 0, 1e-9);
}

// Relay is docked, but at Base's side port. Only port 0 leads to a transfer, so the member goes
// out on EVA, with result 1 and not 2.
TEST_F(TransferTest, NothingAtTheTransferPortMeansEva) {
    std::string error;
    ASSERT_TRUE(sim::Undock(base, 0, &error)) << error;
    ASSERT_TRUE(sim::Dock(base, 1, relay, 0, &error)) << error;
    EXPECT_EQ(crew.SendOnEva("Milo Corvane"), 1);
    EXPECT_NE(Vessel("UMmu_Capt-Milo_Corvane"), nullptr);
    EXPECT_EQ(Vessel("UMmuTRelay"), nullptr);
}

// There is one transfer file, so a second send while the first is on its way would overwrite
// Milo's record. It is refused with -7, the file still holds Milo, and the refused send leaves the
// last departure name empty. Once Relay has taken him, the same call succeeds.
TEST_F(TransferTest, ASecondTransferWaitsUntilTheFirstHasArrived) {
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    EXPECT_EQ(crew.SendOnEva("Greta Lumenora"), -7);
    EXPECT_EQ(crew.MemberCount(), 3);
    EXPECT_EQ(crew.FindMember("Greta Lumenora"), 1);
    EXPECT_EQ(Vessel("UMmuTRelay1"), nullptr);
    EXPECT_STREQ(TransferFile().name, "UMmu_Capt-Milo Corvane");
    EXPECT_STREQ(crew.LastDepartureName(), "");

    EXPECT_EQ(Receive(relayCrew), 2);
    EXPECT_EQ(crew.SendOnEva("Greta Lumenora"), 2);
    EXPECT_EQ(Receive(relayCrew), 2);
    EXPECT_GE(relayCrew.FindMember("Milo Corvane"), 0);
    EXPECT_GE(relayCrew.FindMember("Greta Lumenora"), 0);
}

TEST_F(TransferTest, APeerNameATransferVesselCannotCarryIsRefusedBeforeAnythingIsMade) {
    std::string error;
    ASSERT_TRUE(sim::Undock(base, 0, &error)) << error;
    const std::string thirtyFour = "RelayWithANameOfThirtyFourLetters";
    // The literal has 33 letters; the 34 counts the terminating null as well. One more letter is
    // too long, and a blank is refused whatever the length.
    ASSERT_EQ(thirtyFour.size() + 1, 34u);
    struct Case {
        std::string name;
        int32_t expected;
    } cases[] = {{thirtyFour + "s", -8}, {"Relay Two", -8}, {thirtyFour, 2}};
    // The name that is accepted comes last, because that send takes Milo off Base and a later case
    // would have nobody to send.
    int n = 0;
    for (const Case& c : cases) {
        CrewManager peerCrew{};
        OBJHANDLE peer = DockedVessel(c.name, 10 + n++);
        ReadyManager(peerCrew, peer);
        ASSERT_TRUE(sim::Dock(base, 0, peer, 0, &error)) << error;
        const size_t vessels = sim::Vessels().size();
        EXPECT_EQ(crew.SendOnEva("Milo Corvane"), c.expected) << c.name;
        if (c.expected == -8) {
            EXPECT_EQ(sim::Vessels().size(), vessels) << c.name;
            EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg")) << c.name;
            EXPECT_EQ(crew.FindMember("Milo Corvane"), 0) << c.name;
        } else {
            EXPECT_NE(Vessel("UMmuT" + c.name), nullptr);
            EXPECT_EQ(Receive(peerCrew), 2);
        }
        // Frees port 0 for the next peer, which could not dock there otherwise.
        ASSERT_TRUE(sim::Undock(base, 0, &error)) << error;
    }
}

// A second pair: Ferry, with the hangar's crew, docked at port 0 to Haven, two free seats.
class TwoPairTransferTest : public TransferTest {
  protected:
    // The base SetUp runs first because it starts the world in which Ferry and Haven are created.
    // Ferry has one member, Ida, so her weight of 62 is the whole change in mass when she leaves.
    void SetUp() override {
        TransferTest::SetUp();
        ferry = DockedVessel("Ferry", 20);
        ReadyManager(ferryCrew, ferry);
        ASSERT_EQ(ferryCrew.SetSeatLimit(4), 1);
        ASSERT_EQ(ferryCrew.EnrolMember("Ida Brannock", 34, 68, 62, "Capt"), 1);
        haven = DockedVessel("Haven", 25);
        ReadyManager(havenCrew, haven);
        ASSERT_EQ(havenCrew.SetSeatLimit(2), 1);
        std::string error;
        ASSERT_TRUE(sim::Dock(ferry, 0, haven, 0, &error)) << error;
    }

    OBJHANDLE ferry = nullptr, haven = nullptr;
    CrewManager ferryCrew{}, havenCrew{};
};

// The hold is shared by every sender, not kept for each pair, since both pairs would write the
// same file. Ferry's mass is read with Ida aboard: the refused send must leave it as it was, and
// her real departure must lower it by exactly 62.
TEST_F(TwoPairTransferTest, ASecondPairWaitsWhileTheFirstPairsTransferIsOnItsWay) {
    const double ferryMass = sim::EmptyMass(ferry);
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    EXPECT_EQ(ferryCrew.SendOnEva("Ida Brannock"), -7);
    EXPECT_EQ(ferryCrew.FindMember("Ida Brannock"), 0);
    EXPECT_DOUBLE_EQ(sim::EmptyMass(ferry), ferryMass);
    EXPECT_EQ(Vessel("UMmuTHaven"), nullptr);
    EXPECT_STREQ(TransferFile().name, "UMmu_Capt-Milo Corvane");
    EXPECT_STREQ(ferryCrew.LastDepartureName(), "");

    // Haven polls while Milo's file lies there, and must neither take it nor spoil it: Relay still
    // receives him on the next line.
    EXPECT_EQ(Receive(havenCrew), 0) << "Haven has nothing on its way";
    EXPECT_EQ(Receive(relayCrew), 2);
    ASSERT_EQ(ferryCrew.SendOnEva("Ida Brannock"), 2);
    EXPECT_EQ(Receive(havenCrew), 2);
    EXPECT_EQ(relayCrew.FindMember("Milo Corvane"), 0);
    EXPECT_EQ(relayCrew.MemberCount(), 1);
    EXPECT_EQ(havenCrew.FindMember("Ida Brannock"), 0);
    EXPECT_EQ(havenCrew.MemberCount(), 1);
    EXPECT_EQ(crew.FindMember("Milo Corvane"), -1);
    EXPECT_EQ(ferryCrew.MemberCount(), 0);
    EXPECT_DOUBLE_EQ(ferryMass - sim::EmptyMass(ferry), 62);
}

// The hold follows the transfer vessel, not the dock: Base now faces Haven, yet it is refused
// until Relay has taken Milo. Ferry undocks only to free Haven's port 0.
TEST_F(TwoPairTransferTest, AVesselThatDocksElsewhereWaitsForItsFirstTransfer) {
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    std::string error;
    ASSERT_TRUE(sim::Undock(base, 0, &error)) << error;
    ASSERT_TRUE(sim::Undock(ferry, 0, &error)) << error;
    ASSERT_TRUE(sim::Dock(base, 0, haven, 0, &error)) << error;
    EXPECT_EQ(crew.SendOnEva("Greta Lumenora"), -7);
    EXPECT_EQ(crew.MemberCount(), 3);
    EXPECT_EQ(crew.FindMember("Greta Lumenora"), 1);
    EXPECT_STREQ(TransferFile().name, "UMmu_Capt-Milo Corvane");

    EXPECT_EQ(Receive(relayCrew), 2);  // Relay takes its member wherever it is
    EXPECT_EQ(relayCrew.FindMember("Milo Corvane"), 0);
    ASSERT_EQ(crew.SendOnEva("Greta Lumenora"), 2);
    EXPECT_EQ(Receive(havenCrew), 2);
    EXPECT_EQ(havenCrew.FindMember("Greta Lumenora"), 0);
    EXPECT_EQ(relayCrew.FindMember("Greta Lumenora"), -1);
    EXPECT_EQ(crew.MemberCount(), 2);
}

// Runs the save into a memory buffer and returns what was written, line by line, so tests can
// examine a save without a scenario file.
std::vector<std::string> SavedLines(const CrewManager& crew) {
    ScopedLineBuffer out;
    crew.WriteCrewScenarioLines(out.Handle());
    return out.Written();
}

// Returns the first transfer line of the save, or an empty string when there is none. The 13
// characters compared are the key and its blank, so a longer key that merely begins the same way
// does not match.
std::string TransferLineOf(const CrewManager& crew) {
    for (const std::string& line : SavedLines(crew))
        if (line.compare(0, 13, "UMMUTRANSFER ") == 0) return line;
    return "";
}

TEST_F(TwoPairTransferTest, OnlyTheSenderOfATransferStillOnItsWaySavesItsTransferLine) {
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    const std::string line = TransferLineOf(crew);
    // The file's 104 bytes in hexadecimal: "UMmu_Capt-Milo Corvane", then the mesh field, then
    // age 41, pulse 65, resource 100, weight 74, 0, ejected 0, little-endian.
    ASSERT_EQ(line.size(), std::string("UMMUTRANSFER UMmuTRelay ").size() + 208) << line;
    EXPECT_EQ(line.compare(0, 24, "UMMUTRANSFER UMmuTRelay "), 0) << line;
    // 22 characters of name make 44 digits, after the 24 characters of key and vessel name. The
    // two text fields together take 80 bytes, or 160 digits, so the numbers begin at 24 + 160.
    // There 29 is 41, 41 is 65, 64 is 100 and 4a is 74, each with its lowest byte first.
    EXPECT_EQ(line.substr(24, 44), "554d6d755f436170742d4d696c6f20436f7276616e65") << line;
    EXPECT_EQ(line.substr(24 + 160),
              "290000004100000064000000"
              "4a000000"
              "0000000000000000");
    EXPECT_EQ(TransferLineOf(relayCrew), "") << "the receiver saves none";
    EXPECT_EQ(TransferLineOf(ferryCrew), "");

    EXPECT_EQ(Receive(relayCrew), 2);
    EXPECT_EQ(TransferLineOf(crew), "") << "taken aboard: nothing on its way";
    // A later transfer vessel of the same name, sent by another vessel, is not this one's.
    std::string error;
    // Ferry takes Base's place at Relay, so Ida's transfer vessel gets the very name that Milo's
    // had. A sender that recognised its transfer by name alone would now save a line for Base as
    // well.
    ASSERT_TRUE(sim::Undock(ferry, 0, &error)) << error;
    ASSERT_TRUE(sim::Undock(base, 0, &error)) << error;
    ASSERT_TRUE(sim::Dock(ferry, 0, relay, 0, &error)) << error;
    ASSERT_EQ(ferryCrew.SendOnEva("Ida Brannock"), 2);
    EXPECT_EQ(TransferLineOf(crew), "");
    EXPECT_EQ(TransferLineOf(ferryCrew).compare(0, 24, "UMMUTRANSFER UMmuTRelay "), 0);
}

TEST_F(TwoPairTransferTest, ATransferLineWritesTheTransferFileAgainWhenItIsLoaded) {
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    const std::string line = TransferLineOf(crew);
    const std::string file = tree.ReadFile("Config/UMmutmpT.cfg");
    ASSERT_EQ(file.size(), 104u);
    // With the file removed, only the loaded line can bring it back. Milo's transfer vessel is
    // still standing, so once the bytes are restored Relay receives him as usual.
    ASSERT_EQ(HostRemoveFile(CREW_TRANSFER_FILE), 0);

    CrewManager loaded{};
    ReadyManager(loaded, AddVessel("Loaded", 30));
    EXPECT_EQ(loaded.TakeScenarioLine(line.c_str()), 3);
    EXPECT_EQ(tree.ReadFile("Config/UMmutmpT.cfg"), file);
    EXPECT_EQ(Receive(relayCrew), 2);
    EXPECT_EQ(relayCrew.FindMember("Milo Corvane"), 0);
}

TEST_F(TransferTest, TransferLinesThatCannotBeReadAreKeptAsTheyCame) {
    // 208 digits is the right length for 104 bytes, so each line below is wrong in one respect
    // only.
    const std::string digits(208, '0');
    const std::string lines[] = {
        "UMMUTRANSFER UMmuTRelay " + digits.substr(1),          // a digit short
        "UMMUTRANSFER UMmuTRelay " + digits + "0",              // a digit over
        "UMMUTRANSFER UMmuTRelay " + digits.substr(2) + "zz",   // not hexadecimal
        "UMMUTRANSFER UMmuTRelay " + digits.substr(2) + "g2",   // a bad high digit
        "UMMUTRANSFER " + digits,                               // no vessel name
        "UMMUTRANSFERUMmuTRelay " + digits,                     // no blank after the key
        "UMMUTRANSFER " + std::string(48, 'N') + " " + digits,  // a name that cannot be one
    };
    int n = 0;
    for (const std::string& line : lines) {
        // A new manager on its own vessel for each line, so the save at the end can hold nothing
        // but that line. Result 2 marks a line that was kept, against 3 for one that restored a
        // transfer; it must come out again unchanged and create no file.
        CrewManager m{};
        ReadyManager(m, AddVessel("Reader" + std::to_string(n), 40 + n));
        ++n;
        EXPECT_EQ(m.TakeScenarioLine(line.c_str()), 2) << line;
        EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg")) << line;
        EXPECT_EQ(SavedLines(m), std::vector<std::string>{line});
    }
}

class UnreachableTransferTest : public TransferTest {
  protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which writes the module's name into the class
        // configuration and installs its file.
        crewVesselModule = "UNREACHABLE";
        TransferTest::SetUp();
    }
};

TEST_F(UnreachableTransferTest, ATransferVesselThatCannotBeReachedIsRemovedWithItsFile) {
    const double mass = sim::EmptyMass(base);
    EXPECT_EQ(crew.SendOnEva("Milo Corvane"), -6);
    // The fault is cleared before the checks, so that the mass reading and Relay's polls below run
    // without it.
    sim::SetFault(sim::Fault::NoVesselInterface, false);
    // The two events show that the vessel really was made and then deleted, not refused
    // beforehand. After that everything is undone: no file, Milo still at index 0, and Base's mass
    // as it was.
    EXPECT_TRUE(HasEvent("CREATE UMmuTRelay UMmu"));
    EXPECT_TRUE(HasEvent("DELETE UMmuTRelay"));
    EXPECT_EQ(Vessel("UMmuTRelay"), nullptr);
    EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
    EXPECT_EQ(crew.MemberCount(), 4);
    EXPECT_EQ(crew.FindMember("Milo Corvane"), 0);
    EXPECT_DOUBLE_EQ(sim::EmptyMass(base), mass);
    EXPECT_EQ(Receive(relayCrew), 0);
}

// A crew vessel as a transfer vessel stands: the crew plug-in's class, with the data point the
// sending crew module adds.
OBJHANDLE StandingTransferVessel(OBJHANDLE beside, const std::string& name) {
    // Placed 300 m off along x and z, clear of the docked pair. No transfer file is written here,
    // so a test that needs one has to write it itself.
    VESSELSTATUS status{};
    EXPECT_TRUE(sim::StatusAt(beside, _V(300, 0, 300), &status));
    std::string error;
    OBJHANDLE transfer = sim::CreateVessel(name.c_str(), "UMmu", status, &error);
    EXPECT_NE(transfer, nullptr) << error;
    if (transfer)
        sim::Interface(transfer)->CreateAttachment(true, _V(30, 72, 60), _V(0, 0, 0), _V(0, 0, 0),
                                                   "U-Mm", false);
    return transfer;
}

// Collects all transfer lines in the order saved, for the saves where a sender keeps another
// vessel's record besides its own.
std::vector<std::string> TransferLinesOf(const CrewManager& crew) {
    std::vector<std::string> out;
    for (const std::string& line : SavedLines(crew))
        if (line.compare(0, 13, "UMMUTRANSFER ") == 0) out.push_back(line);
    return out;
}

// A transfer vessel addressed to no vessel can never arrive: it is named once and holds up no
// transfer; it stays where it is.
TEST_F(TransferTest, ATransferVesselAddressedToNoVesselHoldsUpNoTransfer) {
    OBJHANDLE nobody = StandingTransferVessel(base, "UMmuTNobody");
    ASSERT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
    // The debug string is cleared so that the text read after the send can only come from that
    // send.
    CopyText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "");
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    EXPECT_STREQ(oapiDebugString(),
                 "transfer vessel UMmuTNobody cannot arrive, no vessel is named Nobody: it holds "
                 "up no other transfer");
    EXPECT_EQ(crew.SendOnEva("Greta Lumenora"), -7) << "Milo's transfer can arrive: it waits";
    EXPECT_EQ(Receive(relayCrew), 2);
    // Cleared again after Relay has received Milo: the string has to stay empty this time,
    // although UMmuTNobody is still standing, because it was reported at the first send.
    CopyText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "");
    ASSERT_EQ(crew.SendOnEva("Greta Lumenora"), 2);
    EXPECT_STREQ(oapiDebugString(), "") << "named once";
    EXPECT_EQ(Receive(relayCrew), 2);
    EXPECT_EQ(relayCrew.MemberCount(), 2);
    EXPECT_EQ(Vessel("UMmuTNobody"), nobody);
}

// A transfer vessel whose transfer file is gone (taken at its first read, or never written)
// holds up no transfer, and never takes the file that a later transfer writes.
TEST_F(TransferTest, ATransferVesselWithoutItsFileHoldsUpNoTransferAndTakesNoOtherFile) {
    CrewManager havenCrew{};
    OBJHANDLE haven = DockedVessel("Haven", 30);
    ReadyManager(havenCrew, haven);
    StandingTransferVessel(base, "UMmuTHaven");
    // Haven polls before any transfer file exists, which uses up its one chance to find one. This
    // has to happen before Milo is sent, or his file would be there at that first read.
    EXPECT_EQ(Receive(havenCrew), -3) << "the file is missing: the user hears it";
    CopyText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "");
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    EXPECT_STREQ(oapiDebugString(),
                 "transfer vessel UMmuTHaven cannot arrive, its transfer file is missing: it "
                 "holds up no other transfer");
    // Haven polls ahead of Relay on purpose: Milo's file is there to be taken, and it must still
    // be whole when Relay's turn comes.
    EXPECT_EQ(Receive(havenCrew), 0) << "Milo's file is not Haven's";
    EXPECT_EQ(havenCrew.MemberCount(), 0);
    EXPECT_EQ(Receive(relayCrew), 2);
    EXPECT_EQ(relayCrew.FindMember("Milo Corvane"), 0);
    EXPECT_NE(Vessel("UMmuTHaven"), nullptr);
}

// The record in the transfer file of a transfer that cannot arrive is kept by the vessel whose
// transfer writes the file next, in its save: nobody vanishes.
TEST_F(TransferTest, TheFileOfATransferToNoVesselIsKeptByTheNextSenderInItsSave) {
    StandingTransferVessel(base, "UMmuTNobody");
    // The record is filled first and then written out as it stands. The name gains the prefix
    // UMmu_ in the file, as the hexadecimal digits checked below show.
    FillTransferHandoff("Sec-Ann Lee", 30, 72, 100, 60);
    ASSERT_TRUE(WriteHandoffFile(CREW_TRANSFER_FILE));
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    const std::vector<std::string> lines = TransferLinesOf(crew);
    ASSERT_EQ(lines.size(), 2u);
    // 57 characters are the key with its blank (13), the vessel name with its blank (12) and 32
    // digits for the 16 characters of UMmu_Sec-Ann Lee. The kept record comes before the sender's
    // own line.
    EXPECT_EQ(lines[0].compare(0, 57, "UMMUTRANSFER UMmuTNobody 554d6d755f5365632d416e6e204c6565"),
              0)
        << lines[0];
    EXPECT_EQ(lines[1].compare(0, 24, "UMMUTRANSFER UMmuTRelay "), 0) << lines[1];
    EXPECT_EQ(Receive(relayCrew), 2);
    EXPECT_EQ(TransferLinesOf(crew), std::vector<std::string>{lines[0]})
        << "Ann Lee's record stays while her transfer vessel stands";
}

// Save, load, save with a transfer on its way: the loaded sender saves it again, and its line
// brings the member over after the file is gone.
TEST_F(TransferTest, ATransferRestoredAtLoadIsSavedAgainAndStillArrives) {
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    const std::vector<std::string> first = TransferLinesOf(crew);
    ASSERT_EQ(first.size(), 1u);
    CrewManager loaded{};
    ReadyManager(loaded, AddVessel("Loaded", 30));
    ASSERT_EQ(loaded.TakeScenarioLine(first[0].c_str()), 3);
    const std::vector<std::string> second = TransferLinesOf(loaded);
    ASSERT_EQ(second, first) << "the second save";
    // The file goes only after the second save has been taken, so the third manager has nothing
    // but the saved line to restore it from.
    ASSERT_EQ(HostRemoveFile(CREW_TRANSFER_FILE), 0);
    CrewManager again{};
    ReadyManager(again, AddVessel("Again", 35));
    ASSERT_EQ(again.TakeScenarioLine(second[0].c_str()), 3);
    EXPECT_EQ(Receive(relayCrew), 2);
    EXPECT_EQ(relayCrew.FindMember("Milo Corvane"), 0);
    EXPECT_EQ(TransferLinesOf(again), std::vector<std::string>{}) << "taken aboard";
}

// A transfer vessel deleted without being taken aboard by a crew module, and a new transfer
// vessel of the same name from another sender: the first sender has nothing to save.
TEST_F(TransferTest, ALaterTransferVesselOfTheSameNameIsNotTheFirstSendersTransfer) {
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 2);
    ASSERT_TRUE(oapiDeleteVessel(Vessel("UMmuTRelay")));
    // The step lets the deletion go through, so that the name is free before Ferry's transfer
    // vessel takes it.
    sim::Step(0.02);
    CrewManager ferryCrew{};
    OBJHANDLE ferry = DockedVessel("Ferry", 40);
    ReadyManager(ferryCrew, ferry);
    ASSERT_EQ(ferryCrew.EnrolMember("Ida Brannock", 34, 68, 62, "Capt"), 1);
    std::string error;
    ASSERT_TRUE(sim::Undock(base, 0, &error)) << error;
    ASSERT_TRUE(sim::Dock(ferry, 0, relay, 0, &error)) << error;
    // This send is not held up although nobody received Milo: with his transfer vessel gone,
    // nothing is on its way any more.
    ASSERT_EQ(ferryCrew.SendOnEva("Ida Brannock"), 2);
    ASSERT_NE(Vessel("UMmuTRelay"), nullptr);
    EXPECT_EQ(TransferLinesOf(crew), std::vector<std::string>{});
    // One line only: Ferry saves Ida's transfer and keeps no record for Milo, whose vessel no
    // longer stands.
    ASSERT_EQ(TransferLinesOf(ferryCrew).size(), 1u);
}

}  // namespace
