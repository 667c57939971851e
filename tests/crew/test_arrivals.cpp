// Crew coming aboard: walk-ins through the airlock box, transfer vessels addressed to this
// vessel, the scan's timing and what it refuses, and a vessel that cannot take the member.
#include <string>
#include <vector>

#include "crew/crew_vessel_name.h"
#include "crew/eva_handoff.h"
#include "host/host_files.h"
#include "tests/crew/crew_world.h"
#include "tests/crew/walker_steps.h"

namespace {

// A class whose name starts like the crew plug-in's but has no module: the test gives its
// vessels the points for parents it wants.
constexpr char kProbeClass[] = "UMmuProbe";

class ArrivalTest : public CrewWorld {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.ClassConfig("UMmu", "UMmu"));
        ASSERT_TRUE(tree.ClassConfig(kProbeClass, ""));
        StartCrewWorld();
        base = AddVessel("Base");
        HangarSetUp(crew, base);
        ASSERT_EQ(crew.DismissMember("Ruben Jr Corvane"), 1);  // one seat free
        crew.Link()->scanTimer = 0;
    }

    // A crew-like vessel at `local` in the base's frame with points for parents of these ids,
    // the vitals (age, pulse, weight) in every point's position.
    OBJHANDLE Probe(const std::string& name, const VECTOR3& local,
                    std::initializer_list<const char*> ids = {"U-Cr", "U-Mm"},
                    const VECTOR3& vitals = _V(33, 71, 80.9), const char* className = kProbeClass) {
        // The status is taken from the base's frame, so the same local position means the same
        // place relative to the airlock box. Status 0 then puts the probe in free flight instead
        // of landed.
        VESSELSTATUS status{};
        EXPECT_TRUE(sim::StatusAt(base, local, &status));
        status.status = 0;
        std::string error;
        OBJHANDLE probe = sim::CreateVessel(name.c_str(), className, status, &error);
        EXPECT_NE(probe, nullptr) << error;
        const VECTOR3 none = _V(0, 0, 0);
        // The points are created in the order given, and that order matters: the scan looks at
        // which one comes last. The vitals travel as a position, with age in x, pulse in y and
        // weight in z.
        for (const char* id : ids)
            sim::Interface(probe)->CreateAttachment(true, vitals, none, none, id, false);
        return probe;
    }

    // Steps of 0.3 s until the poll reports something, at most `steps` times.
    int32_t PollUntilArrival(int steps = 4) {
        // A step of 0.3 s exceeds the quarter second the timer must pass, so each step allows a
        // scan while the airlock is open. The first answer other than 0 is returned: 1 for a
        // walk-in, 2 for a transfer, 3 for a full vessel, 4 for a transfer without a usable file.
        for (int i = 0; i < steps; ++i) {
            sim::Step(0.3);
            const int32_t r = crew.PollArrivals();
            if (r != 0) return r;
        }
        return 0;
    }

    OBJHANDLE base = nullptr;
    CrewManager crew{};
};

// This is the middle of the box from -99 to -97, -10 to 10 and -183 to -179. The other point lies
// well outside it, where a walker is ignored but a transfer vessel is still taken.
const VECTOR3 kInAirlock = _V(-98, 0, -181);
const VECTOR3 kFarAway = _V(300, 0, 300);

TEST_F(ArrivalTest, AMemberOnEvaWalksBackInThroughTheAirlock) {
    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 1);
    OBJHANDLE walker = Vessel("UMmu_Capt-Milo_Corvane");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(PollUntilArrival(), 0);  // no crew-data point before it has moved
    // With the focus on the walker, its removal would leave the user without a vessel, so the
    // arrival must hand the focus to the base.
    sim::SetFocus(walker);
    StepOutAndBackTo(walker, base, kInAirlock);
    // The mass is read while Milo is outside, so the difference after his return is his weight of
    // 74 alone.
    const double mass = sim::EmptyMass(base);
    EXPECT_EQ(PollUntilArrival(), 1);
    EXPECT_EQ(Vessel("UMmu_Capt-Milo_Corvane"), nullptr);
    EXPECT_EQ(sim::Focus(), base);
    EXPECT_STREQ(crew.LastArrivalName(), "Milo Corvane");
    const int32_t slot = crew.FindMember("Milo Corvane");
    // Three members were aboard and Milo went out, which leaves two in slots 0 and 1, so he comes
    // back into slot 2.
    ASSERT_EQ(slot, 2);
    EXPECT_STREQ(crew.MemberRole(slot), "Capt");
    EXPECT_EQ(crew.MemberAge(slot), 41);
    EXPECT_EQ(crew.roster[slot].pulse, 65);
    EXPECT_DOUBLE_EQ(sim::EmptyMass(base) - mass, 74);
}

