// The crew scenario lines: one UMMUCREW line per member on saving, the roster rebuilt from
// them on loading, the reset on the first line of a block, and the lines that are refused.
#include <string>
#include <vector>

#include "tests/crew/crew_world.h"
#include "tests/support/line_buffer.h"

namespace {

// The order is role, name, age, pulse, weight, the order of the fields in a written line.
// CrewMember's own brace list starts with the name and ends with the role, so the two lists can't
// be swapped for each other. The texts are borrowed pointers and have to outlive the check.
struct ExpectedMember {
    const char* role;
    const char* name;
    int32_t age, pulse;
    double weight;
};

// Uses EXPECT throughout, so one wrong field still lets the others be reported. The weight is
// compared exactly, which works because the weights used here are whole numbers that a double
// holds without rounding.
void ExpectMember(const CrewMember& m, const ExpectedMember& e, const std::string& what) {
    EXPECT_STREQ(m.role, e.role) << what;
    EXPECT_STREQ(m.name, e.name) << what;
    EXPECT_EQ(m.age, e.age) << what;
    EXPECT_EQ(m.pulse, e.pulse) << what;
    EXPECT_EQ(m.weight, e.weight) << what;
}

// A cleared slot has empty texts and zero numbers, so a leftover in any one of the five fields
// fails the check.
void ExpectCleared(const CrewMember& m, const std::string& what) {
    ExpectMember(m, {"", "", 0, 0, 0.0}, what);
}

// The helpers offer two starting points. HangarWithDefaultCrew leaves the first-line reset still
// to come, so the next line handed over empties the roster. LoadingManager has already spent it,
// so a test sees only what its own lines do.
class CrewLinesTest : public CrewWorld {
  protected:
    // What WriteCrewLines puts out, and its result in *result.
    static std::vector<std::string> Write(const CrewManager& crew, int32_t* result = nullptr) {
        ScopedLineBuffer out;
        const int32_t r = crew.WriteCrewLines(out.Handle());
        if (result) *result = r;
        return out.Written();
    }

    // Hands every line of a block to the reader as the hangar's loader does; the results in
    // line order.
    static std::vector<int32_t> Load(CrewManager& crew, const std::vector<std::string>& lines) {
        // The lines go through the scenario reader rather than straight to the manager, so the
        // crew code gets them the way the host delivers them. Each line is used before the next
        // call, since that call points line at new text.
        ScopedLineBuffer block(lines);
        std::vector<int32_t> results;
        char* line = nullptr;
        while (oapiReadScenario_nextline(block.Handle(), line))
            results.push_back(crew.ReadCrewLine(line));
        return results;
    }

    // A vessel of 10200 kg with the hangar's set-up and default crew.
    OBJHANDLE HangarWithDefaultCrew(CrewManager& crew, const std::string& name, int index) {
        OBJHANDLE vessel = AddVessel(name, index);
        // The mass is set before the set-up because enrolling adds each member's weight to it:
        // 10200 + 219 = 10419. Set afterwards, it would overwrite the crew's share.
        oapiSetEmptyMass(vessel, 10200);
        HangarSetUp(crew, vessel);
        return vessel;
    }

