// The roster: enrolment with its cuts and clamps, dismissal and slot order, lookups, and the
// crew mass, empty mass and free seats kept in step.
#include <string>

#include "host/text.h"
#include "tests/crew/crew_world.h"

namespace {

// Enrols and dismisses members on a manager made ready on one vessel, and checks that four things
// stay in step: the roster slots, crewMass, the vessel's empty mass and the free seats shown in
// rotation.z of its airlock point. SetUp gives the vessel a known mass before any crew is aboard.
// Tests that depend on the number of seats set the limit first, because a full vessel refuses
// enrolment.
class RosterTest : public CrewWorld {
  protected:
    void SetUp() override {
        StartCrewWorld();
        base = AddVessel("Base");
        // Set before the manager is made ready, so that later checks can count the crew's weight
        // on top of 10200.
        oapiSetEmptyMass(base, 10200);
        ReadyManager(crew, base);
    }

    // Names in slot order, joined with '|'.
    std::string Names() const {
        std::string out;
        for (int32_t slot = 0; slot < crew.MemberCount(); ++slot)
            out += (slot ? "|" : "") + std::string(crew.MemberName(slot));
        return out;
    }

    OBJHANDLE base = nullptr;
    CrewManager crew{};
};

TEST(CleanName, KeepsLettersAndDigitsAndBlanksTheRest) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Each unwanted byte becomes one blank and the length stays the same: the accented letter is
    // two bytes in UTF-8 and leaves two blanks. Blanks at the ends are not trimmed.
    const Case cases[] = {
        {"Milo Corvane", "Milo Corvane"},
        {"Jean-Luc O'Neil", "Jean Luc O Neil"},
        {"R2_D2.", "R2 D2 "},
        {"\tTab\x01", " Tab "},
        {"Zo\xc3\xa9", "Zo  "},
        {"  trail  ", "  trail  "},
        {"", ""},
    };
    for (const Case& c : cases) {
        char text[64];
        // CleanName changes the text in place, so the literal is copied into a writable buffer
        // first.
        CopyText(text, sizeof text, c.input);
        CleanName(text);
        EXPECT_STREQ(text, c.expected) << "input \"" << c.input << "\"";
    }
    CleanName(nullptr);  // left alone
}

TEST_F(RosterTest, EnrolmentCutsCleansAndClamps) {
    struct Case {
        const char* name;
        int32_t age, pulse, weight;
        const char* role;
        const char* storedName;
        int32_t storedAge, storedPulse;
        double storedWeight;
        const char* storedRole;
    };
    // Names are cut to 25 characters and roles to 4. Age is held to 1..140, pulse to 0..180 and
    // weight to 5..300, so Young's 0, -5 and 2 become 1, 0 and 5. A null role is stored as empty
    // text.
    const Case cases[] = {
        {"Jean-Luc O'Neil", 30, 70, 70, "Sec", "Jean Luc O Neil", 30, 70, 70, "Sec"},
        {"Abcdefghijklmnopqrstuvwxyz1234", 30, 70, 70, "Captain", "Abcdefghijklmnopqrstuvwxy", 30,
         70, 70, "Capt"},
        {"Young", 0, -5, 2, nullptr, "Young", 1, 0, 5, ""},
        {"Old", 200, 250, 500, "", "Old", 140, 180, 300, ""},
        {"Edge", 140, 180, 300, "Eng", "Edge", 140, 180, 300, "Eng"},
        {"", 1, 0, 5, "Crew", "", 1, 0, 5, "Crew"},
    };
    ASSERT_EQ(crew.SetSeatLimit(100), 1);
    int32_t slot = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(crew.EnrolMember(c.name, c.age, c.pulse, c.weight, c.role), 1) << c.name;
        // Enrolment appends, so the slot number simply counts along with the cases.
        const CrewMember& m = crew.roster[slot++];
        EXPECT_STREQ(m.name, c.storedName) << c.name;
        EXPECT_EQ(m.age, c.storedAge) << c.name;
        EXPECT_EQ(m.pulse, c.storedPulse) << c.name;
        EXPECT_EQ(m.weight, c.storedWeight) << c.name;
        EXPECT_STREQ(m.role, c.storedRole) << c.name;
    }
}