TEST_F(ArrivalTest, ATransferVesselIsTakenAnywhereAndLeavesTheFocusWhereItWas) {
    FillTransferHandoff("Sec-Ann Lee", 30, 72, 100, 60);
    ASSERT_TRUE(WriteHandoffFile(CREW_TRANSFER_FILE));
    OBJHANDLE other = AddVessel("Other", 5);
    // The prefix "UMmuT" followed by "Base" addresses the vessel to the base. The probe's own
    // vitals are 33, 71 and 80.9; finding 30, 72 and 60 in the roster proves that a transfer's
    // data come from the file.
    Probe("UMmuTBase", kFarAway);
    sim::SetFocus(other);
    EXPECT_EQ(PollUntilArrival(), 2);
    EXPECT_EQ(Vessel("UMmuTBase"), nullptr);
    EXPECT_EQ(sim::Focus(), other);
    // The file is used up by the arrival. Left behind, it could be read again for the next
    // transfer vessel.
    EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
    const int32_t slot = crew.FindMember("Ann Lee");
    ASSERT_GE(slot, 0);
    EXPECT_STREQ(crew.MemberRole(slot), "Sec");
    EXPECT_EQ(crew.MemberAge(slot), 30);
    EXPECT_EQ(crew.roster[slot].pulse, 72);
    EXPECT_EQ(crew.roster[slot].weight, 60);
}

TEST_F(ArrivalTest, AFullVesselLeavesTheCrewVesselAndTheTransferFileAloneAndSaysSoOnce) {
    ASSERT_EQ(crew.EnrolMember("Ruben Jr Corvane", 15, 70, 45, nullptr), 1);  // all seats taken
    Probe("UMmu_Pax", kInAirlock);
    FillTransferHandoff("Sec-Ann Lee", 30, 72, 100, 60);
    ASSERT_TRUE(WriteHandoffFile(CREW_TRANSFER_FILE));
    Probe("UMmuTBase", kFarAway);
    EXPECT_EQ(PollUntilArrival(8), -2) << "nobody came aboard: no seat";
    EXPECT_STREQ(crew.LastRefusedName(), "UMmu_Pax");
    EXPECT_EQ(PollUntilArrival(8), 0) << "the same waiting crew vessel is told of once";
    EXPECT_NE(Vessel("UMmu_Pax"), nullptr);
    EXPECT_NE(Vessel("UMmuTBase"), nullptr);
    EXPECT_TRUE(tree.Exists("Config/UMmutmpT.cfg"));
    EXPECT_EQ(crew.MemberCount(), 4);
    EXPECT_STREQ(crew.LastArrivalName(), "");

    // Once a seat is free the waiting walker comes in; the transfer waits for the next seat,
    // and its file with it.
    ASSERT_EQ(crew.DismissMember("Greta Lumenora"), 1);
    EXPECT_EQ(PollUntilArrival(), 1);
    EXPECT_EQ(Vessel("UMmu_Pax"), nullptr);
    EXPECT_EQ(PollUntilArrival(), -2);
    EXPECT_STREQ(crew.LastRefusedName(), "UMmuTBase");
    EXPECT_NE(Vessel("UMmuTBase"), nullptr);
    EXPECT_TRUE(tree.Exists("Config/UMmutmpT.cfg"));
    EXPECT_STREQ(tree.ReadFile("Config/UMmutmpT.cfg").c_str(), "UMmu_Sec-Ann Lee");
}

TEST_F(ArrivalTest, ACrewVesselThatWalksOutAndBackInIsToldOfAgain) {
    ASSERT_EQ(crew.EnrolMember("Ruben Jr Corvane", 15, 70, 45, nullptr), 1);
    OBJHANDLE pax = Probe("UMmu_Pax", kInAirlock);
    EXPECT_EQ(PollUntilArrival(), -2);
    sim::PlaceVessel(pax, base, kFarAway);
    EXPECT_EQ(PollUntilArrival(), 0);
    sim::PlaceVessel(pax, base, kInAirlock);
    EXPECT_EQ(PollUntilArrival(), -2);
}

