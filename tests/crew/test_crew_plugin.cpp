// The stand-in crew plug-in: its shared table, its trigger entry, its log and the walking
// crew vessel class "UMmu" that takes its identity from the hand-off file.
#include <string>

#include "crew/eva_handoff.h"
#include "tests/crew/crew_world.h"

namespace {

// SetUp writes the class configuration before the world starts, so tests can create vessels of the
// crew class. A failed assertion there ends the test before its body runs.
class CrewPluginTest : public CrewWorld {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.ClassConfig(CREW_VESSEL_CLASS, "UMmu"));
        StartCrewWorld();
    }

    // The crew vessel's points for parents: ids in order and the last one's position.
    static std::string ParentPointIds(OBJHANDLE vessel, VECTOR3* lastPosition) {
        VESSEL* v = oapiGetVesselInterface(vessel);
        std::string ids;
        // The argument true selects the attachment points that face a parent. The position is
        // overwritten on each turn, so the caller gets the last point's; with no points it stays
        // as passed in and the text is empty.
        for (DWORD i = 0; i < v->AttachmentCount(true); ++i) {
            ATTACHMENTHANDLE point = v->GetAttachmentHandle(true, i);
            ids += (i ? "," : "") + std::string(v->GetAttachmentId(point));
            VECTOR3 dir, rot;
            v->GetAttachmentParams(point, *lastPosition, dir, rot);
        }
        return ids;
    }
};

TEST_F(CrewPluginTest, TheTableIsOneZeroedBlockForTheWholeProcess) {
    ActionAreaTable* table = CrewPluginAccess::Table();
    ASSERT_NE(table, nullptr);
    // This second call must give the same address. Together with the call above it makes the two
    // log lines counted below, so another Table() call before the log is read would break that
    // count.
    EXPECT_EQ(CrewPluginAccess::Table(), table);
    EXPECT_EQ(table->registrations, 0);
    EXPECT_EQ(table->triggerVessel, 0u);
    EXPECT_EQ(table->records[0].inUse, 0);
    EXPECT_EQ(table->records[kActionAreaRecords - 1].inUse, 0);

    OBJHANDLE base = AddVessel("Base");
    CrewPluginAccess::Trigger(base, 12);
    EXPECT_EQ(table->triggerVessel, HandleToU32(base));
    EXPECT_EQ(table->triggerId, 12);
    const std::string log = CrewPluginAccess::Log();
    EXPECT_EQ(Occurrences(log, "GetActionStructureAdress\n"), 2);
    EXPECT_NE(log.find("CrewPluginTrigger " + std::to_string(HandleToU32(base)) + " 12\n"),
              std::string::npos)
        << log;
}

TEST_F(CrewPluginTest, ACrewVesselTakesItsIdentityFromTheHandoffFile) {
    // The record has to be filled and written before the vessel is created, because the new vessel
    // takes its identity from the file.
    FillEvaHandoff("Capt-Milo Corvane", "ummu/ummup", 41, 65, 100, 74, 1);
    ASSERT_TRUE(WriteHandoffFile(CREW_HANDOFF_FILE));
    OBJHANDLE walker = AddVessel("UMmu_Capt-Milo_Corvane", 0, CREW_VESSEL_CLASS);
    ASSERT_NE(walker, nullptr);

    VECTOR3 vitals{};
    EXPECT_EQ(ParentPointIds(walker, &vitals), "U-Cr,U-Mm");
    // The last point's position carries numbers rather than a place: x is the age, y the pulse and
    // z the weight. The 100 handed over does not show up in it.
    ExpectVector(vitals, 41, 65, 74, "U-Mm position");
    EXPECT_EQ(sim::EmptyMass(walker), 74.0);
    EXPECT_STREQ(oapiGetVesselInterface(walker)->GetClassName(), "UMmu");

    // Deletion comes before the log is fetched, since the ovcExit line is expected in it.
    ASSERT_TRUE(oapiDeleteVessel(walker));
    const std::string token = std::to_string(HandleToU32(walker));
    const std::string log = CrewPluginAccess::Log();
    EXPECT_NE(log.find("ovcInit " + token + "\n"), std::string::npos) << log;
    // The vessel name has '_' where the record name keeps its blank, so the line shows both
    // spellings.
    EXPECT_NE(log.find("clbkSetClassCaps " + token +
                       " \"UMmu_Capt-Milo_Corvane\" record \"UMmu_Capt-Milo Corvane\" mesh "
                       "\"ummu/ummup\" age 41 pulse 65 weight 74 ejected 1\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("clbkPostCreation " + token + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ovcExit " + token + "\n"), std::string::npos) << log;
    EXPECT_LT(log.find("ovcInit " + token), log.find("clbkSetClassCaps " + token));
    EXPECT_LT(log.find("clbkPostCreation " + token), log.find("ovcExit " + token));
}

TEST_F(CrewPluginTest, WithoutAHandoffFileACrewVesselGetsAFallbackIdentity) {
    // No file was written in this test, so the record name is the vessel's own and the numbers are
    // the defaults: 41, 60 and 70.
    OBJHANDLE walker = AddVessel("Stray", 0, CREW_VESSEL_CLASS);
    ASSERT_NE(walker, nullptr);
    VECTOR3 vitals{};
    EXPECT_EQ(ParentPointIds(walker, &vitals), "U-Cr,U-Mm");
    ExpectVector(vitals, 41, 60, 70, "U-Mm position");
    EXPECT_NE(CrewPluginAccess::Log().find("record \"Stray\" mesh \"ummu/ummu\" age 41 pulse 60 "
                                           "weight 70 ejected 0 (no hand-off record)"),
              std::string::npos)
        << CrewPluginAccess::Log();
}

TEST_F(CrewPluginTest, TheLogKeepsTheNewestLinesWhenFull) {
    CrewPluginAccess::ClearLog();
    EXPECT_EQ(CrewPluginAccess::Log(), "");
    OBJHANDLE base = AddVessel("Base");
    // Even with a one-digit handle, 2000 lines take 48890 characters, well past the 32768 limit,
    // so old lines must be dropped.
    for (int32_t id = 0; id < 2000; ++id) CrewPluginAccess::Trigger(base, id);
    const std::string log = CrewPluginAccess::Log();
    EXPECT_LT(log.size(), 32768u);
    EXPECT_EQ(log.back(), '\n');
    EXPECT_NE(log.find(" 1999\n"), std::string::npos);
    // The leading blank makes this match the id 0 alone; a line ending in " 10" does not contain
    // it.
    EXPECT_EQ(log.find(" 0\n"), std::string::npos) << "the oldest lines went first";
    // The prefix is 18 characters long. A log cut in the middle of a line would not start with it.
    EXPECT_EQ(log.compare(0, 18, "CrewPluginTrigger "), 0) << "only whole lines are dropped";
}

}  // namespace