    // A ready manager with a hundred seats whose first-line reset has already happened.
    OBJHANDLE LoadingManager(CrewManager& crew, const std::string& name, int index) {
        OBJHANDLE vessel = AddVessel(name, index);
        oapiSetEmptyMass(vessel, 10200);
        ReadyManager(crew, vessel);
        // These checks are EXPECT and not ASSERT because a fatal googletest assertion returns
        // without a value, which a function returning a handle can't do.
        EXPECT_EQ(crew.SetSeatLimit(100), 1);
        // A line with another key returns 0 but still counts as the first line: it triggers the
        // reset and moves crewLinesRead from -1 to 0.
        EXPECT_EQ(crew.ReadCrewLine("STATUS Landed Earth"), 0);
        EXPECT_EQ(crew.crewLinesRead, 0);
        return vessel;
    }
};

// Each line is the key, a blank, then role-name-age-pulse-weight, with blanks in the name written
// as '_'. The last member has no role, so its '-' follows the blank directly. The weights add up
// to 74 + 55 + 45 + 45 = 219, the figure the mass checks rely on.
const std::vector<std::string> kDefaultCrewLines = {
    "UMMUCREW Capt-Milo_Corvane-41-65-74",
    "UMMUCREW Eng-Greta_Lumenora-27-67-55",
    "UMMUCREW Doc-Oskar_Mendwelle-15-70-45",
    "UMMUCREW -Ruben_Jr_Corvane-15-70-45",
};

TEST_F(CrewLinesTest, TheDefaultCrewIsWrittenOneLinePerMemberInSlotOrder) {
    StartCrewWorld();
    CrewManager crew{};
    HangarWithDefaultCrew(crew, "Base", 0);
    int32_t result = 0;
    EXPECT_EQ(Write(crew, &result), kDefaultCrewLines);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(crew.MemberCount(), 4) << "writing changes nothing";
}

// Parses two lines typed by hand, so a mistake shared by the writer and the reader can't cancel
// itself out here. The second line has an empty role and a name of three words.
TEST_F(CrewLinesTest, TheWorkedExamplesReadBack) {
    StartCrewWorld();
    CrewManager crew{};
    LoadingManager(crew, "Base", 0);
    ASSERT_EQ(crew.ReadCrewLine("UMMUCREW Capt-Milo_Corvane-41-65-74"), 1);
    ASSERT_EQ(crew.ReadCrewLine("UMMUCREW -Ruben_Jr_Corvane-15-70-45"), 1);
    ExpectMember(crew.roster[0], {"Capt", "Milo Corvane", 41, 65, 74.0}, "Milo");
    ExpectMember(crew.roster[1], {"", "Ruben Jr Corvane", 15, 70, 45.0}, "Ruben");
    EXPECT_EQ(crew.MemberCount(), 2);
    EXPECT_EQ(crew.crewLinesRead, 2);
}

TEST_F(CrewLinesTest, SavingAndLoadingTheDefaultCrewGivesItBackUnchanged) {
    StartCrewWorld();
    CrewManager saved{};
    HangarWithDefaultCrew(saved, "Saved", 0);
    // The two foreign lines come first, as in a real vessel block. The STATUS line triggers the
    // reset, so the crew lines after it find an empty roster.
    std::vector<std::string> block = {"STATUS Landed Earth", "DOOR0 0 0.0000"};
    for (const std::string& line : Write(saved)) block.push_back(line);

    CrewManager loaded{};
    // This manager starts with the same four members, so equal rosters alone would prove little.
    // The result list and crewLinesRead of 4 show that the lines were really consumed.
    OBJHANDLE vessel = HangarWithDefaultCrew(loaded, "Loaded", 1);
    const double massBefore = sim::EmptyMass(vessel);
    EXPECT_EQ(Load(loaded, block), (std::vector<int32_t>{0, 0, 1, 1, 1, 1}));

    ASSERT_EQ(loaded.MemberCount(), 4);
    for (int32_t slot = 0; slot < 4; ++slot) {
        const CrewMember& a = saved.roster[slot];
        ExpectMember(loaded.roster[slot], {a.role, a.name, a.age, a.pulse, a.weight},
                     "slot " + std::to_string(slot));
    }
    EXPECT_EQ(loaded.crewMass, 219.0);
    // The reset takes 219 kg off and the four lines put 219 kg back, so the vessel ends at the
    // mass it had before the load.
    EXPECT_EQ(sim::EmptyMass(vessel), massBefore);
    EXPECT_EQ(ReadAirlock(vessel).rotation.z, 0) << "free seats: seat limit 4 - 4";
    EXPECT_EQ(loaded.crewLinesRead, 4);
    EXPECT_EQ(Write(loaded), kDefaultCrewLines);
}

TEST_F(CrewLinesTest, LoadingReplacesTheSetUpCrewWithTheCrewOfTheLines) {
    StartCrewWorld();
    CrewManager saved{};
    OBJHANDLE savedVessel = AddVessel("Saved", 0);
    ReadyManager(saved, savedVessel);
    // Neither '-' nor the apostrophe survives in a name: both are written as '_' and come back as
    // blanks, so "Jean-Luc O'Neil" returns as "Jean Luc O Neil".
    ASSERT_EQ(saved.EnrolMember("Jean-Luc O'Neil", 33, 72, 81, "Sec"), 1);
    // Holds the highest accepted age, pulse and weight, and a role of five letters that is stored
    // as the four letters "Pilo". The member after it has no role and takes the lowest weight, 5.
    ASSERT_EQ(saved.EnrolMember("Ann", 140, 180, 300, "Pilot"), 1);
    ASSERT_EQ(saved.EnrolMember("Bo", 1, 1, 5, nullptr), 1);
    const std::vector<std::string> lines = Write(saved);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"UMMUCREW Sec-Jean_Luc_O_Neil-33-72-81",
                                        "UMMUCREW Pilo-Ann-140-180-300", "UMMUCREW -Bo-1-1-5"}));

    CrewManager loaded{};
    OBJHANDLE vessel = HangarWithDefaultCrew(loaded, "Loaded", 1);
    EXPECT_EQ(Load(loaded, lines), (std::vector<int32_t>{1, 1, 1}));
    ASSERT_EQ(loaded.MemberCount(), 3);
    ExpectMember(loaded.roster[0], {"Sec", "Jean Luc O Neil", 33, 72, 81.0}, "slot 0");
    ExpectMember(loaded.roster[1], {"Pilo", "Ann", 140, 180, 300.0}, "slot 1");
    ExpectMember(loaded.roster[2], {"", "Bo", 1, 1, 5.0}, "slot 2");
    // Three lines refill slots 0 to 2 of a roster that held four, so only the reset can have
    // emptied slot 3. The new crew weighs 81 + 300 + 5 = 386.
    ExpectCleared(loaded.roster[3], "the default crew's last slot");
    EXPECT_EQ(loaded.crewMass, 386.0);
    EXPECT_EQ(sim::EmptyMass(vessel), 10200.0 + 386.0);
    EXPECT_EQ(ReadAirlock(vessel).rotation.z, 1) << "free seats: 4 - 3";
}