TEST_F(ArrivalTest, TheScanWaitsUntilItsTimerPassesAQuarterSecond) {
    Probe("UMmu_Pax", kInAirlock);
    sim::Step(0.125);
    EXPECT_EQ(crew.PollArrivals(), 0);
    sim::Step(0.125);
    EXPECT_EQ(crew.PollArrivals(), 0);  // exactly 0.25: no scan yet
    EXPECT_DOUBLE_EQ(crew.Link()->scanTimer, 0.25);
    sim::Step(0.125);
    EXPECT_EQ(crew.PollArrivals(), 1);
    EXPECT_EQ(crew.Link()->scanTimer, 0);
}

TEST_F(ArrivalTest, NothingAdvancesWhileTheAirlockIsClosedOrTheManagerIsNotReady) {
    Probe("UMmu_Pax", kInAirlock);
    ASSERT_EQ(crew.SetAirlockBox(0, -99, -97, -10, 10, -183, -179), 1);
    crew.Link()->scanTimer = 0;
    sim::Step(0.3);
    EXPECT_EQ(crew.PollArrivals(), 0);
    EXPECT_EQ(crew.Link()->scanTimer, 0);
    CrewManager fresh{};
    EXPECT_EQ(fresh.PollArrivals(), -1);
    EXPECT_NE(Vessel("UMmu_Pax"), nullptr);
}

