// The crew plug-in's table and log, and its walking crew vessel class "UMmu": identity from the
// hand-off file, the "U-Mm" point published only a few metres from where the walker was made,
// transfer vessels, and the identity kept across a scenario save and load.
#include "tests/plugins/crew_plugin_world.h"

namespace {

using CrewVesselTest = CrewPluginWorld;

TEST_F(CrewVesselTest, TheTableIsOneZeroedBlockForTheWholeProcess) {
    ActionAreaTable* table = CrewPluginAccess::Table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CrewPluginAccess::Table(), table);
    EXPECT_EQ(table->registrations, 0);
    EXPECT_EQ(table->triggerVessel, 0u);
    EXPECT_EQ(table->records[0].inUse, 0);
    EXPECT_EQ(table->records[kActionAreaRecords - 1].inUse, 0);

    CrewPluginAccess::Trigger(base, 12);
    EXPECT_EQ(table->triggerVessel, HandleToU32(base));
    EXPECT_EQ(table->triggerId, 12);
    const std::string log = CrewPluginAccess::Log();
    EXPECT_EQ(CountOf(log, "GetActionStructureAdress\n"), 2);
    EXPECT_NE(log.find("CrewPluginTrigger " + std::to_string(HandleToU32(base)) + " 12\n"),
              std::string::npos)
        << log;
}

TEST_F(CrewVesselTest, TheLogKeepsTheNewestLinesWhenFull) {
    CrewPluginAccess::ClearLog();
    EXPECT_EQ(CrewPluginAccess::Log(), "");
    for (int32_t id = 0; id < 2000; ++id) CrewPluginAccess::Trigger(base, id);
    const std::string log = CrewPluginAccess::Log();
    EXPECT_LT(log.size(), 32768u);
    EXPECT_EQ(log.back(), '\n');
    EXPECT_NE(log.find(" 1999\n"), std::string::npos);
    EXPECT_EQ(log.find(" 0\n"), std::string::npos) << "the oldest lines went first";
    EXPECT_EQ(log.compare(0, 18, "CrewPluginTrigger "), 0) << "only whole lines are dropped";
}

// Far more lines than the log holds, so that it lets go of old lines many times over: it holds
// exactly the newest whole lines that fit in 32767 bytes, oldest first.
TEST_F(CrewVesselTest, ALongLogHoldsExactlyTheNewestLinesThatFit) {
    CrewPluginAccess::ClearLog();
    const std::string prefix = "CrewPluginTrigger " + std::to_string(HandleToU32(base)) + " ";
    const int32_t last = 9999;
    for (int32_t id = 0; id <= last; ++id) CrewPluginAccess::Trigger(base, id);
    const std::string log = CrewPluginAccess::Log();
    std::string expected;
    for (int32_t id = last; id >= 0; --id) {
        const std::string line = prefix + std::to_string(id) + "\n";
        if (expected.size() + line.size() > 32767) break;
        expected.insert(0, line);
    }
    EXPECT_EQ(log, expected);
}

TEST_F(CrewVesselTest, ACrewVesselTakesItsIdentityFromTheHandoffFile) {
    ASSERT_TRUE(
        WriteRecord(CREW_HANDOFF_FILE, "UMmu_Capt-Milo Corvane", "ummu/ummup", 41, 65, 74, 1));
    OBJHANDLE walker = AddWalker("UMmu_Capt-Milo_Corvane", _V(10, 0, 0));
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(ParentPointIds(walker), "U-Cr") << "no crew data while at the creation point";
    EXPECT_EQ(sim::EmptyMass(walker), 74.0);
    EXPECT_STREQ(oapiGetVesselInterface(walker)->GetClassName(), "UMmu");

    ASSERT_TRUE(oapiDeleteVessel(walker));
    const std::string token = std::to_string(HandleToU32(walker));
    const std::string log = CrewPluginAccess::Log();
    EXPECT_NE(log.find("clbkSetClassCaps " + token +
                       " \"UMmu_Capt-Milo_Corvane\" record \"UMmu_Capt-Milo Corvane\" mesh "
                       "\"ummu/ummup\" age 41 pulse 65 weight 74 ejected 1\n"),
              std::string::npos)
        << log;
    EXPECT_LT(log.find("ovcInit " + token), log.find("clbkSetClassCaps " + token));
    EXPECT_LT(log.find("clbkPostCreation " + token), log.find("ovcExit " + token));
}