TEST_F(CrewLinesTest, TheFirstLineEmptiesTheSetUpCrewWhateverItHolds) {
    StartCrewWorld();
    // No entry yields a member: a foreign line, an empty one, the bare key, a crew line with age 0
    // and a key with junk behind it. The default crew must go all the same, because the reset
    // depends on being first and not on the line being accepted.
    const char* firstLines[] = {"STATUS Landed Earth", "", "UMMUCREW", "UMMUCREW Capt-Milo-0-65-74",
                                "ummucrewX"};
    int index = 0;
    for (const char* first : firstLines) {
        const std::string what = std::string("first line \"") + first + "\"";
        CrewManager crew{};
        // Each case needs a freshly attached manager, since the reset happens once per Attach and
        // a second case on the same manager would not see it.
        OBJHANDLE vessel = HangarWithDefaultCrew(crew, "Base" + std::to_string(index), index);
        ++index;
        EXPECT_EQ(crew.ReadCrewLine(first), 0) << what;
        EXPECT_EQ(crew.MemberCount(), 0) << what;
        EXPECT_EQ(crew.crewMass, 0.0) << what;
        EXPECT_EQ(sim::EmptyMass(vessel), 10200.0) << what;
        EXPECT_EQ(crew.crewLinesRead, 0) << what;
        // The published rotation carries three numbers: the airlock state 1, the auxiliary number
        // 0 and the free seats, here all 4 of the hangar's limit.
        ExpectVector(ReadAirlock(vessel).rotation, 1, 0, 4, what.c_str());
        for (int32_t slot = 0; slot < 4; ++slot)
            ExpectCleared(crew.roster[slot], what + ", slot " + std::to_string(slot));
    }
}

// A dismissal leaves the old last slot as it was; the reset on the first line still empties
// it, and every slot that ever held a member, while the slots beyond them are never read.
TEST_F(CrewLinesTest, TheResetEmptiesTheSlotsDismissedMembersLeft) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = HangarWithDefaultCrew(crew, "Base", 0);
    ASSERT_EQ(crew.MemberCount(), 4);
    // Copied into a string of its own, because a pointer into the slot would later be compared
    // with itself and match whatever the slot held.
    const std::string last = crew.roster[3].name;
    // The last member leaves first, so slot 3 drops out of the count with its name still in it.
    // After the second dismissal two members are aboard, while the reset still has four slots to
    // empty.
    ASSERT_EQ(crew.DismissMember(crew.roster[3].name), 1);
    ASSERT_EQ(crew.DismissMember(crew.roster[0].name), 1);
    ASSERT_EQ(crew.MemberCount(), 2);
    EXPECT_STREQ(crew.roster[3].name, last.c_str()) << "left as it was by the dismissal";
    EXPECT_EQ(crew.ReadCrewLine("STATUS Landed Earth"), 0);
    EXPECT_EQ(crew.MemberCount(), 0);
    EXPECT_EQ(sim::EmptyMass(vessel), 10200.0);
    for (int32_t slot = 0; slot < 4; ++slot)
        ExpectCleared(crew.roster[slot], "slot " + std::to_string(slot));

    // The slots a load filled are emptied by the next Attach.
    ASSERT_EQ(crew.ReadCrewLine("UMMUCREW Capt-Milo-41-65-74"), 1);
    ASSERT_EQ(crew.ReadCrewLine("UMMUCREW Eng-Greta-27-67-55"), 1);
    ASSERT_EQ(crew.Attach(vessel), 1);
    // Read from the field, since the airlock box has not been set again after this Attach and the
    // manager is therefore not ready.
    EXPECT_EQ(crew.memberCount, 0);
    for (int32_t slot = 0; slot < 4; ++slot)
        ExpectCleared(crew.roster[slot], "after Attach, slot " + std::to_string(slot));
}

TEST_F(CrewLinesTest, TheResetHappensOnceAfterAttach) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = HangarWithDefaultCrew(crew, "Base", 0);
    // The first line here is itself a crew line, so one call both empties the default crew and
    // enrols Milo. The foreign line in the middle returns 0 and must not empty the roster again.
    EXPECT_EQ(Load(crew, {"UMMUCREW Capt-Milo_Corvane-41-65-74", "STATUS Landed Earth",
                          "UMMUCREW Eng-Greta_Lumenora-27-67-55"}),
              (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(crew.MemberCount(), 2) << "later lines keep what the first one left";
    EXPECT_STREQ(crew.MemberName(0), "Milo Corvane");
    EXPECT_STREQ(crew.MemberName(1), "Greta Lumenora");
    EXPECT_EQ(sim::EmptyMass(vessel), 10200.0 + 74 + 55);
    // A member enrolled by hand after the load has begun has to survive later lines. The DOOR0
    // line below would remove this one if the reset could run twice.
    ASSERT_EQ(crew.EnrolMember("After Load", 30, 70, 70, "Crew"), 1);
    EXPECT_EQ(crew.ReadCrewLine("DOOR0 0 0.0000"), 0);
    EXPECT_EQ(crew.MemberCount(), 3);

    // A new Attach starts a new load.
    ASSERT_EQ(crew.Attach(vessel), 1);
    // -1 means that no line has arrived since the Attach, so the next one will trigger the reset
    // again.
    EXPECT_EQ(crew.crewLinesRead, -1);
}

// Setting the airlock box publishes 1000 as the second number, and it stays until the seats or the
// roster change. The reset counts as such a change even when nobody was aboard. The 8 free seats
// are the limit that Attach gives.
TEST_F(CrewLinesTest, TheResetPublishesEverySeatFreeAndTheAuxiliaryNumberZero) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = AddVessel("Base");
    ReadyManager(crew, vessel);
    ExpectVector(ReadAirlock(vessel).rotation, 1, 1000, 8, "before the first line");
    EXPECT_EQ(crew.ReadCrewLine("STATUS Landed Earth"), 0);
    ExpectVector(ReadAirlock(vessel).rotation, 1, 0, 8, "after the first line");
}