TEST_F(RosterTest, OverlongTextsAreCutAndTerminated) {
    const std::string name(5000, 'N');
    const std::string role(5000, 'R');
    ASSERT_EQ(crew.EnrolMember(name.c_str(), 30, 70, 70, role.c_str()), 1);
    EXPECT_EQ(std::string(crew.MemberName(0)), std::string(25, 'N'));
    EXPECT_EQ(std::string(crew.MemberRole(0)), "RRRR");
    // The search does not cut its argument as enrolment does, so this member cannot be found under
    // the long name it was enrolled with.
    EXPECT_EQ(crew.DismissMember(name.c_str()), 0) << "40 characters or more find nobody";
    EXPECT_EQ(crew.AgeByName(name.c_str()), -1);
    EXPECT_STREQ(crew.RoleByName(name.c_str()), "");
    EXPECT_EQ(crew.MemberCount(), 1);
}

TEST_F(RosterTest, RefusedEnrolmentsChangeNothing) {
    EXPECT_EQ(crew.EnrolMember(nullptr, 30, 70, 70, "Crew"), 0);
    ASSERT_EQ(crew.SetSeatLimit(1), 1);
    ASSERT_EQ(crew.EnrolMember("Solo", 30, 70, 70, "Crew"), 1);
    // Taken with Solo's 70 already aboard; the refused enrolment must not add to it.
    const double mass = sim::EmptyMass(base);
    EXPECT_EQ(crew.EnrolMember("Second", 30, 70, 70, "Crew"), 0) << "no seat left";
    EXPECT_EQ(crew.MemberCount(), 1);
    EXPECT_EQ(crew.crewMass, 70.0);
    EXPECT_EQ(sim::EmptyMass(base), mass);
}

