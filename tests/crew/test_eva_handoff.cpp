// The hand-off record: the file written for a member, byte for byte; the transfer file read
// back and removed; the decoder on any bytes; and the crew vessel names.
#include <cstring>
#include <string>
#include <vector>

#include "crew/crew_vessel_name.h"
#include "crew/eva_handoff.h"
#include "crew/handoff_codec.h"
#include "crew/role_table.h"
#include "host/text.h"
#include "tests/crew/crew_world.h"

namespace {

// The 104 bytes of a record, laid out by hand: texts zero-padded, integers little-endian.
std::string RecordBytes(const std::string& name, const std::string& mesh,
                        const std::vector<int32_t>& numbers) {
    // The name starts at byte 0, the mesh at 40 and the numbers at 80; six numbers of four bytes
    // end exactly at 104. Each replacement is as long as the text it writes, so the size does not
    // change.
    std::string bytes(104, '\0');
    bytes.replace(0, name.size(), name);
    bytes.replace(40, mesh.size(), mesh);
    size_t at = 80;
    for (int32_t n : numbers) {
        // Going through an unsigned value keeps the shifts well defined for negative numbers. The
        // lowest byte comes first, so 100 is stored as 64 00 00 00 in hexadecimal.
        const uint32_t u = static_cast<uint32_t>(n);
        for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The manager starts with an empty roster, so the first member a test enrols is in slot 0 and the
// second in slot 1.
class EvaHandoffTest : public CrewWorld {
  protected:
    void SetUp() override {
        StartCrewWorld();
        base = AddVessel("Base");
        ReadyManager(crew, base);
    }

    // What the spawn of an EVA or ejection hands over for the member in `slot`.
    void WriteEvaFileFor(int32_t slot, int32_t ejected) {
        // Builds the record from the roster entry without creating a vessel. The tag holds role
        // and name, as in "Capt-Milo Corvane", and FillEvaHandoff puts "UMmu_" in front of it. The
        // cast drops any fraction of the weight.
        const CrewMember& member = crew.roster[slot];
        char tag[kMemberTagCapacity];
        MemberTag(member, tag, sizeof tag);
        FillEvaHandoff(tag, ResolveEvaMesh(crew.evaMeshName, member.role).text, member.age,
                       member.pulse, crew.evaHandoffValue, static_cast<int32_t>(member.weight),
                       ejected);
        ASSERT_TRUE(WriteHandoffFile(CREW_HANDOFF_FILE));
    }

    OBJHANDLE base = nullptr;
    CrewManager crew{};
};

TEST_F(EvaHandoffTest, TheFileWrittenForAMemberHoldsTheRecordByteForByte) {
    ASSERT_EQ(crew.EnrolMember("Milo Corvane", 41, 65, 74, "Capt"), 1);
    WriteEvaFileFor(0, 0);
    EXPECT_EQ(tree.ReadFile("Config/UMmutmp.cfg"),
              RecordBytes("UMmu_Capt-Milo Corvane", "ummu/ummup", {41, 65, 100, 74, 0, 0}));
}

TEST_F(EvaHandoffTest, AnEjectionWithoutRoleAndWithOutOfRangeNumbers) {
    ASSERT_EQ(crew.EnrolMember("Ruben Jr Corvane", 130, 150, 45, nullptr), 1);
    // The override takes the place of the mesh that would otherwise follow from the role.
    ASSERT_EQ(crew.SetEvaMeshOverride("mmu"), 1);
    WriteEvaFileFor(0, 1);
    EXPECT_EQ(tree.ReadFile("Config/UMmutmp.cfg"),
              RecordBytes("UMmu_Ruben Jr Corvane", "mmu", {41, 60, 100, 45, 0, 1}));
}

TEST_F(EvaHandoffTest, ATransferCarriesTheMeshOfTheLastEva) {
    ASSERT_EQ(crew.EnrolMember("Milo Corvane", 41, 65, 74, "Capt"), 1);
    ASSERT_EQ(crew.EnrolMember("Greta Lumenora", 27, 67, 55, "Eng"), 1);
    // This ejection of Greta leaves her mesh in the module's record. The transfer below passes no
    // mesh, so Milo's file carries "ummu/ummuTECH" instead of the one for his own role.
    WriteEvaFileFor(1, 1);
    // The 5000 is out of range and becomes 100, and the ejected flag left at 1 by the ejection is
    // set back to 0.
    FillTransferHandoff("Capt-Milo Corvane", 41, 65, 5000, 74);
    ASSERT_TRUE(WriteHandoffFile(CREW_TRANSFER_FILE));
    EXPECT_EQ(tree.ReadFile("Config/UMmutmpT.cfg"),
              RecordBytes("UMmu_Capt-Milo Corvane", "ummu/ummuTECH", {41, 65, 100, 74, 0, 0}));
}

TEST_F(EvaHandoffTest, OverlongTextsAreCutTo38Characters) {
    const std::string tag(300, 't'), mesh(300, 'm');
    FillEvaHandoff(tag.c_str(), mesh.c_str(), 30, 70, 100, 70, 0);
    const EvaHandoffRecord& record = ModuleHandoffRecord();
    // The prefix counts towards the limit: 5 characters of "UMmu_" and 33 of the tag make 38,
    // which leaves two zero bytes in the 40-byte field.
    EXPECT_EQ(std::string(record.name), "UMmu_" + std::string(33, 't'));
    EXPECT_EQ(std::string(record.mesh), std::string(38, 'm'));
    EXPECT_EQ(record.name[38], '\0');
    EXPECT_EQ(record.name[39], '\0');
}

TEST_F(EvaHandoffTest, AFileThatCannotBeCreatedIsSkipped) {
    FillEvaHandoff("Capt-Milo Corvane", "ummu/ummup", 41, 65, 100, 74, 0);
    sim::SetFault(sim::Fault::RefuseFileCreation, true);
    // The failure is reported by the result alone, and no empty file may stay behind.
    EXPECT_FALSE(WriteHandoffFile(CREW_HANDOFF_FILE));
    sim::SetFault(sim::Fault::RefuseFileCreation, false);
    EXPECT_FALSE(tree.Exists("Config/UMmutmp.cfg"));
}

TEST_F(EvaHandoffTest, TheTransferFileIsReadAndRemoved) {
    ASSERT_TRUE(tree.WriteFile("Config/UMmutmpT.cfg", RecordBytes("UMmu_Doc-Oskar Mendwelle", "",
                                                                  {15, 70, 100, 45, 0, 0})));
    // Reading puts the content into the module's one record and removes the file, so the same
    // transfer cannot be taken twice.
    EXPECT_TRUE(ReadTransferFile());
    const EvaHandoffRecord& record = ModuleHandoffRecord();
    EXPECT_STREQ(record.name, "UMmu_Doc-Oskar Mendwelle");
    EXPECT_EQ(record.age, 15);
    EXPECT_EQ(record.pulse, 70);
    EXPECT_EQ(record.weight, 45);
    EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
}

TEST_F(EvaHandoffTest, AMissingOrShortTransferFileLeavesTheRecord) {
    // Known values are put in first, so a failed read that touched the record would show.
    FillEvaHandoff("Capt-Milo Corvane", "ummu/ummup", 41, 65, 100, 74, 0);
    EXPECT_FALSE(ReadTransferFile());
    EXPECT_STREQ(ModuleHandoffRecord().name, "UMmu_Capt-Milo Corvane");

    // 50 bytes are fewer than the 104 of a record, so none of them may reach the fields, not even
    // the name that would fit.
    ASSERT_TRUE(tree.WriteFile("Config/UMmutmpT.cfg", std::string(50, 'x')));
    EXPECT_FALSE(ReadTransferFile());
    EXPECT_STREQ(ModuleHandoffRecord().name, "UMmu_Capt-Milo Corvane");
    EXPECT_EQ(ModuleHandoffRecord().age, 41);
    EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg")) << "removed although it was short";
}

TEST(HandoffCodec, DecodingTerminatesTheTextsWhateverTheBytes) {
    unsigned char bytes[kHandoffRecordBytes];
    memset(bytes, 'A', sizeof bytes);
    EvaHandoffRecord record{};
    ASSERT_TRUE(DecodeHandoffRecord(bytes, sizeof bytes, &record));
    // The last of the 40 bytes is overwritten with a zero, which leaves 39 characters. The numbers
    // are taken as they come, without a range check.
    EXPECT_EQ(std::string(record.name), std::string(39, 'A'));
    EXPECT_EQ(std::string(record.mesh), std::string(39, 'A'));
    EXPECT_EQ(record.age, 0x41414141);
    // One byte too few is enough for a refusal, and so is a null source whatever size is given.
    EXPECT_FALSE(DecodeHandoffRecord(bytes, sizeof bytes - 1, &record));
    EXPECT_FALSE(DecodeHandoffRecord(nullptr, sizeof bytes, &record));
}

TEST(HandoffCodec, EncodeThenDecodeGivesTheRecordBack) {
    // Both records start zeroed, because the comparison at the end also covers the bytes behind
    // the texts' terminators.
    EvaHandoffRecord record{};
    CopyText(record.name, sizeof record.name, "UMmu_Eng-Greta Lumenora");
    CopyText(record.mesh, sizeof record.mesh, "ummu/ummuTECH");
    record.age = 27;
    record.pulse = -67;
    record.resource = 4000;
    record.weight = 55;
    record.ejected = 1;
    unsigned char bytes[kHandoffRecordBytes];
    EncodeHandoffRecord(record, bytes);
    // The pulse follows the age at byte 84. -67 is FFFFFFBD in hexadecimal, so the first byte is
    // BD and the last, at 87, is FF.
    EXPECT_EQ(bytes[84], static_cast<unsigned char>(-67 & 0xFF)) << "little-endian";
    EXPECT_EQ(bytes[87], 0xFF);
    EvaHandoffRecord back{};
    ASSERT_TRUE(DecodeHandoffRecord(bytes, sizeof bytes, &back));
    EXPECT_EQ(memcmp(&record, &back, sizeof record), 0);
}

class CrewVesselNameTest : public CrewWorld {};

TEST_F(CrewVesselNameTest, NamesTakeTheFirstFreeSuffix) {
    StartCrewWorld();
    // The names in use contain '_', so FinishCrewVesselName has to replace the blanks before it
    // looks for a free name. The plain name and 1 to 4 are taken, which leaves 5.
    AddVessel("UMmu_Capt-Milo_Corvane", 0);
    for (int i = 1; i <= 4; ++i) AddVessel("UMmu_Capt-Milo_Corvane" + std::to_string(i), i);
    char name[kCrewVesselNameCapacity];
    EvaVesselName("Capt-Milo Corvane", name, sizeof name);
    EXPECT_STREQ(name, "UMmu_Capt-Milo Corvane") << "blanks stay until the name is finished";
    FinishCrewVesselName(name);
    EXPECT_STREQ(name, "UMmu_Capt-Milo_Corvane5");

    EvaVesselName("Ruben Jr Corvane", name, sizeof name);
    FinishCrewVesselName(name);
    EXPECT_STREQ(name, "UMmu_Ruben_Jr_Corvane") << "a free name keeps no suffix";

    TransferVesselName("Relay", name, sizeof name);
    FinishCrewVesselName(name);
    EXPECT_STREQ(name, "UMmuTRelay");
}

TEST_F(CrewVesselNameTest, WhenEverySuffixIsTakenTheLastIsUsed) {
    StartCrewWorld();
    AddVessel("UMmu_Pax", 0);
    // Together with the plain name this uses up every suffix tried. The search ends at 399 and
    // gives that name although a vessel has it, so a caller cannot rely on the result being free.
    for (int i = 1; i <= 399; ++i) AddVessel("UMmu_Pax" + std::to_string(i), i);
    char name[kCrewVesselNameCapacity];
    EvaVesselName("Pax", name, sizeof name);
    FinishCrewVesselName(name);
    EXPECT_STREQ(name, "UMmu_Pax399");
}

TEST_F(CrewVesselNameTest, LongNamesAreCutBeforeTheSuffix) {
    StartCrewWorld();
    const std::string docked(100, 'd');
    char name[kCrewVesselNameCapacity];
    TransferVesselName(docked.c_str(), name, sizeof name);
    // The cut at 38 characters leaves room for the suffix, which is added behind them: with three
    // digits a name reaches 41 characters plus the terminator, and the buffer must hold that.
    EXPECT_EQ(std::string(name), "UMmuT" + std::string(33, 'd'));
    AddVessel(name);
    FinishCrewVesselName(name);
    EXPECT_EQ(std::string(name), "UMmuT" + std::string(33, 'd') + "1");

    const std::string tag(100, ' ');
    EvaVesselName(tag.c_str(), name, sizeof name);
    FinishCrewVesselName(name);
    // Every blank that survives the cut turns into '_'; blanks at the end are not trimmed.
    EXPECT_EQ(std::string(name), "UMmu_" + std::string(33, '_'));
}

}  // namespace