// All cases feed one manager, so the roster grows by one per line and each check compares with the
// values taken just before the call. The hundred seats of LoadingManager leave room for the whole
// table.
TEST_F(CrewLinesTest, AcceptedLines) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = LoadingManager(crew, "Base", 0);
    struct Case {
        std::string line;
        ExpectedMember member;
    };
    // Thirty characters, of which a name keeps 25, so the stored name ends at 'y'.
    const std::string longName = "Abcdefghijklmnopqrstuvwxyz1234";
    // A number is read from at most five characters: "00041" gives 41, but "000041" is read as
    // "00004" and gives 4. One leading '+' is allowed, and reading stops at the first non-digit,
    // so "41yrs" is 41. The value word ends at a blank, tab or line-break character, while bytes
    // such as \xA0 or \x1F belong to it and land in the role. The literal after \xA0 is split
    // because a hex escape would otherwise swallow the 'D' of "Doc".
    const Case cases[] = {
        {"UMMUCREW Capt-Milo_Corvane-41-65-74", {"Capt", "Milo Corvane", 41, 65, 74}},
        {"ummucrew Capt-Milo_Corvane-41-65-74", {"Capt", "Milo Corvane", 41, 65, 74}},
        {"UmMuCrEw -Ruben_Jr_Corvane-15-70-45", {"", "Ruben Jr Corvane", 15, 70, 45}},
        {"UMMUCREWCapt-Milo-41-65-74", {"Capt", "Milo", 41, 65, 74}},
        {"UMMUCREW \t  Eng-Greta-27-67-55 more words", {"Eng", "Greta", 27, 67, 55}},
        {"UMMUCREW Eng-Greta-27-67-55\r", {"Eng", "Greta", 27, 67, 55}},
        {"UMMUCREW\v\f\n-Milo-41-65-74\vmore", {"", "Milo", 41, 65, 74}},
        {"UMMUCREW \xA0"
         "Doc-Milo-41-65-74\x85",
         {"\xA0"
          "Doc",
          "Milo", 41, 65, 74}},
        {"UMMUCREW \x1F-Milo-41-65-74", {"\x1F", "Milo", 41, 65, 74}},
        {"UMMUCREW -Least-1-0-5", {"", "Least", 1, 0, 5}},
        {"UMMUCREW -Most-140-180-300", {"", "Most", 140, 180, 300}},
        {"UMMUCREW Captain-Milo-41-65-74", {"Capt", "Milo", 41, 65, 74}},
        {"UMMUCREW Ca-Milo-41-65-74", {"Ca", "Milo", 41, 65, 74}},
        {"UMMUCREW A_B-Milo-41-65-74", {"A_B", "Milo", 41, 65, 74}},
        {"UMMUCREW Doc-Jean.Luc'O-41-65-74", {"Doc", "Jean Luc O", 41, 65, 74}},
        {"UMMUCREW Doc-_Milo_-41-65-74", {"Doc", " Milo ", 41, 65, 74}},
        {"UMMUCREW -___-41-65-74", {"", "   ", 41, 65, 74}},  // blanks are not an empty name
        {"UMMUCREW Doc-" + longName + "-41-65-74",
         {"Doc", "Abcdefghijklmnopqrstuvwxy", 41, 65, 74}},
        {"UMMUCREW -Milo-+41-+65-+74", {"", "Milo", 41, 65, 74}},
        {"UMMUCREW -Milo-41yrs-65bpm-74kg", {"", "Milo", 41, 65, 74}},
        {"UMMUCREW -Milo-00041-00065-00074", {"", "Milo", 41, 65, 74}},
        {"UMMUCREW -Milo-000041-65-74", {"", "Milo", 4, 65, 74}},
        {"UMMUCREW -Milo-41-65-74-99", {"", "Milo", 41, 65, 74}},
    };
    for (const Case& c : cases) {
        const std::string what = "line \"" + c.line + "\"";
        const int32_t count = crew.memberCount;
        const double crewMass = crew.crewMass;
        const double emptyMass = sim::EmptyMass(vessel);
        // Fatal on failure, because the next check reads roster[count], which holds this case's
        // member only if the line was accepted.
        ASSERT_EQ(crew.ReadCrewLine(c.line.c_str()), 1) << what;
        ASSERT_EQ(crew.memberCount, count + 1) << what;
        ExpectMember(crew.roster[count], c.member, what);
        // The sums can be compared exactly because they consist of whole numbers. For the first
        // case crewMass goes from 0 to 74, the empty mass from 10200 to 10274 and the free seats
        // from 100 to 99.
        EXPECT_EQ(crew.crewMass, crewMass + c.member.weight) << what;
        EXPECT_EQ(sim::EmptyMass(vessel), emptyMass + c.member.weight) << what;
        EXPECT_EQ(crew.crewLinesRead, count + 1) << what;
        EXPECT_EQ(ReadAirlock(vessel).rotation.z, 100 - (count + 1)) << what;
    }
}

