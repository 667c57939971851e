// The add-crew dialog: one box per step, the answer rules, the age conversion, a full hangar,
// cancelled boxes, and a box whose hangar is gone.
#include <string>

#include "hangar/add_crew_dialog.h"
#include "tests/crew/walker_steps.h"
#include "tests/hangar/logic_fixture.h"

namespace {

// Drives the add-crew dialog from key M to enrolment through a real input box of the simulated
// host. M sets stage 1, and the next step opens the name box and moves to stage 2. An accepted
// answer moves to stage 3, and the step after that opens the age box at stage 4. The role box
// follows the same way, and one last step enrols the member and returns to stage 0. Answers and
// steps must therefore alternate, and the tests read the outcome from the dialog, the roster and
// the message line.
class AddCrew : public HangarLogic {
  protected:
    void SetUp() override {
        HangarLogic::SetUp();
        // With three members left in slots 0 to 2, a newcomer lands in slot 3 and fills the
        // hangar.
        ASSERT_EQ(h.crew.DismissMember("Ruben Jr Corvane"), 1);  // one seat free
    }
    // Key M, then one step per box with its answer; the step that enrols.
    void RunDialog(const char* name, const char* age, const char* role) {
        Press(0x32);
        // The step has to come before the answer, because an accepted answer only closes its box
        // and the next box opens in a later step.
        for (const char* answer : {name, age, role}) {
            Step();
            ASSERT_TRUE(sim::InputBoxOpen());
            ASSERT_TRUE(sim::AnswerInputBox(answer)) << answer;
        }
        // No box belongs to this step: the role is already stored, and this is where the member is
        // enrolled and the message set.
        Step();
    }
};

TEST_F(AddCrew, OneBoxPerStepThenTheMemberIsEnrolled) {
    Press(0x32);
    ClearEvents();
    Step();
    EXPECT_EQ(EventsOfKind("INPUTBOX"),
              std::vector<std::string>{"\"Enter new crew's name (or escape)\""});
    EXPECT_EQ(h.dialog.stage, 2);
    // A second step with the box still unanswered must not open another, so the event count stays
    // at one.
    Step();
    EXPECT_EQ(EventsOfKind("INPUTBOX").size(), 1u);  // opened once
    ASSERT_TRUE(sim::AnswerInputBox("Ann Lee"));
    EXPECT_FALSE(sim::InputBoxOpen());
    Step();
    EXPECT_STREQ(sim::InputBoxTitle(), "Enter crew's age");
    ASSERT_TRUE(sim::AnswerInputBox("30"));
    Step();
    EXPECT_STREQ(sim::InputBoxTitle(), "Enter function (Capt,Sec,Vip,Sci,Doc,Tech,Crew,Pax)");
    ASSERT_TRUE(sim::AnswerInputBox("Sci"));
    Step();
    EXPECT_EQ(h.dialog.stage, 0);
    EXPECT_EQ(Message(), "Crew \"Ann Lee\" aged 30 added to vessel");
    const int32_t slot = h.crew.FindMember("Ann Lee");
    ASSERT_EQ(slot, 3);
    EXPECT_EQ(h.crew.roster[slot].age, 30);
    // The dialog never asks for pulse or weight, so a new member gets 70 for both.
    EXPECT_EQ(h.crew.roster[slot].pulse, 70);
    EXPECT_EQ(h.crew.roster[slot].weight, 70);
    EXPECT_STREQ(h.crew.roster[slot].role, "Sci");
}

// Ages below 5 become 5 and ages above 100 become 100. Text without a number also ends at 5, and a
// leading blank is skipped, so " 9" gives 9.
TEST_F(AddCrew, AgeAnswersAreConvertedAndHeldToFiveToOneHundred) {
    const struct {
        const char* answer;
        int32_t age;
    } cases[] = {{"42", 42},   {"03", 5},    {"04", 5},  {"05", 5}, {"100", 100},
                 {"101", 100}, {"250", 100}, {"abc", 5}, {"-7", 5}, {" 9", 9}};
    for (const auto& c : cases) {
        RunDialog("Ann Lee", c.answer, "Sci");
        EXPECT_EQ(Message(), "Crew \"Ann Lee\" aged " + std::to_string(c.age) + " added to vessel")
            << c.answer;
        EXPECT_EQ(h.crew.AgeByName("Ann Lee"), c.age) << c.answer;
        // Frees the fourth seat again. Without this the second case would meet a full hangar and
        // get the error message.
        ASSERT_EQ(h.crew.DismissMember("Ann Lee"), 1);
    }
}

// Lengths 1, 39 and 0 are refused and 38 is accepted. A refusal keeps the box open, the stage at 2
// and the stored name empty, so the user can type again.
TEST_F(AddCrew, AnswersOfOneOrMoreThanThirtyEightCharactersAreRefusedAndTheBoxStays) {
    Press(0x32);
    Step();
    for (const std::string& refused : {std::string("A"), std::string(39, 'n'), std::string()}) {
        EXPECT_FALSE(sim::AnswerInputBox(refused.c_str())) << refused.size();
        EXPECT_TRUE(sim::InputBoxOpen());
        EXPECT_EQ(h.dialog.stage, 2);
        EXPECT_STREQ(h.dialog.name, "");
    }
    EXPECT_TRUE(sim::AnswerInputBox(std::string(38, 'n').c_str()));
    EXPECT_EQ(h.dialog.stage, 3);
    Step();
    // The length rule holds for the age box too, so a one-digit age needs a second character, as
    // in "03" or " 9".
    EXPECT_FALSE(sim::AnswerInputBox("7"));  // one character
    EXPECT_EQ(h.dialog.stage, 4);
}

// The roster keeps the first 25 characters of a name; the message shows the answer as typed.
TEST_F(AddCrew, ALongNameIsStoredCutWhileTheMessageShowsItAsTyped) {
    // The name has 29 characters, so the roster drops the last four, and later lookups must use
    // the cut form.
    RunDialog("Bartholomew Featherstonehaugh", "30", "Sci");
    EXPECT_EQ(Message(), "Crew \"Bartholomew Featherstonehaugh\" aged 30 added to vessel");
    EXPECT_STREQ(h.crew.MemberName(3), "Bartholomew Featherstoneh");
    EXPECT_EQ(h.crew.AgeByName("Bartholomew Featherstoneh"), 30);
}

TEST_F(AddCrew, AFullHangarReportsThatNobodyWasAdded) {
    ASSERT_EQ(h.crew.EnrolMember("Ruben Jr Corvane", 15, 70, 45, nullptr), 1);
    // The dialog still asks its three questions when no seat is free; the refusal comes only at
    // the enrolling step.
    RunDialog("Ann Lee", "30", "Sci");
    EXPECT_EQ(Message(), "ERROR: Crew not added (vessel full?)");
    EXPECT_EQ(h.crew.MemberCount(), 4);
    EXPECT_EQ(h.dialog.stage, 0);
}

TEST_F(AddCrew, ACancelledBoxLeavesTheDialogWaitingUntilMStartsAgain) {
    Press(0x32);
    Step();
    ASSERT_TRUE(sim::AnswerInputBox("Ann Lee"));
    Step();
    sim::CancelInputBox();
    // Stage 4 means a box has been opened, so further steps neither reopen it nor move on. Only M
    // gets the dialog out of this state.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(h.dialog.stage, 4);
    EXPECT_FALSE(sim::InputBoxOpen());
    Press(0x32);
    // M clears the name left from the abandoned round at once, before the first box opens.
    EXPECT_STREQ(h.dialog.name, "");
    ClearEvents();
    Step();
    EXPECT_EQ(EventsOfKind("INPUTBOX"),
              std::vector<std::string>{"\"Enter new crew's name (or escape)\""});
}

TEST_F(AddCrew, AnAnswerOutsideAnOpenBoxChangesNothing) {
    char answer[] = "Hello";
    EXPECT_TRUE(AcceptCrewAnswer(nullptr, answer, &h.dialog));
    EXPECT_EQ(h.dialog.stage, 0);
    EXPECT_STREQ(h.dialog.name, "");
}

TEST_F(AddCrew, EveryBoxIsThirtyWideWithNoInitialText) {
    Press(0x32);
    for (const char* answer : {"Ann Lee", "30", "Sci"}) {
        Step();
        const sim::InputBoxInfo box = sim::InputBoxState();
        ASSERT_TRUE(box.open) << box.title;
        EXPECT_EQ(box.width, 30) << box.title;
        EXPECT_EQ(box.initialText, "") << box.title;
        ASSERT_TRUE(sim::AnswerInputBox(answer));
    }
}

TEST_F(AddCrew, AnAnswerAtAStageWithoutItsBoxOpenStoresNothing) {
    Press(0x32);
    Step();  // the name box is up and belongs to this dialog
    // Stages 2, 4 and 6 are left out because those are the ones with a box open. The stage is
    // forced by hand while the name box is really up, which shows that the stage alone decides
    // whether an answer is stored.
    for (uint8_t stage : {0, 1, 3, 5, 7, 8}) {
        h.dialog.stage = stage;
        char answer[] = "Zed Quill";
        EXPECT_TRUE(AcceptCrewAnswer(nullptr, answer, &h.dialog)) << int(stage);
        EXPECT_EQ(h.dialog.stage, stage);
        EXPECT_STREQ(h.dialog.name, "") << int(stage);
        EXPECT_STREQ(h.dialog.age, "") << int(stage);
        EXPECT_STREQ(h.dialog.role, "") << int(stage);
    }
}

TEST_F(AddCrew, ABoxWhoseHangarIsGoneReachesNothing) {
    Press(0x32);
    Step();
    ForgetCrewDialog(h.dialog);  // what the hangar does when it goes
    // The box itself still accepts the answer and closes, but the forgotten dialog keeps its stage
    // and its empty name.
    EXPECT_TRUE(sim::AnswerInputBox("Ann Lee"));
    EXPECT_EQ(h.dialog.stage, 2);
    EXPECT_STREQ(h.dialog.name, "");
}

TEST_F(AddCrew, TheDialogsResultReplacesAnArrivalMessageOfTheSameStep) {
    ASSERT_EQ(Press(0x12), 1);        // Milo out
    h.crew.Link()->scanTimer = -100;  // no scan while the boxes are answered
    StepOutAndBackTo(Vessel("UMmu_Capt-Milo_Corvane"), base, _V(-98, 0, -181));
    Press(0x32);
    for (const char* answer : {"Ann Lee", "30", "Sci"}) {
        Step();
        ASSERT_TRUE(sim::AnswerInputBox(answer));
    }
    // Enrolment due: arrange the walk-in for that same step.
    h.crew.Link()->scanTimer = 0.25;
    // The walk-in and the enrolment both fall in this one step. Two members are aboard after Milo
    // leaves, so his return and Ann Lee make four, and the dialog's message is the one left
    // showing.
    Step(0.02);
    EXPECT_EQ(Vessel("UMmu_Capt-Milo_Corvane"), nullptr);
    EXPECT_EQ(h.crew.MemberCount(), 4);
    EXPECT_EQ(Message(), "Crew \"Ann Lee\" aged 30 added to vessel");
}

}  // namespace