TEST_F(RosterTest, TheRosterHoldsAtMostOneHundred) {
    ASSERT_EQ(crew.SetSeatLimit(100), 1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(crew.EnrolMember(("M" + std::to_string(i)).c_str(), 30, 70, 50, ""), 1) << i;
    EXPECT_EQ(crew.EnrolMember("One Too Many", 30, 70, 50, ""), 0);
    EXPECT_EQ(crew.MemberCount(), 100);
    // 100 members of 50 each give 5000, and 100 seats less 100 members leave 0 free.
    EXPECT_EQ(crew.crewMass, 5000.0);
    EXPECT_EQ(ReadAirlock(base).rotation.z, 0);
    EXPECT_STREQ(crew.MemberName(99), "M99");
}

TEST_F(RosterTest, DismissalMovesTheLastMemberIntoTheGap) {
    for (const char* name : {"A", "B", "C", "D"})
        ASSERT_EQ(crew.EnrolMember(name, 30, 70, 60, ""), 1);
    // D moves from slot 3 into B's slot 1, which gives A, D, C. A slot number kept across a
    // dismissal may therefore mean somebody else afterwards.
    ASSERT_EQ(crew.DismissMember("B"), 1);
    EXPECT_EQ(Names(), "A|D|C");
    ASSERT_EQ(crew.DismissMember("D"), 1);
    EXPECT_EQ(Names(), "A|C");
    ASSERT_EQ(crew.DismissMember("C"), 1) << "the last slot only lowers the count";
    EXPECT_EQ(Names(), "A");
    EXPECT_STREQ(crew.roster[1].name, "C") << "the old slot is not cleared";
    EXPECT_EQ(crew.DismissMember("Nobody"), 0);
    EXPECT_EQ(crew.DismissMember(nullptr), 0);
    EXPECT_EQ(crew.MemberCount(), 1);
}

TEST_F(RosterTest, DismissalIgnoresCaseAndTakesTheWeightOff) {
    ASSERT_EQ(crew.SetSeatLimit(4), 1);
    ASSERT_EQ(crew.EnrolMember("Milo Corvane", 41, 65, 74, "Capt"), 1);
    ASSERT_EQ(crew.EnrolMember("Greta Lumenora", 27, 67, 55, "Eng"), 1);
    // 74 + 55 = 129 on top of the vessel's own mass, and 4 seats less 2 members leave 2 free.
    EXPECT_EQ(sim::EmptyMass(base), 10200.0 + 129.0);
    EXPECT_EQ(ReadAirlock(base).rotation.z, 2);

    ASSERT_EQ(crew.DismissMember("MILO CORVANE"), 1);
    EXPECT_EQ(Names(), "Greta Lumenora");
    EXPECT_EQ(crew.crewMass, 55.0);
    EXPECT_EQ(sim::EmptyMass(base), 10200.0 + 55.0);
    ExpectVector(ReadAirlock(base).rotation, 1, 0, 3, "free seats after the dismissal");
}

TEST_F(RosterTest, LookupsOutsideTheRosterGiveTheirEmptyValues) {
    ASSERT_EQ(crew.EnrolMember("Milo Corvane", 41, 65, 74, "Capt"), 1);
    // Enrolment accepts the same name again. The different age and role show which of the two a
    // lookup has found.
    ASSERT_EQ(crew.EnrolMember("milo corvane", 50, 65, 74, "Doc"), 1);
    for (int32_t slot : {-1, 2, 100, -100000}) {
        EXPECT_STREQ(crew.MemberName(slot), "") << slot;
        // Compares addresses, not texts: the result is the manager's own empty buffer and not
        // null.
        EXPECT_EQ(crew.MemberName(slot), crew.emptyText) << slot;
        EXPECT_EQ(crew.MemberAge(slot), -1) << slot;
        EXPECT_EQ(crew.MemberRole(slot), crew.emptyText) << slot;
    }
    EXPECT_EQ(crew.AgeByName("MILO corvane"), 41) << "the lower slot wins";
    EXPECT_STREQ(crew.RoleByName("milo CORVANE"), "Capt");
    EXPECT_EQ(crew.AgeByName(nullptr), -1);
    // A null name gives null, while an unknown name gives the empty buffer, so a caller has to be
    // ready for both.
    EXPECT_EQ(crew.RoleByName(nullptr), nullptr);
    EXPECT_EQ(crew.RoleByName("Nobody"), crew.emptyText);
    EXPECT_EQ(crew.AgeByName("Nobody"), -1);
    EXPECT_EQ(crew.AgeByName(std::string(39, 'x').c_str()), -1) << "39 characters search";
    // Enrolling is not an arrival, and nobody has left, so both names are still empty.
    EXPECT_STREQ(crew.LastArrivalName(), "");
    EXPECT_STREQ(crew.LastDepartureName(), "");
}

TEST_F(RosterTest, AManagerThatIsNotReadyLooksEmpty) {
    ASSERT_EQ(crew.EnrolMember("Milo Corvane", 41, 65, 74, "Capt"), 1);
    CrewManager fresh{};
    EXPECT_EQ(fresh.MemberCount(), 0);
    EXPECT_EQ(fresh.MemberName(0), fresh.emptyText);
    // Before the manager is ready the result is null even for a proper name, not the empty buffer
    // that an unknown name gets from a ready one.
    EXPECT_EQ(fresh.RoleByName("Milo Corvane"), nullptr);
    EXPECT_EQ(fresh.AgeByName("Milo Corvane"), -1);
    EXPECT_EQ(fresh.EnrolMember("Milo Corvane", 41, 65, 74, "Capt"), 0);
    EXPECT_EQ(fresh.DismissMember("Milo Corvane"), 0);
}

}  // namespace