TEST_F(CrewVesselTest, WithoutAHandoffFileACrewVesselGetsAFallbackIdentity) {
    OBJHANDLE walker = AddWalker("Stray", _V(10, 0, 0));
    WalkTo(walker, _V(10, 0, 5));
    VECTOR3 vitals{};
    EXPECT_EQ(ParentPointIds(walker, &vitals), "U-Cr,U-Mm");
    ExpectVector(vitals, 41, 60, 70, "U-Mm position");
    EXPECT_EQ(sim::EmptyMass(walker), 70.0);
    EXPECT_NE(CrewPluginAccess::Log().find("record \"Stray\" mesh \"ummu/ummu\" age 41 pulse 60 "
                                           "weight 70 ejected 0 (no hand-off record)"),
              std::string::npos)
        << CrewPluginAccess::Log();
}

// The walker publishes "U-Mm" once it stands 3 m or more from where it was made, and keeps it.
TEST_F(CrewVesselTest, TheCrewDataPointAppearsThreeMetresFromTheCreationPoint) {
    ASSERT_TRUE(WriteRecord(CREW_HANDOFF_FILE, "UMmu_Eng-Greta Lumenora", "ummu/ummu", 27, 67, 55));
    OBJHANDLE walker = AddWalker("UMmu_Eng-Greta_Lumenora", _V(-97.7, 0.858, -180.7));
    StepFor(1.0);
    EXPECT_EQ(ParentPointIds(walker), "U-Cr");
    WalkTo(walker, _V(-97.7, 0.858, -177.71));  // 2.99 m
    EXPECT_EQ(ParentPointIds(walker), "U-Cr");
    WalkTo(walker, _V(-97.7, 0.858, -177.69));  // 3.01 m
    VECTOR3 vitals{};
    EXPECT_EQ(ParentPointIds(walker, &vitals), "U-Cr,U-Mm");
    ExpectVector(vitals, 27, 67, 55, "U-Mm position");
    WalkTo(walker, _V(-97.7, 0.858, -180.7));  // back where it was made
    EXPECT_EQ(ParentPointIds(walker), "U-Cr,U-Mm") << "the point stays";
}

// A transfer vessel reads the transfer file (leaving it for the receiver) and never adds "U-Mm"
// itself: the sending crew module adds it, and it must stay the last point.
TEST_F(CrewVesselTest, ATransferVesselLeavesTheCrewDataPointToItsSender) {
    ASSERT_TRUE(WriteRecord(CREW_HANDOFF_FILE, "UMmu_Old", "ummu/ummu", 50, 50, 50));
    ASSERT_TRUE(WriteRecord(CREW_TRANSFER_FILE, "UMmu_Doc-Oskar Mendwelle", "", 15, 70, 45));
    OBJHANDLE transfer = AddWalker("UMmuTBase", _V(0, 0, 0));
    EXPECT_EQ(sim::EmptyMass(transfer), 45.0);
    VESSEL* v = oapiGetVesselInterface(transfer);
    v->CreateAttachment(true, _V(15, 70, 45), _V(0, 0, 0), _V(0, 0, 0), "U-Mm", false);
    WalkTo(transfer, _V(0, 0, 10));
    EXPECT_EQ(ParentPointIds(transfer), "U-Cr,U-Mm");
    EXPECT_TRUE(tree.Exists("Config/UMmutmpT.cfg"));
    EXPECT_NE(CrewPluginAccess::Log().find("record \"UMmu_Doc-Oskar Mendwelle\" mesh \"ummu/ummu\" "
                                           "age 15 pulse 70 weight 45"),
              std::string::npos)
        << CrewPluginAccess::Log();
}

// The walkers' own lines as a save writes them (Greta's up to her data-point flag).
const char kMiloLines[] =
    "  UMMU_NAME UMmu_Capt-Milo Corvane\n  UMMU_MESH ummu/ummup\n"
    "  UMMU_VITALS 41 65 74 100 1\n  UMMU_DATAPOINT 1\nEND\n";
const char kGretaLines[] =
    "  UMMU_NAME UMmu_Eng-Greta Lumenora\n  UMMU_MESH ummu/ummu\n"
    "  UMMU_VITALS 27 67 55 100 0\n  UMMU_DATAPOINT ";

