// The crew console's keys on a vessel that passes in texts of its own.
#include <gtest/gtest.h>

#include <string>

#include "tests/vessel_kit/kit_world.h"

namespace {

// Presses console keys on the Kit vessel and checks three things they share: the selected slot,
// the message line and the crew itself. Each press goes through the fixture to
// PerformCrewConsoleKey, which returns whether the key was the console's. Tests set the slot or
// the message by hand first, so that a change, or the lack of one, can be seen.
class CrewConsoleTest : public KitWorld {};

TEST_F(CrewConsoleTest, SelectionUsesTheVesselsTextsAndStaysWithinTheCrew) {
    // The texts are filled with slot, role, name and age. Cy Moor has a null role, which comes out
    // as nothing between the two slashes.
    const struct {
        DWORD key;
        int slot;
        const char* message;
    } presses[] = {
        {0x02, 1, "Next 1/Eng/Bo Lind/40"},      {0x02, 2, "Next 2//Cy Moor/50"},
        {0x02, 2, "Next 2//Cy Moor/50"},  // stops at the last member
        {0x03, 1, "Previous 1/Eng/Bo Lind/40"},  {0x03, 0, "Previous 0/Capt/Ana Vey/30"},
        {0x03, 0, "Previous 0/Capt/Ana Vey/30"},  // stops at 0
    };
    int row = 0;
    for (const auto& p : presses) {
        // Cleared so that 15.0 can only come from this press, even where the row repeats the text
        // before it.
        message.remaining = 0;
        EXPECT_TRUE(Press(p.key)) << "row " << row;
        EXPECT_EQ(slot, p.slot) << "row " << row;
        EXPECT_EQ(Message(), p.message) << "row " << row;
        EXPECT_EQ(message.remaining, 15.0) << "row " << row;
        ++row;
    }
}

// The kit has 6 seats and 3 members, which leaves 3 free.
TEST_F(CrewConsoleTest, StatusCountsFreeSeatsFromTheVesselsSeats) {
    EXPECT_TRUE(Press(0x1F));
    EXPECT_EQ(Message(), "3 souls aboard ship Kit, 3 seats available");
}

TEST_F(CrewConsoleTest, EjectShowsWhoLeftAndEveryAttemptResetsTheSlot) {
    slot = 2;
    EXPECT_TRUE(Press(0x01));
    EXPECT_EQ(Message(), "Cy Moor EJECTED");
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(crew.MemberCount(), 2);

    // Nobody in slot 5: the ejection fails, no message, the slot goes back to 0 all the same.
    ShowMessage(message, "before");
    slot = 5;
    EXPECT_TRUE(Press(0x01));
    EXPECT_EQ(Message(), "before");
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(crew.MemberCount(), 2);
}

TEST_F(CrewConsoleTest, EvaSendsTheSelectedMemberOutAndFailuresKeepTheSlot) {
    slot = 1;
    EXPECT_TRUE(Press(0x12));
    EXPECT_EQ(Message(), "EVA OK - Bo Lind left the ship");
    EXPECT_EQ(slot, 0);
    EXPECT_NE(Vessel("UMmu_Eng-Bo_Lind"), nullptr);

    // With Bo gone, Cy has moved up into slot 1. The slot below is therefore a valid choice, and
    // only the closed airlock stops the EVA.
    ASSERT_EQ(SetAirlock(crew, 0, kKitSetUp.airlock), 1);
    slot = 1;
    EXPECT_TRUE(Press(0x12));
    EXPECT_EQ(Message(), "Error, airlock is closed, unable to EVA");
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(crew.MemberCount(), 2);
}

TEST_F(CrewConsoleTest, WithNobodyAboardSelectionSaysSo) {
    // Each ejection puts the slot back to 0 and the rest move up, so three presses empty the ship
    // without selecting anyone.
    Press(0x01);
    Press(0x01);
    Press(0x01);
    ASSERT_EQ(crew.MemberCount(), 0);
    for (DWORD key : {0x02u, 0x03u}) {
        // Put up again for each key; otherwise the second key could do nothing and still pass on
        // the first one's message.
        ShowMessage(message, "before");
        EXPECT_TRUE(Press(key));
        EXPECT_EQ(Message(), "Sorry no one aboard unable to select");
        EXPECT_EQ(slot, 0);
    }
    EXPECT_TRUE(Press(0x12));
    EXPECT_EQ(Message(), "Error, no one on board, unable to EVA");
}

TEST_F(CrewConsoleTest, OtherKeysAreNotTheConsolesAndChangeNothing) {
    ShowMessage(message, "before");
    // A slot other than 0, so that an unwanted reset would show.
    slot = 1;
    for (DWORD key : {0x1Eu, 0x2Eu, 0x32u, 0x22u, 0x04u, 0x20u}) {  // A C M G 3 D
        EXPECT_FALSE(Press(key)) << std::hex << key;
        EXPECT_EQ(Message(), "before") << std::hex << key;
        EXPECT_EQ(slot, 1) << std::hex << key;
    }
    EXPECT_EQ(crew.MemberCount(), 3);
}

}  // namespace