TEST_F(ArrivalTest, OnlyWhatLiesStrictlyInsideTheBoxComesIn) {
    // Each of the six faces is tried once with a point lying exactly on it, which is refused.
    // Three of them are tried again 0.001 inside, such as -97.001 against -97, and taken.
    struct Case {
        VECTOR3 local;
        int32_t expected;
    } cases[] = {
        {_V(-97, 0, -181), 0},     {_V(-97.001, 0, -181), 1}, {_V(-98, 10, -181), 0},
        {_V(-98, 9.999, -181), 1}, {_V(-98, 0, -183), 0},     {_V(-98, 0, -182.999), 1},
        {_V(-99, 0, -181), 0},     {_V(-98, -10, -181), 0},   {_V(-98, 0, -179), 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets a fresh name, so nothing the manager remembers about an earlier vessel
        // can affect the next answer.
        const std::string name = "UMmu_Pax" + std::to_string(n++);
        OBJHANDLE probe = Probe(name, c.local);
        EXPECT_EQ(PollUntilArrival(1), c.expected) << name;
        // A refused probe must go before the next case, or two vessels would be near the box. The
        // name is looked up first because the handle of a vessel taken aboard is no longer valid.
        if (Vessel(name)) oapiDeleteVessel(probe);
        if (c.expected == 1) {
            // Skipping the five characters of "UMmu_" gives the enrolled name, for example "Pax1"
            // from "UMmu_Pax1". Dismissing the member frees the seat for the next case.
            ASSERT_EQ(crew.DismissMember(name.c_str() + 5), 1);
        }
    }
}

TEST_F(ArrivalTest, OnlyVesselsWithTheCrewDataPointLastAreTaken) {
    // "U-Mm" must come last and must not be the only point. The second row holds both ids in the
    // wrong order and is refused; the fourth shows that an extra one at the front does no harm.
    struct Case {
        std::initializer_list<const char*> ids;
        int32_t expected;
    } cases[] = {
        {{"U-Mm"}, 0},
        {{"U-Mm", "U-Cr"}, 0},
        {{"U-Cr", "U-Mm"}, 1},
        {{"U-Mm", "U-Cr", "U-Mm"}, 1},
    };
    for (const Case& c : cases) {
        Probe("UMmu_Pax", kInAirlock, c.ids);
        EXPECT_EQ(PollUntilArrival(1), c.expected) << c.ids.size() << " points";
        if (OBJHANDLE left = Vessel("UMmu_Pax")) oapiDeleteVessel(left);
        // In the refused cases nobody was enrolled, so the result of this call is deliberately not
        // checked.
        crew.DismissMember("Pax");
    }
}

// The class name begins with the four letters "UMmu" as written, whatever follows: a shorter
// name, another letter case or another letter among the four is no crew vessel.
TEST_F(ArrivalTest, OnlyAClassNameBeginningWithTheFourLettersAsWrittenIsCrew) {
    struct Case {
        const char* className;
        int32_t expected;
    } cases[] = {
        {"U", 0},    {"UM", 0},   {"UMm", 0},      {"UMmuX", 1}, {"UMmu_Other", 1},
        {"umMU", 0}, {"UMmU", 0}, {"UMMu", 0},     {"UMmx", 0},  {"XMmu", 0},
        {"UXmu", 0}, {"UMxu", 0}, {"UMmuUMmu", 1},
    };
    for (const Case& c : cases) {
        // A vessel can be created just for a class that has a configuration file, so one is
        // written for each name tried.
        ASSERT_TRUE(tree.ClassConfig(c.className, "")) << c.className;
        Probe("UMmu_Pax", kInAirlock, {"U-Cr", "U-Mm"}, _V(33, 71, 80.9), c.className);
        EXPECT_EQ(PollUntilArrival(1), c.expected) << c.className;
        // Both sides are truth values: the vessel must be gone exactly when the arrival was
        // expected.
        EXPECT_EQ(Vessel("UMmu_Pax") == nullptr, c.expected == 1) << c.className;
        if (OBJHANDLE left = Vessel("UMmu_Pax")) oapiDeleteVessel(left);
        crew.DismissMember("Pax");
    }
}

TEST_F(ArrivalTest, RoleAndNameComeFromTheVesselNameAndTheVitalsFromTheDataPoint) {
    // The first hyphen ends the role; later hyphens and the underscores become spaces. Without a
    // hyphen the role is empty. The last name is cut at 25 characters, which leaves its trailing
    // space in place.
    struct Case {
        const char* vessel;
        const char* name;
        const char* role;
    } cases[] = {
        {"UMmu_Capt-Milo_Corvane1", "Milo Corvane1", "Capt"},
        {"UMmu_Ruben_Jr_Corvane", "Ruben Jr Corvane", ""},
        {"UMmu_Sec-Ann-Marie_Lee", "Ann Marie Lee", "Sec"},
        {"UMmu_Pax_With_A_Name_Much_Too_Long_To_Keep", "Pax With A Name Much Too ", ""},
    };
    for (const Case& c : cases) {
        Probe(c.vessel, kInAirlock);
        ASSERT_EQ(PollUntilArrival(1), 1) << c.vessel;
        const int32_t slot = crew.FindMember(c.name);
        // Three members hold slots 0 to 2, and each case dismisses its arrival again, so every
        // newcomer lands in slot 3.
        ASSERT_EQ(slot, 3) << c.vessel;
        EXPECT_STREQ(crew.MemberRole(slot), c.role) << c.vessel;
        EXPECT_EQ(crew.MemberAge(slot), 33);
        EXPECT_EQ(crew.roster[slot].pulse, 71);
        // The weight of 80.9 is cut to a whole number, not rounded to 81.
        EXPECT_EQ(crew.roster[slot].weight, 80);
        ASSERT_EQ(crew.DismissMember(c.name), 1);
    }
}

TEST_F(ArrivalTest, TransferVesselsForOtherVesselsHoldUpNoScan) {
    // Earlier in the list than the walker: "UMmuTBase1" and "UMmuTbase" are not addressed to
    // "Base", nor is "UMmuTOther".
    FillTransferHandoff("Sec-Ann Lee", 30, 72, 100, 60);
    ASSERT_TRUE(WriteHandoffFile(CREW_TRANSFER_FILE));
    // The names miss "UMmuTBase" by another target, an extra character, a different case and a
    // missing letter. A scan that stopped at the first transfer vessel would never reach the
    // walker created after them.
    for (const char* name : {"UMmuTOther", "UMmuTBase1", "UMmuTbase", "UMmuTBas"})
        Probe(name, kFarAway);
    Probe("UMmu_Pax", kInAirlock);
    EXPECT_EQ(PollUntilArrival(), 1);
    EXPECT_EQ(Vessel("UMmu_Pax"), nullptr);
    for (const char* name : {"UMmuTOther", "UMmuTBase1", "UMmuTbase", "UMmuTBas"})
        EXPECT_NE(Vessel(name), nullptr) << name;
    EXPECT_EQ(PollUntilArrival(), 0);
    EXPECT_TRUE(tree.Exists("Config/UMmutmpT.cfg")) << "another vessel's transfer file stays";
    EXPECT_LT(crew.FindMember("Ann Lee"), 0);
}

TEST_F(ArrivalTest, ATransferWhoseFileIsMissingOrShortEnrolsNobodyAndWaits) {
    const std::string whole(104, '\0');
    for (const std::string& file :
         {std::string("missing"), std::string("short"), std::string("empty")}) {
        // What an earlier arrival left in the module-wide record must not come aboard.
        FillTransferHandoff("Sec-Ann Lee", 30, 72, 100, 60);
        ASSERT_TRUE(WriteHandoffFile(CREW_TRANSFER_FILE));
        bool prepared = true;
        if (file == "missing") prepared = HostRemoveFile(CREW_TRANSFER_FILE) == 0;
        if (file == "short") prepared = tree.WriteFile("Config/UMmutmpT.cfg", whole.substr(0, 103));
        if (file == "empty") prepared = tree.WriteFile("Config/UMmutmpT.cfg", "");
        ASSERT_TRUE(prepared) << file;
        OBJHANDLE transfer = Probe("UMmuTBase", kFarAway);
        const double mass = sim::EmptyMass(base);
        EXPECT_EQ(PollUntilArrival(), -3) << file;
        EXPECT_STREQ(crew.LastRefusedName(), "UMmuTBase") << file;
        EXPECT_EQ(PollUntilArrival(), 0) << file << ": told once";
        EXPECT_EQ(Vessel("UMmuTBase"), transfer) << file << ": the member stays in it";
        EXPECT_EQ(crew.MemberCount(), 3) << file;
        EXPECT_LT(crew.FindMember("Ann Lee"), 0) << file;
        EXPECT_DOUBLE_EQ(sim::EmptyMass(base), mass) << file;
        EXPECT_STREQ(crew.LastArrivalName(), "") << file;
        oapiDeleteVessel(transfer);
        sim::Step(0.01);
    }
}

TEST_F(ArrivalTest, ATransferWaitingAtAFullVesselKeepsItsFileUntilASeatIsFree) {
    ASSERT_EQ(crew.EnrolMember("Ruben Jr Corvane", 15, 70, 45, nullptr), 1);  // all seats taken
    FillTransferHandoff("Sec-Ann Lee", 30, 72, 100, 60);
    ASSERT_TRUE(WriteHandoffFile(CREW_TRANSFER_FILE));
    Probe("UMmuTBase", kFarAway);
    for (int i = 0; i < 8; ++i) {
        sim::Step(0.3);
        const int32_t r = crew.PollArrivals();
        EXPECT_TRUE(r == 0 || r == -2) << r << " while full, step " << i;
    }
    EXPECT_NE(Vessel("UMmuTBase"), nullptr);
    EXPECT_TRUE(tree.Exists("Config/UMmutmpT.cfg"));
    EXPECT_EQ(crew.FindMember("Ann Lee"), -1);
    EXPECT_EQ(crew.MemberCount(), 4);

    ASSERT_EQ(crew.DismissMember("Greta Lumenora"), 1);
    EXPECT_EQ(PollUntilArrival(), 2);
    EXPECT_EQ(Vessel("UMmuTBase"), nullptr);
    EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
    const int32_t slot = crew.FindMember("Ann Lee");
    ASSERT_EQ(slot, 3);
    EXPECT_EQ(crew.MemberAge(slot), 30);
    EXPECT_EQ(crew.roster[slot].weight, 60);
}

TEST_F(ArrivalTest, ATransferVesselIsForTheVesselItsWholeNameNames) {
    FillTransferHandoff("Sec-Ann Lee", 30, 72, 100, 60);
    ASSERT_TRUE(WriteHandoffFile(CREW_TRANSFER_FILE));
    // Here no walker is present, and each near miss stands alone. A comparison by prefix would
    // accept "UMmuTBase1" and "UMmuTBase_", and one that ignores case would accept "UMmuTbase".
    for (const char* name : {"UMmuTBase1", "UMmuTBas", "UMmuTbase", "UMmuTBase_"}) {
        OBJHANDLE probe = Probe(name, kFarAway);
        EXPECT_EQ(PollUntilArrival(3), 0) << name;
        EXPECT_NE(Vessel(name), nullptr) << name;
        EXPECT_TRUE(tree.Exists("Config/UMmutmpT.cfg")) << name;
        EXPECT_EQ(crew.MemberCount(), 3) << name;
        oapiDeleteVessel(probe);
        sim::Step(0.02);
    }
}

TEST_F(ArrivalTest, ANameAfterTheRoleKeepsTwentyFiveCharacters) {
    // The name has 26 letters, so just the "z" is lost. The role and its hyphen do not count
    // towards the 25.
    Probe("UMmu_Sec-Abcdefghijklmnopqrstuvwxyz", kInAirlock);
    ASSERT_EQ(PollUntilArrival(1), 1);
    EXPECT_STREQ(crew.LastArrivalName(), "Abcdefghijklmnopqrstuvwxy");
    const int32_t slot = crew.FindMember("Abcdefghijklmnopqrstuvwxy");
    ASSERT_EQ(slot, 3);
    EXPECT_STREQ(crew.MemberRole(slot), "Sec");
}

TEST_F(ArrivalTest, ShortStepsWhileTheAirlockIsClosedBringTheScanNoCloser) {
    Probe("UMmu_Pax", kInAirlock);
    ASSERT_EQ(crew.SetAirlockBox(0, -99, -97, -10, 10, -183, -179), 1);
    for (int i = 0; i < 5; ++i) {
        sim::Step(0.1);
        EXPECT_EQ(crew.PollArrivals(), 0);
        EXPECT_EQ(crew.Link()->scanTimer, 0) << "closed step " << i;
    }
    ASSERT_EQ(crew.SetAirlockBox(1, -99, -97, -10, 10, -183, -179), 1);
    // Open again: 0.1, 0.2, then past 0.25 on the third step.
    for (int i = 0; i < 2; ++i) {
        sim::Step(0.1);
        EXPECT_EQ(crew.PollArrivals(), 0) << "open step " << i;
    }
    sim::Step(0.1);
    EXPECT_EQ(crew.PollArrivals(), 1);
}

TEST_F(ArrivalTest, AReleasedLinkRecordScansNothing) {
    Probe("UMmu_Pax", kInAirlock);
    crew.Detach();
    EXPECT_EQ(PollUntilArrival(), -1) << "the manager holds no record: not ready";
    EXPECT_NE(Vessel("UMmu_Pax"), nullptr);
}

// Three hundred EVA and walk-in cycles: every one comes back in. What a vessel took aboard is
// forgotten at its next poll, so the notes never fill up.
TEST_F(ArrivalTest, ThreeHundredEvaAndWalkInCyclesAllComeBackIn) {
    for (int cycle = 0; cycle < 300; ++cycle) {
        ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 1) << "cycle " << cycle;
        OBJHANDLE walker = Vessel("UMmu_Capt-Milo_Corvane");
        ASSERT_NE(walker, nullptr) << "cycle " << cycle;
        StepOutAndBackTo(walker, base, kInAirlock);
        crew.Link()->scanTimer = 1;
        ASSERT_EQ(crew.PollArrivals(), 1) << "cycle " << cycle;
        sim::Step(0.02);  // the host deletes the crew vessel at the step's end
        ASSERT_EQ(Vessel("UMmu_Capt-Milo_Corvane"), nullptr) << "cycle " << cycle;
    }
    EXPECT_EQ(crew.MemberCount(), 3);
    EXPECT_GE(crew.FindMember("Milo Corvane"), 0);
}