TEST_F(CrewLinesTest, RefusedCrewLinesClearTheSlotAndChangeNothingElse) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = LoadingManager(crew, "Base", 0);
    // Puts one good member in slot 0, so the checks can tell that a refused line clears only the
    // slot it was being read into. The final check confirms that this member is unchanged.
    ASSERT_EQ(crew.ReadCrewLine("UMMUCREW Capt-Milo_Corvane-41-65-74"), 1);
    // The limits that show here are age 1 to 140, pulse up to 180 and weight 5 to 300. In the last
    // line the extra '-' makes the role "C", the name "p" and the age "Milo", which reads as 0 and
    // is refused.
    const char* lines[] = {
        "UMMUCREW Capt-Milo-0-65-74",       // age 0
        "UMMUCREW Capt-Milo-141-65-74",     // age 141
        "UMMUCREW Capt-Milo-41-181-74",     // pulse 181
        "UMMUCREW Capt-Milo-41-65-4",       // weight 4
        "UMMUCREW Capt-Milo-41-65-301",     // weight 301
        "UMMUCREW Capt-Milo-123456-65-74",  // read from five characters: 12345
        "UMMUCREW Capt-Milo-abc-65-74",     // no digits: 0
        "UMMUCREW Capt-Milo--65-74",        // empty age
        "UMMUCREW Capt-Milo-++41-65-74",    // one '+' at most
        "UMMUCREW Capt-Milo- 41-65-74",     // the word ends at the blank
        "UMMUCREW Capt-Milo-41-65",         // no weight
        "UMMUCREW Capt-Milo-41",            // no pulse
        "UMMUCREW Capt-Milo",               // no age
        "UMMUCREW Captain",                 // a role but no '-' at all
        "UMMUCREW Capt--41-65-74",          // empty name
        "UMMUCREW",                         // only the key
        "UMMUCREW    ",                     // only the key and blanks
        "UMMUCREW C-p-Milo-41-65-74",       // a role with '-' shifts the fields
    };
    for (const char* line : lines) {
        const std::string what = std::string("line \"") + line + "\"";
        const int32_t slot = crew.memberCount;
        const double crewMass = crew.crewMass;
        const double emptyMass = sim::EmptyMass(vessel);
        const int32_t linesRead = crew.crewLinesRead;
        // Fills the next free slot with old data first. It would be empty otherwise, and the check
        // that a refused line clears it would pass without any clearing.
        crew.roster[slot] = CrewMember{"Old Data", 50, 60, 70, "Old"};
        EXPECT_EQ(crew.ReadCrewLine(line), 0) << what;
        ExpectCleared(crew.roster[slot], what);
        EXPECT_EQ(crew.memberCount, slot) << what;
        EXPECT_EQ(crew.crewMass, crewMass) << what;
        EXPECT_EQ(sim::EmptyMass(vessel), emptyMass) << what;
        EXPECT_EQ(crew.crewLinesRead, linesRead) << what;
        EXPECT_EQ(ReadAirlock(vessel).rotation.z, 100 - slot) << what;
    }
    ExpectMember(crew.roster[0], {"Capt", "Milo Corvane", 41, 65, 74}, "the member before");
}

// The key has to start at the first character and match in full, so a leading blank, a leading 'X'
// or a missing last letter makes the line foreign.
TEST_F(CrewLinesTest, LinesOfOtherKeysAreLeftAloneWithTheSlot) {
    StartCrewWorld();
    CrewManager crew{};
    LoadingManager(crew, "Base", 0);
    const char* lines[] = {
        "UMMUCREX Capt-Milo-41-65-74",  "UMMUCRE",        " UMMUCREW Capt-Milo-41-65-74",
        "XUMMUCREW Capt-Milo-41-65-74", "DOOR0 1 1.0000", ""};
    for (const char* line : lines) {
        const std::string what = std::string("line \"") + line + "\"";
        // Foreign and refused lines both return 0, and the old data tells them apart: a refused
        // crew line wipes the slot, a foreign one must leave it as it is.
        crew.roster[0] = CrewMember{"Old Data", 50, 60, 70, "Old"};
        EXPECT_EQ(crew.ReadCrewLine(line), 0) << what;
        ExpectMember(crew.roster[0], {"Old", "Old Data", 50, 60, 70}, what);
        EXPECT_EQ(crew.memberCount, 0) << what;
        EXPECT_EQ(crew.crewLinesRead, 0) << what;
    }
}

