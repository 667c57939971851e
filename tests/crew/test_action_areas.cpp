// Action areas in the crew plug-in's shared table: registration limits, overwrite in place,
// text limits, the 32-bit owner field and the trigger in the trailer.
#include <cstdio>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "host/text.h"
#include "tests/crew/crew_world.h"

namespace {

// Checks how a CrewManager writes action areas into the table it shares with the plug-in and reads
// triggers back from it. The fixture starts a world with one vessel and a ready manager;
// registrations then go through the manager, while the tests read the raw records, or change them
// to play the plug-in or another vessel's module. The manager's actionAreas pointer stays null
// until a registration has fetched the table, so a test registers once before it uses that
// pointer. A record belongs to a vessel by its in-use value, owner token and area id together.
constexpr char kSound[] = "action_door.wav";

class ActionAreaTest : public CrewWorld {
  protected:
    // Comes first in every test here: until it has run there is no world, base is null and the
    // manager is attached to nothing. The options choose the plug-in version that the tree is
    // given.
    void StartWithReadyManager(const CrewInstall& options = CrewInstall()) {
        StartCrewWorld(options);
        base = AddVessel("Base");
        ReadyManager(crew, base);
    }
    // Centre and option are fixed, so a test varies just what it is about. The default radius of 2
    // lies above the smallest one accepted, 1.
    int32_t Register(int32_t id, const char* sound = kSound, const char* text = "Door",
                     double radius = 2) {
        return crew.RegisterActionArea(id, 1.5, 0, -2.5, radius, 1, sound, text);
    }