// A member waiting at a full vessel is told once; when another takes the seat that came free,
// the one still waiting is told again.
TEST_F(ArrivalTest, AMemberStillWaitingAfterAnotherTookTheFreedSeatIsToldAgain) {
    ASSERT_EQ(crew.EnrolMember("Ruben Jr Corvane", 15, 70, 45, nullptr), 1);  // all seats taken
    OBJHANDLE second = Probe("UMmu_Second", kFarAway);  // before the first in the vessel list
    Probe("UMmu_First", kInAirlock);
    EXPECT_EQ(PollUntilArrival(), -2);
    EXPECT_STREQ(crew.LastRefusedName(), "UMmu_First");
    EXPECT_EQ(PollUntilArrival(), 0) << "told once";

    ASSERT_EQ(crew.DismissMember("Greta Lumenora"), 1);
    ASSERT_TRUE(sim::PlaceVessel(second, base, kInAirlock));
    EXPECT_EQ(PollUntilArrival(), 1);
    EXPECT_STREQ(crew.LastArrivalName(), "Second");
    EXPECT_EQ(PollUntilArrival(), -2) << "the first still waits: told again";
    EXPECT_STREQ(crew.LastRefusedName(), "UMmu_First");
}

// A seat that comes free and is filled again between two scans (a member sent out, another
// enrolled through the dialog) leaves the vessel full as before: the one waiting is told again.
TEST_F(ArrivalTest, AMemberStillWaitingAfterASeatCameFreeAndWasFilledIsToldAgain) {
    ASSERT_EQ(crew.EnrolMember("Ruben Jr Corvane", 15, 70, 45, nullptr), 1);  // all seats taken
    Probe("UMmu_First", kInAirlock);
    EXPECT_EQ(PollUntilArrival(), -2);
    EXPECT_EQ(PollUntilArrival(), 0) << "told once";

    ASSERT_EQ(crew.DismissMember("Greta Lumenora"), 1);
    ASSERT_EQ(crew.EnrolMember("Nia Aa", 30, 70, 60, "Capt"), 1);
    EXPECT_EQ(PollUntilArrival(), -2) << "the seat changed hands: told again";
    EXPECT_STREQ(crew.LastRefusedName(), "UMmu_First");
    EXPECT_EQ(PollUntilArrival(), 0) << "and then once more only when the seats change";
}