TEST_F(CrewLinesTest, AValueWordIsCutAt399Characters) {
    StartCrewWorld();
    CrewManager crew{};
    LoadingManager(crew, "Base", 0);
    // "-" + name + "-41-65-74": 399 characters with a 389-character name, 400 with 390.
    const std::string fits = "UMMUCREW -" + std::string(389, 'N') + "-41-65-74";
    // One character more pushes the last digit over the cut, so "74" is read as 7. That is still
    // at least 5, and the line is accepted with the shorter weight.
    const std::string cut = "UMMUCREW -" + std::string(390, 'N') + "-41-65-74";
    // The cut falls inside the run of 'x' here, well after the weight, so all fields are intact.
    const std::string tail = "UMMUCREW -Milo-41-65-74" + std::string(5000, 'x');
    const std::string beyond = "UMMUCREW -" + std::string(500, 'N') + "-41-65-74";

    ASSERT_EQ(crew.ReadCrewLine(fits.c_str()), 1);
    // Two cuts apply one after the other: the word keeps 399 characters, then the name in it keeps
    // 25.
    ExpectMember(crew.roster[0], {"", "NNNNNNNNNNNNNNNNNNNNNNNNN", 41, 65, 74}, "399 characters");
    ASSERT_EQ(crew.ReadCrewLine(cut.c_str()), 1);
    ExpectMember(crew.roster[1], {"", "NNNNNNNNNNNNNNNNNNNNNNNNN", 41, 65, 7}, "cut in the weight");
    ASSERT_EQ(crew.ReadCrewLine(tail.c_str()), 1);
    ExpectMember(crew.roster[2], {"", "Milo", 41, 65, 74}, "a long tail after the weight");
    // With 500 letters the word ends inside the name, so there is no age to read and the line is
    // refused.
    EXPECT_EQ(crew.ReadCrewLine(beyond.c_str()), 0) << "the age lies beyond the cut";
    EXPECT_EQ(crew.MemberCount(), 3);
}

TEST_F(CrewLinesTest, LinesBeyondTheSeatLimitAreNotConsumed) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = HangarWithDefaultCrew(crew, "Base", 0);
    const std::vector<int32_t> results = Load(
        crew, {"STATUS Landed Earth", "UMMUCREW Capt-One-30-70-61", "UMMUCREW Eng-Two-30-70-62",
               "UMMUCREW Doc-Three-30-70-63", "UMMUCREW -Four-30-70-64", "UMMUCREW -Five-30-70-65",
               "UMMUCREW -Six-30-70-66"});
    // The STATUS line gives 0, the next four lines take the hangar's four seats, and the last two
    // are well formed but return 0 because no seat is left. The masses count only those aboard: 61
    // + 62 + 63 + 64 = 250.
    EXPECT_EQ(results, (std::vector<int32_t>{0, 1, 1, 1, 1, 0, 0}));
    ASSERT_EQ(crew.MemberCount(), 4);
    EXPECT_STREQ(crew.MemberName(3), "Four");
    EXPECT_EQ(crew.FindMember("Five"), -1);
    EXPECT_EQ(crew.crewMass, 61.0 + 62 + 63 + 64);
    EXPECT_EQ(sim::EmptyMass(vessel), 10200.0 + 250);
    EXPECT_EQ(ReadAirlock(vessel).rotation.z, 0);
    EXPECT_EQ(crew.crewLinesRead, 4);
}

TEST_F(CrewLinesTest, WrittenLinesAndHowTheyReadBack) {
    StartCrewWorld();
    struct Case {
        const char* name;
        int32_t age, pulse, weight;
        const char* role;
        const char* written;
        int32_t readResult;
        ExpectedMember readBack;  // when accepted
    };
    // A blank in a role is written as '_' and stays one on reading, unlike in a name. A '-' in a
    // role is written as it stands and shifts the fields: role "C-p" makes the age "Milo", so the
    // line is refused. Role "A-B" with name "40" reads back as role A, name B, age 40, pulse 30
    // and weight 70, with the last 70 ignored. The empty name can be enrolled and written, but its
    // line is refused.
    const Case cases[] = {
        {"Milo Corvane",
         41,
         65,
         74,
         "Capt",
         "UMMUCREW Capt-Milo_Corvane-41-65-74",
         1,
         {"Capt", "Milo Corvane", 41, 65, 74}},
        {"Still",
         30,
         0,
         70,
         "Crew",
         "UMMUCREW Crew-Still-30-0-70",
         1,
         {"Crew", "Still", 30, 0, 70}},
        {"", 30, 70, 70, "Crew", "UMMUCREW Crew--30-70-70", 0, {}},
        {"Ann Lee",
         30,
         70,
         70,
         "A B",
         "UMMUCREW A_B-Ann_Lee-30-70-70",
         1,
         {"A_B", "Ann Lee", 30, 70, 70}},
        {"Milo", 41, 65, 74, "C-p", "UMMUCREW C-p-Milo-41-65-74", 0, {}},
        {"40", 30, 70, 70, "A-B", "UMMUCREW A-B-40-30-70-70", 1, {"A", "B", 40, 30, 70}},
    };
    CrewManager saved{};
    OBJHANDLE savedVessel = AddVessel("Saved", 0);
    ReadyManager(saved, savedVessel);
    ASSERT_EQ(saved.SetSeatLimit(100), 1);
    for (const Case& c : cases)
        ASSERT_EQ(saved.EnrolMember(c.name, c.age, c.pulse, c.weight, c.role), 1) << c.written;
    const std::vector<std::string> lines = Write(saved);
    // Lines come out in slot order, so line i belongs to case i. The size is checked first because
    // the loop below uses the line index to pick from the table.
    ASSERT_EQ(lines.size(), sizeof cases / sizeof cases[0]);

    CrewManager loaded{};
    LoadingManager(loaded, "Loaded", 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(lines[i], c.written);
        // Taken before the call and kept apart from i, because a refused line uses no slot: after
        // the empty name at i = 2 is refused, case 3 goes into slot 2.
        const int32_t slot = loaded.memberCount;
        ASSERT_EQ(loaded.ReadCrewLine(lines[i].c_str()), c.readResult) << c.written;
        if (c.readResult == 1) ExpectMember(loaded.roster[slot], c.readBack, c.written);
    }
}

