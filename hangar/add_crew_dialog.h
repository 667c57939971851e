// The add-crew dialog: three input boxes in turn (name, age, role code), opened one per
// simulation step, and the enrolment of the new member.
#pragma once

#include <cstddef>
#include <cstdint>

struct HangarState;

constexpr size_t kCrewAnswerCapacity = 40;  // 39 characters and the terminator
constexpr size_t kCrewAnswerMinChars = 2;   // shorter answers are refused
constexpr size_t kCrewAnswerMaxChars = 38;  // longer answers are refused

// Stages of the dialog. A box's stage moves to its "open" value before the box is opened, so
// each box opens exactly once; a cancelled box leaves the dialog waiting at that value.
enum AddCrewStage : uint8_t {
    kAddCrewIdle = 0,
    kNameBoxDue = 1,
    kNameBoxOpen = 2,
    kAgeBoxDue = 3,
    kAgeBoxOpen = 4,
    kRoleBoxDue = 5,
    kRoleBoxOpen = 6,
    kEnrolmentDue = 7,
};

// New members get these.
constexpr int32_t kNewMemberPulse = 70;
constexpr int32_t kNewMemberWeight = 70;                         // kg
constexpr int32_t kNewMemberMinAge = 5, kNewMemberMaxAge = 100;  // years
constexpr int kCrewBoxWidth = 30;                                // visible characters of each box

struct AddCrewDialog {
    uint8_t stage;  // an AddCrewStage
    char name[kCrewAnswerCapacity];
    char age[kCrewAnswerCapacity];
    char role[kCrewAnswerCapacity];
};

// Key M: clears the dialog and makes the name box due.
void StartAddCrew(HangarState& h);
// Once per simulation step: opens the box that is due, or enrols the member and reports it.
void AdvanceAddCrew(HangarState& h);
// The input boxes' callback, with the dialog as user data: true accepts the answer (the host
// closes the box), false refuses it (answers of fewer than 2 or more than 38 characters).
bool AcceptCrewAnswer(void* box, char* answer, void* dialog);
// The hangar that owns the dialog is going: a box it opened that is still up must not reach
// it any more. Its answer is then accepted and dropped.
void ForgetCrewDialog(const AddCrewDialog& dialog);
