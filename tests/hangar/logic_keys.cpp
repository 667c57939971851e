// The hangar's fourteen keys: results and messages, selection limits, the modifier test and
// key releases.
#include <string>

#include "host/keys.h"
#include "sim/face/motion.h"
#include "tests/hangar/logic_fixture.h"

namespace {

// Sends key codes straight to the hangar's key handler and checks the result, the message line and
// the state left behind. A result of 1 means the hangar used the key up, and 0 leaves it to the
// host, even for door keys and M, which do act. Presses within a test build on each other, since
// selection, doors and roster persist between them. The second fixture docks a vessel at port 0,
// where E transfers the selected member to that vessel instead of sending them outside.
class HangarKeys : public HangarLogic {};

// The texts are compared exactly, blanks included: two stand before "Eng", one before "Capt", and
// three before the name of a member without a role, as in slot 3.
const char kSelectNext1[] =
    "Slot 1  Eng \"Greta Lumenora\" aged 27 Selected for EVA or Transfer, please press \"E\" to "
    "EVA";
const char kSelectPrevious0[] =
    "Slot 0 Capt \"Milo Corvane\" aged 41 Selected for EVA or Transfer, please press \"E\" to EVA";

TEST_F(HangarKeys, EachKeyGivesItsResultAndMessage) {
    // The order of the cases matters: the first selection key moves from slot 0 to 1, and the next
    // one moves back to 0.
    struct Case {
        DWORD key;
        int result;
        const char* message;  // null: the message line is left as it was
    } const cases[] = {
        {0x1F, 1, "4 souls aboard ship Base, 0 seats available"},
        {0x02, 1, kSelectNext1},
        {0x03, 1, kSelectPrevious0},
        {0x2E, 1, "Mesh changed"},
        {0x20, 0, nullptr},  // D
        {0x30, 0, nullptr},  // B: not the hangar's
    };
    for (const Case& c : cases) {
        // A known text put in first makes an untouched message line distinguishable from one that
        // was rewritten.
        ShowMessage(h.message, "before");
        EXPECT_EQ(Press(c.key), c.result) << std::hex << c.key;
        EXPECT_EQ(Message(), c.message ? c.message : "before") << std::hex << c.key;
    }
    EXPECT_STREQ(h.crew.evaMeshName, "mmu");
}

TEST_F(HangarKeys, DoorKeysToggleTheirDoorAndLeaveTheKeyToTheHost) {
    const struct {
        DWORD key;
        // Door states are 0 closed, 1 open, 2 closing and 3 opening. No key in this table moves
        // doors 3 and 4.
        int door;
    } doors[] = {{0x22, 0}, {0x18, 1}, {0x25, 2}, {0x04, 5}, {0x05, 6}, {0x06, 7}, {0x07, 8}};
    for (const auto& d : doors) {
        EXPECT_EQ(Press(d.key), 0) << d.door;
        for (int door = 0; door < 9; ++door)
            EXPECT_EQ(h.doorState[door], door == d.door ? 3 : 0) << "key for door " << d.door;
        // Closes the door again at once, so the next key's check finds only its own door moving.
        SetDoorState(h, d.door, 0);
    }
    // No step runs between the presses, so door 0 goes from 0 to 3 and then to 2 without having
    // moved.
    Press(0x22);
    Press(0x22);
    EXPECT_EQ(h.doorState[0], 2);  // twice in one step: a closed door closing
}

TEST_F(HangarKeys, MStartsTheDialogAndLeavesTheKeyToTheHost) {
    ShowMessage(h.message, "before");
    EXPECT_EQ(Press(0x32), 0);
    // M only marks the dialog as started; the first box opens in a later step.
    EXPECT_EQ(h.dialog.stage, 1);
    EXPECT_EQ(Message(), "before");
}

TEST_F(HangarKeys, SelectionStopsAtBothEndsAndShowsTheSlotReached) {
    // From slot 0 the five presses reach 1, 2, 3, 3, 3, and the four back reach 2, 1, 0, 0. A
    // press at either end still returns 1 and shows the slot again.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Press(0x02), 1);
    EXPECT_EQ(h.selectedSlot, 3);
    EXPECT_EQ(Message(),
              "Slot 3   \"Ruben Jr Corvane\" aged 15 Selected for EVA or Transfer, please press "
              "\"E\" to EVA");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Press(0x03), 1);
    EXPECT_EQ(h.selectedSlot, 0);
    EXPECT_EQ(Message(), kSelectPrevious0);
}

TEST_F(HangarKeys, WithNobodyAboard) {
    for (const char* name :
         {"Milo Corvane", "Greta Lumenora", "Oskar Mendwelle", "Ruben Jr Corvane"})
        ASSERT_EQ(h.crew.DismissMember(name), 1);
    EXPECT_EQ(Press(0x02), 1);
    EXPECT_EQ(Message(), "Sorry no one aboard unable to select");
    // Both selection keys give the same sentence, so the text is replaced in between to prove that
    // the second key wrote it itself.
    ShowMessage(h.message, "before");
    EXPECT_EQ(Press(0x03), 1);
    EXPECT_EQ(Message(), "Sorry no one aboard unable to select");
    EXPECT_EQ(Press(0x12), 1);
    EXPECT_EQ(Message(), "Error, no one on board, unable to EVA");
    EXPECT_EQ(Press(0x1F), 1);
    EXPECT_EQ(Message(), "0 souls aboard ship Base, 4 seats available");
}