TEST_F(CrewLinesTest, WithoutMassBookkeepingTheEmptyMassStays) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = HangarWithDefaultCrew(crew, "Base", 0);
    // Switched off only after the default crew has been added to the vessel. The load then neither
    // takes off the old 219 kg nor adds the new 123 kg, so the vessel stays at 10419, while
    // crewMass goes on following the roster.
    crew.massBookkeeping = 0;
    EXPECT_EQ(Load(crew, {"UMMUCREW Capt-One-30-70-61", "UMMUCREW Eng-Two-30-70-62"}),
              (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(crew.crewMass, 123.0);
    EXPECT_EQ(sim::EmptyMass(vessel), 10200.0 + 219);
}

TEST_F(CrewLinesTest, WritingIsRefusedWithoutCrewOrHandleOrReadiness) {
    StartCrewWorld();
    CrewManager empty{};
    ReadyManager(empty, AddVessel("Empty", 0));
    // Starts at -1 so that a 0 can only come from the call itself.
    int32_t result = -1;
    EXPECT_TRUE(Write(empty, &result).empty()) << "nobody aboard: no crew line";
    EXPECT_EQ(result, 0);

    CrewManager crew{};
    HangarWithDefaultCrew(crew, "Base", 1);
    EXPECT_EQ(crew.WriteCrewLines(nullptr), 0);
    // Drops the airlock-box part of the readiness word while the four members stay in the roster,
    // so the refusal can only come from the manager not being ready.
    crew.readyFlags = kReadyAttached;
    EXPECT_TRUE(Write(crew, &result).empty()) << "not ready";
    EXPECT_EQ(result, 0);

    CrewManager fresh{};
    EXPECT_TRUE(Write(fresh, &result).empty());
    EXPECT_EQ(result, 0);
}

// Attach fails with -999 here, and the manager never becomes ready. The load must then pass over
// even a well-formed crew line, with both the ready count and the raw field staying 0.
TEST_F(CrewLinesTest, WithoutTheCrewPlugInNoLineIsConsumedAndNoneIsWritten) {
    StartCrewWorld({/*pluginFile=*/false, "2.0"});
    CrewManager crew{};
    OBJHANDLE vessel = AddVessel("Base");
    ASSERT_EQ(crew.Attach(vessel), -999);
    EXPECT_EQ(crew.SetAirlockBox(1, -99, -97, -10, 10, -183, -179), 0);
    EXPECT_EQ(Load(crew, {"STATUS Landed Earth", "UMMUCREW Capt-Milo_Corvane-41-65-74"}),
              (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(crew.MemberCount(), 0);
    EXPECT_EQ(crew.memberCount, 0);
    int32_t result = -1;
    EXPECT_TRUE(Write(crew, &result).empty());
    EXPECT_EQ(result, 0);
}

TEST_F(CrewLinesTest, LinesBeforeTheManagerIsReadyDoNotStartTheLoad) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = AddVessel("Base");
    ASSERT_EQ(crew.Attach(vessel), 1);
    EXPECT_EQ(crew.ReadCrewLine("UMMUCREW Capt-Milo_Corvane-41-65-74"), 0);
    // The line came after Attach but before the airlock box, so it was not counted as the first
    // one. The reset is still due once the manager is ready.
    EXPECT_EQ(crew.crewLinesRead, -1);
    ASSERT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 1);
    ASSERT_EQ(crew.EnrolMember("Set Up", 30, 70, 70, "Crew"), 1);

    EXPECT_EQ(crew.ReadCrewLine(nullptr), 0);
    EXPECT_EQ(crew.crewLinesRead, -1) << "a null line does not start the load";
    EXPECT_EQ(crew.MemberCount(), 1);

    // This is the first line the ready manager accepts as a line, so it removes the set-up member
    // and then enrols Milo, which leaves the count at 1.
    EXPECT_EQ(crew.ReadCrewLine("UMMUCREW Capt-Milo_Corvane-41-65-74"), 1);
    EXPECT_EQ(crew.MemberCount(), 1) << "the set-up member left on the first line";
    EXPECT_STREQ(crew.MemberName(0), "Milo Corvane");

    CrewManager fresh{};
    EXPECT_EQ(fresh.ReadCrewLine("UMMUCREW Capt-Milo_Corvane-41-65-74"), 0);
    EXPECT_EQ(fresh.memberCount, 0);
}

}  // namespace

// Every vessel that embeds the crew module hands it each line of its block and writes what it
// gives back: crew lines the roster does not take are kept, in their order, after the roster.
class KeptLinesTest : public CrewLinesTest {
  protected:
    // Like Load, but through TakeScenarioLine, which tells three outcomes apart: 1 for a member
    // seated, 2 for a crew line kept as text and 0 for a line that belongs to someone else.
    static std::vector<int32_t> Take(CrewManager& crew, const std::vector<std::string>& lines) {
        ScopedLineBuffer block(lines);
        std::vector<int32_t> results;
        char* line = nullptr;
        while (oapiReadScenario_nextline(block.Handle(), line))
            results.push_back(crew.TakeScenarioLine(line));
        return results;
    }
    // Gives the lines of the roster first and the kept lines after them, so a test can compare the
    // whole saved output in one go.
    static std::vector<std::string> WriteAll(const CrewManager& crew) {
        ScopedLineBuffer out;
        crew.WriteCrewScenarioLines(out.Handle());
        return out.Written();
    }
};