// Vessels that take a member aboard and go before their next poll leave nothing behind: with
// their records held by others since, a vessel still takes its members aboard.
TEST_F(ArrivalTest, VesselsThatGoRightAfterTakingSomeoneAboardLeaveNoNotesBehind) {
    constexpr int kGone = 256;
    std::vector<CrewManager> gone(kGone);
    std::vector<OBJHANDLE> vessels;
    for (int i = 0; i < kGone; ++i) {
        const OBJHANDLE v = AddVessel("Gone" + std::to_string(i), 10 + 2 * i);
        vessels.push_back(v);
        ReadyManager(gone[i], v);
        VESSELSTATUS status{};
        ASSERT_TRUE(sim::StatusAt(v, _V(0, 0, 0), &status));
        status.status = 0;
        std::string error;
        const OBJHANDLE walker = sim::CreateVessel(("UMmu_Pax" + std::to_string(i)).c_str(),
                                                   kProbeClass, status, &error);
        ASSERT_NE(walker, nullptr) << error;
        for (const char* id : {"U-Cr", "U-Mm"})
            sim::Interface(walker)->CreateAttachment(true, _V(33, 71, 80), _V(0, 0, 0), _V(0, 0, 0),
                                                     id, false);
    }
    for (int i = 0; i < kGone; ++i) {
        gone[i].Link()->scanTimer = 1;
        ASSERT_EQ(gone[i].PollArrivals(), 1) << "vessel " << i;
        gone[i].Detach();
        ASSERT_TRUE(oapiDeleteVessel(vessels[i]));
    }
    sim::Step(0.02);
    // Their records go to others, which never poll.
    for (int i = 0; i < kGone; ++i) ASSERT_GE(HoldLinkRecord(NextLinkIndex()).index, 0);

    ASSERT_EQ(crew.SendOnEva("Milo Corvane"), 1);
    StepOutAndBackTo(Vessel("UMmu_Capt-Milo_Corvane"), base, kInAirlock);
    crew.Link()->scanTimer = 1;
    EXPECT_EQ(crew.PollArrivals(), 1);
}

}  // namespace

// Closing the airlock ends the wait as the vessel saw it: whoever still stands there when it
// opens again is told of anew.
TEST_F(ArrivalTest, AMemberStillWaitingWhenTheAirlockOpensAgainIsToldAgain) {
    ASSERT_EQ(crew.EnrolMember("Ruben Jr Corvane", 15, 70, 45, nullptr), 1);  // all seats taken
    Probe("UMmu_First", kInAirlock);
    EXPECT_EQ(PollUntilArrival(), -2);
    ASSERT_EQ(crew.SetAirlockBox(0, -99, -97, -10, 10, -183, -179), 1);
    EXPECT_EQ(PollUntilArrival(), 0) << "no scan through a closed airlock";
    ASSERT_EQ(crew.SetAirlockBox(1, -99, -97, -10, 10, -183, -179), 1);
    EXPECT_EQ(PollUntilArrival(), -2) << "open again: told again";
    EXPECT_STREQ(crew.LastRefusedName(), "UMmu_First");
    ASSERT_EQ(crew.SetAirlockBox(1, -99, -97, -10, 10, -183, -179), 1);
    EXPECT_EQ(PollUntilArrival(), 0) << "the box set again as it was: nothing new";
}