    OBJHANDLE base = nullptr;
    CrewManager crew{};
};

// Two managers hold the same, field by field: the roster's slots and the kept lines by their
// contents, not by where their storage lies.
bool SameManager(const CrewManager& a, const CrewManager& b) {
    // Once a field differs, same stays false. Arrays are bound by reference, so sizeof covers the
    // whole array, including the bytes after a text's end, and numbers are compared bit by bit.
    bool same = true;
    auto field = [&](const auto& x, const auto& y) {
        same = same && memcmp(&x, &y, sizeof x) == 0;
    };
    field(a.readyFlags, b.readyFlags);
    field(a.memberCount, b.memberCount);
    field(a.seatLimit, b.seatLimit);
    field(a.crewMass, b.crewMass);
    field(a.crewLinesRead, b.crewLinesRead);
    field(a.massBookkeeping, b.massBookkeeping);
    field(a.evaHandoffValue, b.evaHandoffValue);
    field(a.evaMeshName, b.evaMeshName);
    field(a.evaPosition, b.evaPosition);
    field(a.evaRotation, b.evaRotation);
    field(a.ejectPosition, b.ejectPosition);
    field(a.ejectRotation, b.ejectRotation);
    field(a.ejectVelocity, b.ejectVelocity);
    field(a.emptyText, b.emptyText);
    field(a.lastDepartureName, b.lastDepartureName);
    field(a.lastArrivalName, b.lastArrivalName);
    field(a.ownerVessel, b.ownerVessel);
    field(a.linkHandle.index, b.linkHandle.index);
    field(a.linkHandle.generation, b.linkHandle.generation);
    // Compared as an address: both managers must point to the same table, or both to none.
    field(a.actionAreas, b.actionAreas);
    field(a.actionAreaCount, b.actionAreaCount);
    field(a.noticeDeadline, b.noticeDeadline);
    field(a.crewOutdated, b.crewOutdated);
    field(a.lastAttachSucceeded, b.lastAttachSucceeded);
    field(a.areaTableFullTold, b.areaTableFullTold);
    field(a.rosterSlotsWritten, b.rosterSlotsWritten);
    field(a.keptLines.count, b.keptLines.count);
    field(a.keptLines.used, b.keptLines.used);
    // Must come before the loop: equal capacities and an equal rosterSlotsWritten, checked above,
    // make each slot index good for both rosters.
    if (!same || a.roster.Capacity() != b.roster.Capacity()) return false;
    for (int32_t slot = 0; slot < a.rosterSlotsWritten; ++slot)
        if (memcmp(&a.roster[slot], &b.roster[slot], sizeof(CrewMember)) != 0) return false;
    // With nothing kept the texts are not compared, because memcmp wants valid pointers even for a
    // length of zero. The used lengths are known to be equal here, so one length serves both.
    return a.keptLines.used == 0 ||
           memcmp(a.keptLines.text, b.keptLines.text, a.keptLines.used) == 0;
}

TEST_F(ActionAreaTest, ARegisteredAreaFillsARecordWithThe32BitOwner) {
    StartWithReadyManager();
    ASSERT_EQ(
        crew.RegisterActionArea(12, 110.9091, 0, 144.4968, 8, 1, kSound, "Open/Close Front door"),
        1);
    ActionAreaTable* table = CrewPluginAccess::Table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(crew.actionAreas, table);
    const ActionArea& area = table->records[0];
    EXPECT_EQ(area.inUse, 1);
    EXPECT_EQ(area.owner, HandleToU32(base));
    EXPECT_EQ(HandleFromU32(area.owner), base) << "the token converts back to the handle";
    EXPECT_EQ(area.centreX, 110.9091);
    EXPECT_EQ(area.centreY, 0.0);
    EXPECT_EQ(area.centreZ, 144.4968);
    EXPECT_EQ(area.radius, 8.0);
    EXPECT_EQ(area.areaId, 12);
    EXPECT_EQ(area.option, 1);
    EXPECT_STREQ(area.sound, kSound);
    EXPECT_STREQ(area.text, "Open/Close Front door");
    EXPECT_EQ(table->registrations, 1);
    EXPECT_EQ(crew.actionAreaCount, 1);

    // The manager uses the table address it kept from the first registration, so this call adds no
    // line to the log.
    ASSERT_EQ(Register(13), 1);
    EXPECT_EQ(table->records[1].areaId, 13);
    EXPECT_EQ(CountOf(CrewPluginAccess::Log(), "GetActionStructureAdress\n"), 2)
        << "the manager asks once; the test once";
}

TEST_F(ActionAreaTest, RadiusMustBeAtLeastOneMetre) {
    StartWithReadyManager();
    // The bound is inclusive: 0.99 is refused and 1.0 is taken. The radius is judged before the
    // table is fetched, which is why the pointer is still null after the first call.
    EXPECT_EQ(Register(0, kSound, "Door", 0.99), 0);
    EXPECT_EQ(crew.actionAreas, nullptr) << "a refusal loads nothing";
    EXPECT_EQ(Register(0, kSound, "Door", 1.0), 1);
}

TEST_F(ActionAreaTest, AManagerTakesAtMost31NewRecords) {
    StartWithReadyManager();
    // Ids 0 to 30 go to records 0 to 30 and bring the manager's count to 31. From then on the
    // limit decides before a matching record does, so id 0 is refused although its record is
    // there.
    for (int32_t id = 0; id < 31; ++id) ASSERT_EQ(Register(id), 1) << "area " << id;
    EXPECT_EQ(Register(31), 0) << "the 32nd new area";
    EXPECT_EQ(Register(0), 0) << "once 31 are taken even an overwrite is refused";
    ActionAreaTable* table = CrewPluginAccess::Table();
    EXPECT_EQ(table->registrations, 31);
    EXPECT_EQ(table->records[31].inUse, 0);
}

TEST_F(ActionAreaTest, RedeclaringAnIdOverwritesItsRecordInPlace) {
    StartWithReadyManager();
    ASSERT_EQ(Register(4), 1);
    ASSERT_EQ(Register(5), 1);
    ActionAreaTable* table = CrewPluginAccess::Table();
    // A marker in the part of the record that the plug-in owns. An overwrite that cleared or
    // copied the whole record, instead of setting the declared fields, would wipe it.
    memset(table->records[0].pluginData, 0xAB, sizeof table->records[0].pluginData);
    ASSERT_EQ(crew.RegisterActionArea(4, 9, 8, 7, 3, 2, "other.wav", nullptr), 1);
    const ActionArea& area = table->records[0];
    EXPECT_EQ(area.centreX, 9.0);
    EXPECT_EQ(area.radius, 3.0);
    EXPECT_EQ(area.option, 2);
    EXPECT_STREQ(area.sound, "other.wav");
    EXPECT_STREQ(area.text, "") << "an absent text leaves the field empty";
    EXPECT_EQ(area.pluginData[0], 0xAB);
    EXPECT_EQ(area.pluginData[283], 0xAB) << "the plug-in's bytes are not touched";
    // Both counters stay at the two new records; an overwrite adds to neither of them.
    EXPECT_EQ(table->registrations, 2);
    EXPECT_EQ(crew.actionAreaCount, 2);
    EXPECT_EQ(table->records[2].inUse, 0);
}

TEST_F(ActionAreaTest, AnOverwriteZeroFillsAfterShorterTextsAndTouchesNoOtherBytes) {
    StartWithReadyManager();
    // Longer than what follows, so that leftovers would show: the new record keeps all 90 sound
    // characters but 50 of the 60 text characters, its limit.
    const std::string longText(60, 't'), longSound(90, 's');
    ASSERT_EQ(Register(4, longSound.c_str(), longText.c_str()), 1);
    ActionAreaTable* table = crew.actionAreas;
    memset(table->pluginData, 0x5A, sizeof table->pluginData);
    ASSERT_EQ(Register(4, "a.wav", "Door"), 1);
    const ActionArea& area = table->records[0];
    // Starts at the new text's terminator and runs to the end of the field, so a plain string
    // copy, which leaves the old tail behind the terminator, would fail.
    for (size_t i = strlen("a.wav"); i < sizeof area.sound; ++i) ASSERT_EQ(area.sound[i], 0) << i;
    for (size_t i = strlen("Door"); i < sizeof area.text; ++i) ASSERT_EQ(area.text[i], 0) << i;
    // Taking a trigger writes to the trailer as well; the marker bytes there must outlive both the
    // overwrite and the poll.
    CrewPluginAccess::Trigger(base, 4);
    ASSERT_EQ(crew.PollActionArea(), 4);
    for (unsigned char byte : table->pluginData) ASSERT_EQ(byte, 0x5A);
}

TEST_F(ActionAreaTest, ARecordWithAnotherInUseValueIsNotTheVesselsOwn) {
    StartWithReadyManager();
    ASSERT_EQ(Register(4), 1);
    ActionAreaTable* table = crew.actionAreas;
    // Neither 1, which marks an own record, nor 0, which marks a free one. The same vessel and id
    // therefore find no match, and the area goes to record 1 as a new one, counted as the second
    // registration.
    table->records[0].inUse = 7;
    ASSERT_EQ(Register(4, kSound, "Again"), 1);
    EXPECT_STREQ(table->records[0].text, "Door");
    EXPECT_EQ(table->records[1].inUse, 1);
    EXPECT_EQ(table->records[1].areaId, 4);
    EXPECT_STREQ(table->records[1].text, "Again");
    EXPECT_EQ(table->registrations, 2);
}

// The vessel's own record wins wherever it lies, even past free records and past the end of
// what the plug-in has filled: nothing new is taken.
TEST_F(ActionAreaTest, AnOwnRecordPastFreeOnesIsStillOverwritten) {
    StartWithReadyManager();
    ASSERT_EQ(Register(0), 1);
    ActionAreaTable* table = crew.actionAreas;
    // The copy carries the in-use value and the owner token, so with the id changed to 6 it is a
    // full match that lies beyond a long gap of free records. A search that stopped at the first
    // free record would miss it and store area 6 twice.
    memcpy(&table->records[1999], &table->records[0], sizeof(ActionArea));
    table->records[1999].areaId = 6;
    ASSERT_EQ(Register(6, kSound, "Far"), 1);
    EXPECT_STREQ(table->records[1999].text, "Far");
    EXPECT_EQ(table->records[1].inUse, 0) << "no new record";
    EXPECT_EQ(table->registrations, 1);
    EXPECT_EQ(crew.actionAreaCount, 1);

    table->records[0].inUse = 0;  // the plug-in let the first one go
    ASSERT_EQ(Register(6, kSound, "Again"), 1);
    EXPECT_STREQ(table->records[1999].text, "Again");
    EXPECT_EQ(table->records[0].inUse, 0);
    // Id 7 has no record, so it takes record 0, freed above. The registration count goes from 1 to
    // 2: it counts records taken, and the release did not lower it.
    ASSERT_EQ(Register(7, kSound, "New"), 1);
    EXPECT_EQ(table->records[0].areaId, 7) << "a new area takes the first free record";
    EXPECT_EQ(table->registrations, 2);
}

TEST_F(ActionAreaTest, AfterAnotherAttachTheVesselFindsItsOwnRecordsAgain) {
    StartWithReadyManager();
    for (int32_t id = 0; id < 3; ++id) ASSERT_EQ(Register(id), 1);
    // Attaching again resets the manager's table pointer and count but leaves the records in the
    // table. They are found again by owner token and id, so the three calls below overwrite
    // records 0 to 2 and take nothing new.
    ReadyManager(crew, base);
    EXPECT_EQ(crew.actionAreas, nullptr);
    EXPECT_EQ(crew.actionAreaCount, 0);
    for (int32_t id = 0; id < 3; ++id) ASSERT_EQ(Register(id, kSound, "New"), 1);
    ActionAreaTable* table = crew.actionAreas;
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(table->records[i].text, "New") << i;
    EXPECT_EQ(table->records[3].inUse, 0);
    EXPECT_EQ(table->registrations, 3);
    // The limit of 31 is held against this count, so records found again after an attach do not
    // use it up.
    EXPECT_EQ(crew.actionAreaCount, 0) << "overwrites take no new record";
}

// Vessels after the first take the free records that follow, and see what others took between
// their registrations: records another vessel module took (it counts them, as every writer
// does), and a table that is new again (the plug-in loaded afresh: nothing in use, nothing
// counted).
TEST_F(ActionAreaTest, EachVesselTakesTheFirstFreeRecordsWhateverOthersTookBetween) {
    StartWithReadyManager();
    for (int32_t id = 0; id < 3; ++id) ASSERT_EQ(Register(id), 1);
    ActionAreaTable* table = crew.actionAreas;
    // The manager lives only for the call, while its records remain, since they name the vessel
    // and not the manager.
    auto registerFor = [this](const char* name, int32_t areas) {
        CrewManager manager{};
        ReadyManager(manager, AddVessel(name, 1));
        for (int32_t id = 0; id < areas; ++id)
            EXPECT_EQ(manager.RegisterActionArea(id, 0, 0, 0, 2, 1, kSound, name), 1) << name;
    };
    // Lists the records from the first index up to, but not including, the second, with "-" for a
    // free one, so gaps and order show in a single string.
    auto textsOf = [table](int32_t from, int32_t to) {
        std::string texts;
        for (int32_t r = from; r < to; ++r)
            texts += std::string(table->records[r].inUse ? table->records[r].text : "-") + " ";
        return texts;
    };

    // The first vessel holds records 0 to 2, so these two go to 3 and 4 and record 5 is the next
    // free one.
    registerFor("Second", 2);
    EXPECT_EQ(textsOf(0, 6), "Door Door Door Second Second - ");

    // Another module takes records 5 and 6 and counts them; record 8 it takes uncounted.
    for (int32_t r : {5, 6, 8}) {
        table->records[r].inUse = 1;
        table->records[r].owner = 0x7777;
        CopyText(table->records[r].text, sizeof table->records[r].text, "Foreign");
    }
    // Counts records 5 and 6 but leaves out 8, so the count cannot tell where free records lie;
    // each record's in-use value has to be looked at.
    table->registrations += 2;
    // Records 5, 6 and 8 are taken, so the three areas go to 7, 9 and 10. The count is then 3 + 2
    // + 2 + 3 = 10.
    registerFor("Third", 3);
    EXPECT_EQ(textsOf(0, 11),
              "Door Door Door Second Second Foreign Foreign Third Foreign Third "
              "Third ");
    EXPECT_EQ(table->registrations, 10);

    // A table new again: its first records are taken.
    memset(table, 0, sizeof *table);
    // Records 0 and 1 are free again although earlier searches had passed them. A search resumed
    // from a remembered position would leave them empty.
    registerFor("Fourth", 2);
    EXPECT_EQ(textsOf(0, 3), "Fourth Fourth - ");
    EXPECT_EQ(table->registrations, 2);
}

TEST_F(ActionAreaTest, RegistrationNeedsTheAirlockBoxButPollingDoesNot) {
    StartWithReadyManager();
    ASSERT_EQ(Register(2), 1);
    OBJHANDLE other = AddVessel("Other", 1);
    CrewManager attachedOnly{};
    // Attached but without an airlock box, so the manager is not ready and its registration is
    // refused with no record touched.
    ASSERT_EQ(attachedOnly.Attach(other), 1);
    EXPECT_EQ(attachedOnly.RegisterActionArea(0, 0, 0, 0, 2, 1, kSound, "Door"), 0);
    EXPECT_EQ(crew.actionAreas->records[1].inUse, 0);

    CrewPluginAccess::Trigger(base, 2);
    // Clears the ready state altogether. The poll still returns the trigger, because it needs only
    // the table and the owner token.
    crew.readyFlags = 0;
    EXPECT_EQ(crew.PollActionArea(), 2);
}

TEST_F(ActionAreaTest, TwoVesselsMayUseTheSameId) {
    StartWithReadyManager();
    OBJHANDLE other = AddVessel("Other", 1);
    CrewManager otherCrew{};
    ReadyManager(otherCrew, other);
    // The same id for both vessels: the owner token is part of the match, so the second call takes
    // record 1 instead of overwriting record 0.
    ASSERT_EQ(Register(7), 1);
    ASSERT_EQ(otherCrew.RegisterActionArea(7, 0, 0, 0, 2, 1, kSound, "Other door"), 1);
    ActionAreaTable* table = CrewPluginAccess::Table();
    EXPECT_EQ(table->records[0].owner, HandleToU32(base));
    EXPECT_EQ(table->records[1].owner, HandleToU32(other));
    EXPECT_EQ(table->registrations, 2);
}

TEST_F(ActionAreaTest, TextLimitsDifferForNewAndOverwrittenRecords) {
    struct Case {
        size_t soundChars, textChars;  // given
        size_t newSound, newText;      // kept in a new record
        size_t overSound, overText;    // kept when the record is overwritten
    };
    // A new record keeps at most 98 sound and 50 text characters, an overwritten one 99 and 51.
    // With 99 and 51 given, the first call drops one character of each and the second, with the
    // same texts, keeps them whole.
    const Case cases[] = {
        {98, 50, 98, 50, 98, 50},
        {99, 51, 98, 50, 99, 51},
        {5000, 5000, 98, 50, 99, 51},
    };
    StartWithReadyManager();
    ActionAreaTable* table = nullptr;
    int32_t id = 0;
    for (const Case& c : cases) {
        const std::string sound(c.soundChars, 's'), text(c.textChars, 't');
        ASSERT_EQ(Register(id, sound.c_str(), text.c_str()), 1);
        table = crew.actionAreas;
        // The id serves as the record index: each case registers the next id into an empty table's
        // next free record, and the overwrite takes none.
        const ActionArea& area = table->records[id];
        EXPECT_EQ(strlen(area.sound), c.newSound) << c.soundChars << " new";
        EXPECT_EQ(strlen(area.text), c.newText) << c.textChars << " new";
        ASSERT_EQ(Register(id, sound.c_str(), text.c_str()), 1);
        EXPECT_EQ(strlen(area.sound), c.overSound) << c.soundChars << " overwrite";
        EXPECT_EQ(strlen(area.text), c.overText) << c.textChars << " overwrite";
        EXPECT_EQ(area.text[sizeof area.text - 1], '\0');
        ++id;
    }
    // Six calls, but only the three that took a new record are counted.
    EXPECT_EQ(table->registrations, 3);
}

TEST_F(ActionAreaTest, ATriggerIsReturnedOnlyToItsOwnerAndOnlyOnce) {
    StartWithReadyManager();
    OBJHANDLE other = AddVessel("Other", 1);
    EXPECT_EQ(crew.PollActionArea(), -1) << "no table yet";
    ASSERT_EQ(Register(0), 1);
    EXPECT_EQ(crew.PollActionArea(), -1) << "nothing pending";

    // A trigger meant for another vessel gives -1 and must stay where it is, or its owner would
    // miss it.
    CrewPluginAccess::Trigger(other, 3);
    EXPECT_EQ(crew.PollActionArea(), -1);
    ActionAreaTable* table = CrewPluginAccess::Table();
    EXPECT_EQ(table->triggerVessel, HandleToU32(other)) << "left in the trailer";
    EXPECT_EQ(table->triggerId, 3);

    // Replaces the other vessel's pending trigger, as the trailer holds one at a time. Since 0 is
    // a valid id, -1 is the answer for none.
    CrewPluginAccess::Trigger(base, 0);
    EXPECT_EQ(crew.PollActionArea(), 0) << "id 0 is a valid trigger";
    EXPECT_EQ(crew.PollActionArea(), -1);
    // Taking the trigger clears the vessel as well as the id. The cleared vessel is what marks the
    // trailer as empty, because id 0 alone could be a real area.
    EXPECT_EQ(table->triggerVessel, 0u);
    EXPECT_EQ(table->triggerId, 0);
}

TEST_F(ActionAreaTest, AFullTableRefusesNewAreasButKeepsOverwritesAndSaysSoOnce) {
    StartWithReadyManager();
    ASSERT_EQ(Register(1), 1);
    ActionAreaTable* table = crew.actionAreas;
    // The value 7 is neither free nor an own record, so nothing is left for a new area, while
    // record 0 still belongs to Base and can be overwritten.
    for (int i = 1; i < kActionAreaRecords; ++i) table->records[i].inUse = 7;  // taken
    EXPECT_STREQ(oapiDebugString(), "");
    EXPECT_EQ(Register(2), 0);
    EXPECT_STREQ(oapiDebugString(),
                 "UMmu action area table full, 1 vessels lack action areas: Base (1)");
    // Puts other text on the debug line, so that a repeated notice would show by replacing it.
    CopyText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "later text");
    EXPECT_EQ(Register(3), 0);
    EXPECT_EQ(Register(1, kSound, "Again"), 1);
    EXPECT_STREQ(oapiDebugString(), "later text") << "told once";
    EXPECT_STREQ(table->records[0].text, "Again");
    EXPECT_EQ(table->registrations, 1);