TEST_F(HangarKeys, ASuccessfulEvaOfSlotTwoReportsAndSelectsSlotZero) {
    Press(0x02);
    Press(0x02);
    ASSERT_EQ(h.selectedSlot, 2);
    // Taken before the EVA, because the vessel's empty mass includes its crew and falls by the
    // member's weight, here 45 kg.
    const double mass = sim::EmptyMass(base);
    EXPECT_EQ(Press(0x12), 1);
    EXPECT_EQ(Message(), "EVA OK - Oskar Mendwelle left the ship");
    EXPECT_EQ(h.selectedSlot, 0);
    EXPECT_NE(Vessel("UMmu_Doc-Oskar_Mendwelle"), nullptr);
    EXPECT_DOUBLE_EQ(mass - sim::EmptyMass(base), 45);
}

TEST_F(HangarKeys, FailedEvasReportAndKeepTheSlot) {
    Press(0x02);
    // The first argument is the airlock's state, 0 closed and 1 open; the box stays the same in
    // both calls.
    ASSERT_EQ(h.crew.SetAirlockBox(0, -99, -97, -10, 10, -183, -179), 1);
    EXPECT_EQ(Press(0x12), 1);
    EXPECT_EQ(Message(), "Error, airlock is closed, unable to EVA");
    EXPECT_EQ(h.selectedSlot, 1);
    // The airlock has to be open again before the host's refusal can be tested, or the
    // closed-airlock message would come up instead.
    ASSERT_EQ(h.crew.SetAirlockBox(1, -99, -97, -10, 10, -183, -179), 1);
    sim::SetFault(sim::Fault::RefuseVesselCreation, true);
    EXPECT_EQ(Press(0x12), 1);
    EXPECT_EQ(Message(), "Misc error with UMMU install it again");
    // When the host creates no vessel, the member stays aboard and stays selected, so four are
    // still counted.
    EXPECT_EQ(h.selectedSlot, 1);
    EXPECT_EQ(h.crew.MemberCount(), 4);
}

TEST_F(HangarKeys, ASelectedSlotWithoutAMemberNamesNobodyAboard) {
    h.selectedSlot = 4;  // past the last member: its name is the empty text
    EXPECT_EQ(Press(0x12), 1);
    EXPECT_EQ(Message(), "Error, no crew by this name in ship");
    EXPECT_EQ(h.selectedSlot, 4);
    EXPECT_EQ(h.crew.MemberCount(), 4);
}

TEST_F(HangarKeys, EscapeEjectsTheSelectedMemberAndAlwaysSelectsSlotZero) {
    Press(0x02);
    EXPECT_EQ(Press(0x01), 1);
    EXPECT_EQ(Message(), "Greta Lumenora EJECTED");
    EXPECT_EQ(h.selectedSlot, 0);
    // Moves the selection off slot 0 first, so that the reset after a failed ejection can be seen.
    Press(0x02);
    ShowMessage(h.message, "before");
    sim::SetFault(sim::Fault::RefuseVesselCreation, true);
    EXPECT_EQ(Press(0x01), 1);
    EXPECT_EQ(Message(), "before");  // no message for a failed ejection
    EXPECT_EQ(h.selectedSlot, 0);
    // Only the first ejection took someone out; the refused one leaves its member aboard.
    EXPECT_EQ(h.crew.MemberCount(), 3);
}

TEST_F(HangarKeys, ShiftOrControlHeldLeavesTheCrewKeysToTheHost) {
    // Left and right Shift, then left and right Control. Each one alone is enough to block the
    // crew keys.
    for (unsigned char held : {0x2A, 0x36, 0x1D, 0x9D}) {
        for (DWORD key : {0x12, 0x02, 0x03, 0x01, 0x32}) {
            ShowMessage(h.message, "before");
            EXPECT_EQ(Press(key, held), 0) << std::hex << key << " with " << int(held);
            EXPECT_EQ(Message(), "before");
        }
        EXPECT_EQ(h.selectedSlot, 0);
        EXPECT_EQ(h.crew.MemberCount(), 4);
        EXPECT_EQ(h.dialog.stage, 0);
        // The modifier test does not cover the status, mesh and door keys, which act as usual with
        // any of the four held.
        EXPECT_EQ(Press(0x1F, held), 1);
        EXPECT_EQ(Message(), "4 souls aboard ship Base, 0 seats available");
        EXPECT_EQ(Press(0x2E, held), 1);
        EXPECT_EQ(Message(), "Mesh changed");
        EXPECT_EQ(Press(0x22, held), 0);
    }
    EXPECT_EQ(h.doorState[0], 2);  // toggled four times: opening, closing, opening, closing
}