TEST_F(KeptLinesTest, WhatTheRosterLeavesIsKeptAndAReadableLineWithNoSeatIsASurplusLine) {
    StartCrewWorld();
    CrewManager crew{};
    HangarWithDefaultCrew(crew, "Base", 0);
    const std::vector<int32_t> results =
        Take(crew,
             {"STATUS Landed Earth", "UMMUCREW Capt-One-30-70-61", "UMMUCREW Bad-F-x-70-80",
              "UMMUCREW Eng-Two-30-70-62", "UMMUCREW Doc-Three-30-70-63", "UMMUCREW -Four-30-70-64",
              "ummucrew\t -Five-30-70-65 and more", "UMMUCREW Bad-G-x-70-80",
              "UMMUSURPLUS -Six-30-70-66", "DOOR0 1 1.0000", "UMMUCREX -Seven-30-70-67"});
    // "Bad-F" has the age "x" and is kept as it came. "Five" is readable but finds all four seats
    // taken, so it is kept under the UMMUSURPLUS key, with its trailing words and with the tab and
    // blank reduced to one blank. "Bad-G" also arrives when the seats are full, but being
    // unreadable it keeps its UMMUCREW key. The last two lines return 0 and don't appear in the
    // output.
    EXPECT_EQ(results, (std::vector<int32_t>{0, 1, 2, 1, 1, 1, 2, 2, 2, 0, 0}));
    EXPECT_EQ(crew.MemberCount(), 4);
    EXPECT_EQ(WriteAll(crew), (std::vector<std::string>{
                                  "UMMUCREW Capt-One-30-70-61",
                                  "UMMUCREW Eng-Two-30-70-62",
                                  "UMMUCREW Doc-Three-30-70-63",
                                  "UMMUCREW -Four-30-70-64",
                                  "UMMUCREW Bad-F-x-70-80",
                                  "UMMUSURPLUS -Five-30-70-65 and more",
                                  "UMMUCREW Bad-G-x-70-80",
                                  "UMMUSURPLUS -Six-30-70-66",
                              }));
}

TEST_F(KeptLinesTest, ASurplusLineNeverTakesASeatEvenWhenOneIsFree) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = HangarWithDefaultCrew(crew, "Base", 0);
    // Saved with Milo out on EVA: three aboard, and the fifth line of an earlier load.
    EXPECT_EQ(
        Take(crew, {"UMMUCREW Eng-Greta_Lumenora-27-67-55", "UMMUCREW Doc-Oskar_Mendwelle-15-70-45",
                    "UMMUCREW -Ruben_Jr_Corvane-15-70-45", "UMMUSURPLUS -Fifth-30-70-80"}),
        (std::vector<int32_t>{1, 1, 1, 2}));
    // Three of the four seats are taken, so the surplus line was kept although there was room for
    // it. Reading it as a crew line would give away the seat that Milo needs on his return.
    EXPECT_EQ(crew.MemberCount(), 3);
    EXPECT_EQ(crew.FindMember("Fifth"), -1);
    EXPECT_EQ(ReadAirlock(vessel).rotation.z, 1) << "Milo's seat stays free for him";
    EXPECT_EQ(crew.EnrolMember("Milo Corvane", 41, 65, 74, "Capt"), 1);
    EXPECT_EQ(WriteAll(crew).back(), "UMMUSURPLUS -Fifth-30-70-80");
}

TEST_F(KeptLinesTest, WithoutTheCrewPlugInEveryCrewLineIsKeptAsItCame) {
    StartCrewWorld({/*pluginFile=*/false, "2.0"});
    CrewManager crew{};
    ASSERT_EQ(crew.Attach(AddVessel("Base")), -999);
    const std::vector<std::string> lines = {"UMMUCREW Capt-Milo_Corvane-41-65-74",
                                            "UMMUCREW Eng-Greta_Lumenora-27-67-55",
                                            "UMMUSURPLUS -Fifth-30-70-80"};
    // Nothing can be seated without the plug-in, so each line gives 2. The keys stay as they were:
    // a readable UMMUCREW line doesn't turn into a surplus line here, and a later load with the
    // plug-in can still seat it.
    EXPECT_EQ(Take(crew, lines), (std::vector<int32_t>{2, 2, 2}));
    EXPECT_EQ(WriteAll(crew), lines);
    EXPECT_EQ(crew.TakeScenarioLine(nullptr), 0);
}

TEST_F(KeptLinesTest, AnAttachForgetsTheLinesKeptBefore) {
    StartCrewWorld();
    CrewManager crew{};
    OBJHANDLE vessel = HangarWithDefaultCrew(crew, "Base", 0);
    // The age "x" can't be read, so the line is kept. The same call also spends the first-line
    // reset, which removes the default crew.
    EXPECT_EQ(crew.TakeScenarioLine("UMMUCREW Bad-F-x-70-80"), 2);
    ASSERT_EQ(crew.Attach(vessel), 1);
    EXPECT_EQ(crew.keptLines.count, 0);
    // Empty output needs both an empty roster and no kept lines. Without clearing the kept lines,
    // a second load would write them again next to its own.
    EXPECT_TRUE(WriteAll(crew).empty());
}
