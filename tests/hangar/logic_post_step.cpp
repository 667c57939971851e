// The hangar's per-step driver: arrival messages, action areas with the airlock interlock,
// and the low-altitude rotational drag's timing and values.
#include "crew/eva_handoff.h"
#include "tests/crew/walker_steps.h"
#include "tests/hangar/logic_fixture.h"

namespace {

// Trigger posts an action area id that the next Step handles, as if a walking crew member had
// entered the area. RotDrag reads the drag back from the vessel's definition in the host, so the
// tests check what the host was given.
class HangarStep : public HangarLogic {
  protected:
    void Trigger(int32_t id) { CrewPluginAccess::Trigger(base, id); }
    VECTOR3 RotDrag(OBJHANDLE v) {
        sim::VesselDefinition d;
        sim::DefinitionOf(v, &d);
        return d.rotDrag;
    }
};

TEST_F(HangarStep, AnAreaTogglesItsDoorInTheSameStep) {
    // Indexed by area id: areas 2 and 3, for example, both work door 5. Door 1 has no area.
    const int areaDoor[14] = {3, 4, 5, 5, 6, 6, 7, 7, 8, 8, 2, 2, 0, 0};
    for (int id = 0; id < 14; ++id) {
        Trigger(id);
        Step(0.2);
        for (int door = 0; door < 9; ++door) {
            EXPECT_EQ(h.doorState[door], door == areaDoor[id] ? 3 : 0) << "area " << id;
            // One 0.2 s step moves a door by 0.05, a quarter of its stroke per second.
            EXPECT_DOUBLE_EQ(DoorPosition(h, door), door == areaDoor[id] ? 0.05 : 0)
                << "area " << id;
        }
        // Without this reset an open door 3 would make the interlock refuse area 1, and the second
        // area of a pair would close its door instead of opening it.
        InitDoors(h);
    }
    // The first id past the table, one far beyond it and a negative one must move nothing.
    for (int id : {14, 99, -1}) {
        Trigger(id);
        Step(0.2);
        for (int door = 0; door < 9; ++door) EXPECT_EQ(h.doorState[door], 0) << "area " << id;
    }
}

TEST_F(HangarStep, AreaThreeTwiceOpensThenClosesStorageOne) {
    Trigger(3);
    Step(0.2);
    Trigger(3);
    Step(0.2);
    // The second trigger reverses the door, which goes from 0.05 back to 0 in that step. The state
    // is still 2, because a door is marked closed one step after it reaches 0.
    EXPECT_EQ(h.doorState[5], 2);
    EXPECT_DOUBLE_EQ(DoorPosition(h, 5), 0);
}

TEST_F(HangarStep, AnAirlockDoorMovesOnlyWhileTheOtherIsFullyClosed) {
    // Door 4 stays in state 0 here, so it is the position, not the state, that blocks door 3.
    DoorPosition(h, 4) = 0.3;
    Trigger(0);
    Step(0.2);
    EXPECT_EQ(h.doorState[3], 0);
    Step(0.2);  // the refused trigger is gone
    EXPECT_EQ(h.doorState[3], 0);
    DoorPosition(h, 4) = 0;
    Trigger(0);
    Step(0.2);
    EXPECT_EQ(h.doorState[3], 3);
    EXPECT_DOUBLE_EQ(DoorPosition(h, 3), 0.05);

    InitDoors(h);
    SetDoorState(h, 3, 1);
    DoorPosition(h, 3) = 1;
    Trigger(1);
    Step(0.2);
    EXPECT_EQ(h.doorState[4], 0);
    // Toggling directly does not go through an area. The full stroke takes 20 steps of 0.05, and
    // the 25 steps leave room for rounding.
    ToggleDoor(h, 3);
    for (int i = 0; i < 25; ++i) Step(0.2);  // DOOR3 closes fully
    ASSERT_EQ(DoorPosition(h, 3), 0);
    Trigger(1);
    Step(0.2);
    EXPECT_EQ(h.doorState[4], 3);
}

TEST_F(HangarStep, AnArrivalThroughTheAirlockIsAnnounced) {
    ASSERT_EQ(Press(0x12), 1);
    StepOutAndBackTo(Vessel("UMmu_Capt-Milo_Corvane"), base, _V(-98, 0, -181));
    // Starting the scan timer from 0 lets the arrival be found within the two steps below.
    h.crew.Link()->scanTimer = 0;
    for (int i = 0; i < 2; ++i) Step(0.2);
    EXPECT_EQ(Message(), "Capt \"Milo Corvane\" aged 41 entered into our ship");
    EXPECT_EQ(Vessel("UMmu_Capt-Milo_Corvane"), nullptr);
    EXPECT_EQ(h.crew.MemberCount(), 4);
}

// Two members of one name: the one selected is the one who goes out, and the arrival message
// names the one who came back in, not the first of that name aboard.
class TwoOfOneName : public HangarStep {
  protected:
    // Replaces the whole crew with two members who differ in role, age and mass but not in name.
    // The key press then moves the selection to slot 1, the Doc, so code that looks members up by
    // name would pick the captain.
    void SetUp() override {
        HangarStep::SetUp();
        for (const char* name :
             {"Milo Corvane", "Greta Lumenora", "Oskar Mendwelle", "Ruben Jr Corvane"})
            ASSERT_EQ(h.crew.DismissMember(name), 1);
        ASSERT_EQ(h.crew.EnrolMember("Ann Lee", 52, 65, 80, "Capt"), 1);
        ASSERT_EQ(h.crew.EnrolMember("Ann Lee", 30, 70, 60, "Doc"), 1);
        ASSERT_EQ(Press(0x02), 1);
        ASSERT_EQ(Message(),
                  "Slot 1  Doc \"Ann Lee\" aged 30 Selected for EVA or Transfer, please press "
                  "\"E\" to EVA");
    }
    // The one member left aboard is the captain.
    void ExpectTheCaptainAboard(const char* what) {
        // A failed ASSERT leaves this helper but not the calling test, so the text in what tells
        // which call failed.
        ASSERT_EQ(h.crew.MemberCount(), 1) << what;
        EXPECT_STREQ(h.crew.MemberRole(0), "Capt") << what;
        EXPECT_EQ(h.crew.MemberAge(0), 52) << what;
        EXPECT_EQ(h.crew.crewMass, 80) << what;
    }
};

TEST_F(TwoOfOneName, TheSelectedOneGoesOutAndIsNamedWhenBackIn) {
    const double mass = sim::EmptyMass(base);
    ASSERT_EQ(Press(0x12), 1);
    EXPECT_EQ(Message(), "EVA OK - Ann Lee left the ship");
    EXPECT_NE(Vessel("UMmu_Doc-Ann_Lee"), nullptr);
    EXPECT_EQ(Vessel("UMmu_Capt-Ann_Lee"), nullptr);
    // The ship gets lighter by the Doc's 60; sending out the captain would have taken 80.
    EXPECT_DOUBLE_EQ(mass - sim::EmptyMass(base), 60);
    ExpectTheCaptainAboard("after the EVA");

    StepOutAndBackTo(Vessel("UMmu_Doc-Ann_Lee"), base, _V(-98, 0, -181));
    h.crew.Link()->scanTimer = 0;
    for (int i = 0; i < 2; ++i) Step(0.2);
    EXPECT_EQ(Message(), "Doc \"Ann Lee\" aged 30 entered into our ship");
    // The returning member is added behind the captain, so slot 1 holds the Doc again.
    EXPECT_STREQ(h.crew.MemberRole(1), "Doc");
}

TEST_F(TwoOfOneName, TheSelectedOneIsEjected) {
    ASSERT_EQ(Press(0x01), 1);
    EXPECT_EQ(Message(), "Ann Lee EJECTED");
    EXPECT_NE(Vessel("UMmu_Doc-Ann_Lee"), nullptr);
    ExpectTheCaptainAboard("after the ejection");
}

TEST_F(HangarStep, ATransferIsAnnouncedAndAFullHangarTakesNobody) {
    FillTransferHandoff("Sec-Ann Lee", 30, 72, 100, 60);
    ASSERT_TRUE(WriteHandoffFile(CREW_TRANSFER_FILE));
    VESSELSTATUS status{};
    ASSERT_TRUE(sim::StatusAt(base, _V(300, 0, 300), &status));
    std::string error;
    OBJHANDLE transfer = sim::CreateVessel("UMmuTBase", "UMmu", status, &error);
    ASSERT_NE(transfer, nullptr) << error;
    // What the sending crew module adds to its transfer vessel.
    sim::Interface(transfer)->CreateAttachment(true, _V(30, 72, 60), _V(0, 0, 0), _V(0, 0, 0),
                                               "U-Mm", false);
    h.crew.Link()->scanTimer = 0;
    // A known text beforehand proves that the message checked below was written during these
    // steps.
    ShowMessage(h.message, "before");
    for (int i = 0; i < 4; ++i) Step(0.2);
    // All four seats taken: the transfer vessel waits and the user is told.
    EXPECT_EQ(Message(), "No seat left: UMmuTBase waits at the airlock, unable to come aboard");
    EXPECT_NE(Vessel("UMmuTBase"), nullptr);

    // Freeing one seat is enough: the waiting vessel comes aboard without a new handoff file or a
    // new vessel.
    ASSERT_EQ(h.crew.DismissMember("Greta Lumenora"), 1);
    for (int i = 0; i < 2; ++i) Step(0.2);
    EXPECT_EQ(Message(), "Sec \"Ann Lee\" aged 30 was transfered to our ship");
    EXPECT_EQ(Vessel("UMmuTBase"), nullptr);
}

TEST_F(HangarStep, TheDragIsSetOncePerSecondBelowElevenMetres) {
    HangarState low{};
    OBJHANDLE lowBase = SetUpHangar("Low", low, 3);
    VESSEL& v = *sim::Interface(lowBase);
    for (int i = 1; i <= 8; ++i) {
        // The 7s are a marker: if they are still there after the step, the driver did not touch
        // the drag.
        v.SetRotDrag(_V(7, 7, 7));
        sim::Step(0.25);
        HangarPostStep(v, low, 0.25);
        // Four steps of 0.25 s make up the second, so the drag is set on steps 4 and 8.
        const double expected = i % 4 == 0 ? 240 : 7;
        ExpectVector(RotDrag(lowBase), expected, expected, expected, "3 m");
    }
    EXPECT_EQ(low.rotDragTimer, 0);

    for (int i = 0; i < 3; ++i) {
        v.SetRotDrag(_V(7, 7, 7));
        low.rotDragTimer = 0;
        sim::Step(2);
        HangarPostStep(v, low, 2);
        ExpectVector(RotDrag(lowBase), 240, 240, 240, "dt 2 s");
        // After a 2 s step the timer goes back to 0; the surplus second is not carried over.
        EXPECT_EQ(low.rotDragTimer, 0);
    }
}

TEST_F(HangarStep, TheDragHoldsAtFiveMetresOrLessAndIsLeftAboveEleven) {
    const struct {
        const char* name;
        double altitude;
        // An expected 0 means the drag is actively cleared, as at 8 m, which differs from being
        // left alone.
        double expected;  // -1: not set
        double timerAfter;
    } cases[] = {{"At3", 3, 240, 0},
                 {"At5", 5, 240, 0},
                 {"At8", 8, 0, 0},
                 {"At11", 11, -1, 0.5},
                 {"At12", 12, -1, 0.5}};
    for (const auto& c : cases) {
        HangarState state{};
        OBJHANDLE vessel = SetUpHangar(c.name, state, c.altitude);
        VESSEL& v = *sim::Interface(vessel);
        v.SetRotDrag(_V(7, 7, 7));
        // Half a second is already on the timer, so the 0.5 s step completes the second exactly.
        // At 11 m and above the timer stays at 0.5: it does not even advance there.
        state.rotDragTimer = 0.5;
        sim::Step(0.5);
        HangarPostStep(v, state, 0.5);
        const double drag = c.expected < 0 ? 7 : c.expected;
        ExpectVector(RotDrag(vessel), drag, drag, drag, c.name);
        EXPECT_EQ(state.rotDragTimer, c.timerAfter) << c.name;
    }
}

}  // namespace