TEST_F(HangarKeys, AReleaseChangesNothingForAnyKey) {
    ShowMessage(h.message, "before");
    char kstate[256] = {};
    // Covers the hangar's fourteen keys and also D, which the hangar leaves to the host even when
    // pressed.
    for (DWORD key : {0x12, 0x02, 0x03, 0x1F, 0x01, 0x2E, 0x32, 0x22, 0x18, 0x25, 0x04, 0x05, 0x06,
                      0x07, 0x20}) {
        EXPECT_EQ(ConsumeHangarKey(Base(), h, key, false, kstate), 0) << std::hex << key;
    }
    EXPECT_EQ(Message(), "before");
    EXPECT_EQ(h.selectedSlot, 0);
    EXPECT_EQ(h.dialog.stage, 0);
    EXPECT_EQ(h.crew.MemberCount(), 4);
    EXPECT_STREQ(h.crew.evaMeshName, "UMmu\\UMMu");
    for (int door = 0; door < 9; ++door) EXPECT_EQ(h.doorState[door], 0);
}

}  // namespace

namespace {

// E while a crew vessel is docked at the hangar's port 0.
class HangarTransferKeys : public HangarLogic {
  protected:
    void SetUp() override {
        HangarLogic::SetUp();
        // The hangar's own port must exist before a peer can dock at port 0.
        Base().CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
    }
    // A vessel docked at port 0 whose crew manager has this airlock state and seats.
    OBJHANDLE DockPeer(const std::string& name, CrewManager& peerCrew, int32_t airlock,
                       int32_t seats) {
        VESSELSTATUS status{};
        EXPECT_TRUE(sim::StatusAt(base, _V(0, 0, 50), &status));
        std::string error;
        OBJHANDLE peer = sim::CreateVessel(name.c_str(), kPlainClass, status, &error);
        EXPECT_NE(peer, nullptr) << error;
        sim::Interface(peer)->CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
        // With no seats the peer gets no crew manager at all, and E then reports that it does not
        // use UMmu 2.0.
        if (seats > 0) {
            EXPECT_EQ(peerCrew.Attach(peer), 1);
            EXPECT_EQ(peerCrew.SetAirlockBox(airlock, -1, 1, -1, 1, -1, 1), 1);
            EXPECT_EQ(peerCrew.SetSeatLimit(seats), 1);
        }
        EXPECT_TRUE(sim::Dock(base, 0, peer, 0, &error)) << error;
        return peer;
    }
};

TEST_F(HangarTransferKeys, TheTransferResultsAndTheirMessages) {
    CrewManager relayCrew{};
    DockPeer("Relay", relayCrew, 1, 2);
    EXPECT_EQ(Press(0x12), 1);
    EXPECT_EQ(Message(), "Transfer to docked ship Ok - Milo Corvane transfered");
    EXPECT_EQ(h.selectedSlot, 0);
    // No step has run, so the first member is still on the way and a second transfer is refused.
    EXPECT_EQ(Press(0x12), 1);
    EXPECT_EQ(Message(), "Error, another transfer is still on its way, unable to transfer");
    // Two enrolments fill the peer's two seats. The transfer under way has not ended, yet the full
    // ship is what gets reported, so that check takes precedence.
    ASSERT_EQ(relayCrew.EnrolMember("Ann Lee", 30, 70, 60, "Sci"), 1);
    ASSERT_EQ(relayCrew.EnrolMember("Bo Hart", 30, 70, 60, "Sci"), 1);
    EXPECT_EQ(Press(0x12), 1);
    EXPECT_EQ(Message(), "Error, docked ship is already full transfer failed");
}

TEST_F(HangarTransferKeys, APeerThatCannotTakeTheMember) {
    const struct {
        // Each row spoils one condition: a closed airlock, no crew manager, or a blank in the
        // vessel's name. The member stays aboard in each case.
        const char* peer;
        int32_t airlock, seats;
        const char* message;
    } cases[] = {
        {"Closed", 0, 2, "Error, docked ship's airlock is closed, unable to transfer"},
        {"NoCrew", 1, 0, "Error, docked ship do not use UMmu 2.0, ask author to add it"},
        {"Relay Two", 1, 2,
         "Error, docked ship's name is too long or has blanks, unable to transfer"},
    };
    for (const auto& c : cases) {
        CrewManager peerCrew{};
        DockPeer(c.peer, peerCrew, c.airlock, c.seats);
        EXPECT_EQ(Press(0x12), 1) << c.peer;
        EXPECT_EQ(Message(), c.message) << c.peer;
        EXPECT_EQ(h.crew.MemberCount(), 4) << c.peer;
        std::string error;
        // Frees port 0, which the next row's peer needs.
        ASSERT_TRUE(sim::Undock(base, 0, &error)) << error;
    }
}

}  // namespace