    // Refusals of another kind say nothing of the table.
    CrewManager other{};
    ReadyManager(other, AddVessel("Other", 1));
    // Refused for its radius before the table matters, so this vessel is not yet counted among
    // those without areas.
    EXPECT_EQ(other.RegisterActionArea(1, 0, 0, 0, 0.5, 1, kSound, "Small"), 0);
    EXPECT_STREQ(oapiDebugString(), "later text");

    // The next vessel refused is named after the first, with all it was refused in one go.
    const ActionAreaDeclaration areas[] = {{4, 0, 0, 0, 2, 1, kSound, "A"},
                                           {5, 0, 0, 0, 2, 1, kSound, "B"},
                                           {6, 0, 0, 0, 0.5, 1, kSound, "too small"}};
    // Areas 4 and 5 fail for want of a record and area 6 for its radius, so the notice counts 2
    // for Other. Base keeps the 1 it was told with, although it was refused again later. The null
    // last argument asks for no answer per area.
    EXPECT_EQ(other.RegisterActionAreas(areas, 3, nullptr), 0);
    EXPECT_STREQ(oapiDebugString(),
                 "UMmu action area table full, 2 vessels lack action areas: Base (1), Other (2)");
}

// However many vessels find the table full, each is named on standard error once, and the
// debug line keeps the count of all of them and names the latest, the one told last always.
TEST_F(ActionAreaTest, EveryVesselThatFindsTheTableFullIsNamedTheLatestOnTheDebugLine) {
    StartWithReadyManager();
    ASSERT_EQ(Register(1), 1);
    ActionAreaTable* table = crew.actionAreas;
    for (int i = 1; i < kActionAreaRecords; ++i) table->records[i].inUse = 1;
    std::vector<CrewManager> managers(10);
    // Everything written to standard error from here on is held back until GetCapturedStderr, so
    // the loop's notices can be compared as one text.
    testing::internal::CaptureStderr();
    for (size_t i = 0; i < managers.size(); ++i) {
        char name[40];
        snprintf(name, sizeof name, "Hangar-number-%02d-of-a-long-row", static_cast<int>(i + 1));
        ReadyManager(managers[i], AddVessel(name));
        EXPECT_EQ(managers[i].RegisterActionArea(1, 0, 0, 0, 2, 1, kSound, "Door"), 0);
        EXPECT_NE(strstr(oapiDebugString(), name), nullptr) << oapiDebugString();
        // A second refusal for the same vessel must print nothing more: the text expected below
        // names each vessel once, with 1 area missing.
        EXPECT_EQ(managers[i].RegisterActionArea(2, 0, 0, 0, 2, 1, kSound, "Door"), 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // The count covers all ten vessels, but only the last five fit as names; "..." stands for the
    // earlier ones.
    EXPECT_STREQ(oapiDebugString(),
                 "UMmu action area table full, 10 vessels lack action areas: ... "
                 "Hangar-number-06-of-a-long-row (1), Hangar-number-07-of-a-long-row (1), "
                 "Hangar-number-08-of-a-long-row (1), Hangar-number-09-of-a-long-row (1), "
                 "Hangar-number-10-of-a-long-row (1)");
    std::string expected;
    for (int i = 1; i <= 10; ++i) {
        char line[120];
        snprintf(line, sizeof line,
                 "UMmu action area table full: Hangar-number-%02d-of-a-long-row is without 1 of "
                 "its action areas\n",
                 i);
        expected += line;
    }
    EXPECT_EQ(err, expected);
}

// Declaring several areas at once gives exactly what one call per area gives: the same
// answers, the same records, counters and manager, over tables that hold this vessel's and
// other vessels' records, free ones and odd in-use values, with repeated ids, refused radii and
// batches past the 31-record limit and past one walk's batch of 32.
TEST_F(ActionAreaTest, DeclaringAreasTogetherMatchesOneCallPerArea) {
    StartWithReadyManager();
    ASSERT_EQ(Register(0), 1);  // loads the table
    ActionAreaTable* table = CrewPluginAccess::Table();
    ASSERT_NE(table, nullptr);
    const OBJHANDLE other = AddVessel("Other");
    CrewManager fresh{};
    // This vessel owns none of the records dealt below, so its declarations can overwrite only
    // what the same trial has registered for it.
    ReadyManager(fresh, AddVessel("Fresh"));
    // The fixed seed makes every run deal the same trials, so a trial number in a failure message
    // can be found again.
    std::mt19937 random(20261223);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<unsigned char> before(sizeof *table), sequential(sizeof *table);
    for (int trial = 0; trial < 200; ++trial) {
        // One trial in three spreads records over the whole table; the others use at most the
        // first 59, which leaves plenty free behind them.
        const int used = pick(3) == 0 ? kActionAreaRecords : pick(60);  // sometimes a full table
        for (int r = 0; r < kActionAreaRecords; ++r) {
            ActionArea& area = table->records[r];
            // About a quarter of the records in the used part are left free, so there are gaps to
            // fill. One in eight of the taken ones gets the value 2, which is neither free nor an
            // own record.
            const bool taken = r < used && pick(4) != 0;
            area.inUse = taken ? (pick(8) == 0 ? 2 : 1) : 0;
            // Owner and id are written to free records too, so a search that matched on them
            // without looking at the in-use value would differ between the two ways.
            area.owner = HandleToU32(pick(2) ? base : other);
            area.areaId = pick(6);
        }
        // Dealt anew, the table holds a count it never held, as every writer's records make it.
        table->registrations = 1000 * (trial + 1) + pick(100);
        // The vessel registering: the one with records in the table, or one without any.
        CrewManager& manager = pick(2) ? crew : fresh;
        CrewManager start = manager;
        // In one trial of three the count starts at 25 to 32, so the limit of 31 is reached within
        // the batch or already passed; otherwise it starts at 0 to 4.
        start.actionAreaCount = pick(3) == 0 ? 25 + pick(8) : pick(5);

        const int count = 1 + pick(40);
        std::vector<ActionAreaDeclaration> areas(count);
        // Sized before the loop because the declarations hold pointers into these strings; a
        // vector that grew would move them and leave the pointers dangling.
        std::vector<std::string> texts(count);
        for (int k = 0; k < count; ++k) {
            texts[k] = "area " + std::to_string(trial) + "." + std::to_string(k);
            // Ids run from 0 to 7 while the dealt records carry 0 to 5, so 6 and 7 start without a
            // record. Up to 40 areas over eight ids also repeat ids within a batch, where a later
            // one must overwrite the earlier.
            areas[k] = {pick(8), 1.0 * k,         0, -1.0 * k, pick(10) == 0 ? 0.5 : 2.0, 1,
                        kSound,  texts[k].c_str()};
        }
        // Taken after the dealing and before the first pass, so that both ways start from the same
        // bytes.
        memcpy(before.data(), table, sizeof *table);

        manager = start;
        std::vector<int32_t> oneByOne(count);
        for (int k = 0; k < count; ++k) {
            const ActionAreaDeclaration& a = areas[k];
            oneByOne[k] = manager.RegisterActionArea(a.id, a.x, a.y, a.z, a.radius, a.option,
                                                     a.soundFile, a.text);
        }
        const CrewManager afterOneByOne = manager;
        memcpy(sequential.data(), table, sizeof *table);

        // Table and manager are both put back. Resetting only one would let the second pass find
        // the first pass's records or count.
        memcpy(table, before.data(), sizeof *table);
        manager = start;
        std::vector<int32_t> together(count);
        const int32_t registered =
            manager.RegisterActionAreas(areas.data(), count, together.data());

        EXPECT_EQ(together, oneByOne) << "trial " << trial;
        // Each single call answers 1 or 0, so their sum is the number the joint call has to
        // return.
        int32_t expected = 0;
        for (int32_t r : oneByOne) expected += r;
        EXPECT_EQ(registered, expected) << "trial " << trial;
        // Covers the whole table: records, registration count and trailer. A stray write anywhere
        // in it fails the trial.
        EXPECT_EQ(memcmp(table, sequential.data(), sizeof *table), 0) << "trial " << trial;
        EXPECT_TRUE(SameManager(manager, afterOneByOne)) << "trial " << trial;
        // One failing trial is enough to look into; the remaining ones would only bury its
        // message.
        if (HasFailure()) break;
    }
}

TEST_F(ActionAreaTest, AMissingLibraryIsTriedAgainOnTheNextCall) {
    StartWithReadyManager();
#ifdef _WIN32  // the real loader: the library file is away for a moment
    // Moves the file out of the loader's reach, which works as a test because the library is first
    // loaded by a registration.
    const std::string library = tree.Path("Modules/UMmu.dll");
    ASSERT_EQ(rename(library.c_str(), (library + ".away").c_str()), 0);
    EXPECT_EQ(Register(0), 0);
    EXPECT_EQ(crew.actionAreas, nullptr);
    ASSERT_EQ(rename((library + ".away").c_str(), library.c_str()), 0);
#else
    sim::SetFault(sim::Fault::LibraryAbsent, true);
    EXPECT_EQ(Register(0), 0);
    EXPECT_EQ(crew.actionAreas, nullptr);
    sim::SetFault(sim::Fault::LibraryAbsent, false);
#endif
    // The failed try is not remembered: the pointer stayed null, and this call loads the library
    // and registers as if it were the first.
    EXPECT_EQ(Register(0), 1);
    EXPECT_NE(crew.actionAreas, nullptr);
}

// Below version 2 (or without a version file) no area is declared and the plug-in's library
// is never loaded.
struct OldVersion {
    // Becomes part of the test's name, where only letters, digits and underscores are allowed;
    // hence "v1_9" for version 1.9.
    const char* label;
    const char* version;  // null: no version file
};

// GoogleTest finds this by the argument's type and prints the label in its messages instead of the
// raw bytes of the struct.
void PrintTo(const OldVersion& v, std::ostream* out) {
    *out << v.label;
}

class ActionAreasOfAnOldPlugin : public ActionAreaTest,
                                 public ::testing::WithParamInterface<OldVersion> {};

TEST_P(ActionAreasOfAnOldPlugin, DeclareNothing) {
    StartWithReadyManager(CrewInstall{true, GetParam().version});
    for (int32_t id = 0; id < 14; ++id) EXPECT_EQ(Register(id), 0) << "area " << id;
    EXPECT_EQ(crew.actionAreas, nullptr);
    // GetModuleHandleA looks a module up without loading it, so the check itself cannot bring the
    // library in.
    EXPECT_EQ(GetModuleHandleA("UMmu.dll"), nullptr);
    EXPECT_EQ(crew.PollActionArea(), -1);
}

// 1.9 lies just under the needed version 2, 0.5 lies well under it, and the null version leaves
// out the version file.
INSTANTIATE_TEST_SUITE_P(PluginVersions, ActionAreasOfAnOldPlugin,
                         ::testing::Values(OldVersion{"v1_9", "1.9"}, OldVersion{"v0_5", "0.5"},
                                           OldVersion{"none", nullptr}),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