TEST_F(CrewVesselTest, AWalkerKeepsItsIdentityAcrossASaveAndALoad) {
    ASSERT_TRUE(
        WriteRecord(CREW_HANDOFF_FILE, "UMmu_Capt-Milo Corvane", "ummu/ummup", 41, 65, 74, 1));
    OBJHANDLE milo = AddWalker("UMmu_Capt-Milo_Corvane", _V(10, 0, 0));
    WalkTo(milo, _V(10, 0, 4));
    ASSERT_TRUE(WriteRecord(CREW_HANDOFF_FILE, "UMmu_Eng-Greta Lumenora", "ummu/ummu", 27, 67, 55));
    AddWalker("UMmu_Eng-Greta_Lumenora", _V(20, 0, 0));
    std::string error;
    ASSERT_TRUE(sim::SaveScenario(tree.Path("walkers.scn").c_str(), &error)) << error;
    const std::string saved = tree.ReadFile("walkers.scn");
    EXPECT_NE(saved.find(kMiloLines), std::string::npos) << saved;
    EXPECT_NE(saved.find(kGretaLines + std::string("0\nEND\n")), std::string::npos) << saved;

    // Another member's record in the hand-off file must not change who the loaded walkers are.
    ASSERT_TRUE(WriteRecord(CREW_HANDOFF_FILE, "UMmu_Someone", "mmu", 90, 90, 90));
    sim::Stop();
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    ASSERT_TRUE(sim::LoadScenario(tree.Path("walkers.scn").c_str(), &error)) << error;
    base = Vessel("Base");
    milo = Vessel("UMmu_Capt-Milo_Corvane");
    OBJHANDLE greta = Vessel("UMmu_Eng-Greta_Lumenora");
    VECTOR3 vitals{};
    EXPECT_EQ(ParentPointIds(milo, &vitals), "U-Cr,U-Mm");
    ExpectVector(vitals, 41, 65, 74, "Milo's U-Mm");
    EXPECT_EQ(sim::EmptyMass(milo), 74.0);
    EXPECT_EQ(sim::EmptyMass(greta), 55.0);
    EXPECT_EQ(ParentPointIds(greta), "U-Cr") << "not yet 3 m from where it was loaded";
    WalkTo(greta, _V(20, 0, 3.01));
    EXPECT_EQ(ParentPointIds(greta, &vitals), "U-Cr,U-Mm");
    ExpectVector(vitals, 27, 67, 55, "Greta's U-Mm");

    ASSERT_TRUE(sim::SaveScenario(tree.Path("again.scn").c_str(), &error)) << error;
    const std::string again = tree.ReadFile("again.scn");
    EXPECT_NE(again.find(kMiloLines), std::string::npos) << again;
    EXPECT_NE(again.find(kGretaLines + std::string("1\nEND\n")), std::string::npos) << again;
}

// A scenario's name longer than the field is cut where it fits; a cut that ends in a blank
// drops it, so that the name saves as it reads back (the blank would go at the next load).
TEST_F(CrewVesselTest, ANameCutAtABlankSavesAsItReadsBack) {
    const std::string fits(38, 'a');  // 38 letters, a blank, then more than the 40 bytes hold
    const std::string scenario =
        "BEGIN_SHIPS\nWalker:UMmu\n  STATUS Landed Earth\n  POS -80.6700000 28.5200000\n"
        "  UMMU_NAME " +
        fits + " and the rest\n  UMMU_MESH " + fits + "  mesh\nEND\nEND_SHIPS\n";
    std::string error;
    sim::Stop();
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    ASSERT_TRUE(LoadScenarioText(scenario, &error)) << error;
    ASSERT_TRUE(sim::SaveScenario(tree.Path("first.scn").c_str(), &error)) << error;
    const std::string first = tree.ReadFile("first.scn");
    EXPECT_NE(first.find("  UMMU_NAME " + fits + "\n"), std::string::npos) << first;
    EXPECT_NE(first.find("  UMMU_MESH " + fits + "\n"), std::string::npos) << first;

    sim::Stop();
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    ASSERT_TRUE(sim::LoadScenario(tree.Path("first.scn").c_str(), &error)) << error;
    ASSERT_TRUE(sim::SaveScenario(tree.Path("second.scn").c_str(), &error)) << error;
    EXPECT_EQ(tree.ReadFile("second.scn"), first);
}

}  // namespace
