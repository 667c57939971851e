/*
 * Collects three typed answers and enrols a crew member from them, as a state machine whose stage
 * and answers live in the hangar's dialog record. StartAddCrew makes the first box due,
 * AdvanceAddCrew opens the box that is due, and AcceptCrewAnswer stores the reply and makes the
 * next stage due. While a box waits for its answer, further steps do nothing. The callback never
 * enrols: that is left to the next AdvanceAddCrew.
 */
#include "hangar/add_crew_dialog.h"

#include <cstdlib>
#include <cstring>

#include "hangar/hangar_state.h"
#include "host/oapi.h"
#include "host/text.h"

namespace {

constexpr char kNameTitle[] = "Enter new crew's name (or escape)";
constexpr char kAgeTitle[] = "Enter crew's age";
constexpr char kRoleTitle[] = "Enter function (Capt,Sec,Vip,Sci,Doc,Tech,Crew,Pax)";

// The dialog whose box is up, if any. The host shows one input box at a time, and its
// callback must never reach a dialog whose hangar is gone.
const AddCrewDialog* g_boxOwner = nullptr;

void OpenBox(AddCrewDialog& dialog, AddCrewStage openStage, const char* title) {
    dialog.stage = openStage;
    g_boxOwner = &dialog;
    oapiOpenInputBox(title, AcceptCrewAnswer, nullptr, kCrewBoxWidth, &dialog);
}

// The age answer as the standard text-to-integer conversion reads it, held to 5..100.
int32_t NewMemberAge(const char* answer) {
    // Text with no leading number gives 0 and so becomes 5; "42 years" gives 42 and "250" gives
    // 100. The limits are tested on the long, before narrowing, so a huge number cannot wrap into
    // the range.
    const long age = strtol(answer, nullptr, 10);
    if (age > kNewMemberMaxAge) return kNewMemberMaxAge;
    if (age < kNewMemberMinAge) return kNewMemberMinAge;
    return static_cast<int32_t>(age);
}

void EnrolNewMember(HangarState& h) {
    AddCrewDialog& d = h.dialog;
    const int32_t age = NewMemberAge(d.age);
    if (h.crew.EnrolMember(d.name, age, kNewMemberPulse, kNewMemberWeight, d.role) == 1)
        ShowFormattedMessage(h.message, "Crew \"%s\" aged %i added to vessel", d.name,
                             static_cast<int>(age));
    else
        ShowMessage(h.message, "ERROR: Crew not added (vessel full?)");
}

// Stores an accepted answer and moves on to the next stage.
void StoreAnswer(AddCrewDialog& d, char* field, const char* answer, AddCrewStage next) {
    CopyText(field, kCrewAnswerCapacity, answer);
    d.stage = next;
}

}  // namespace

void StartAddCrew(HangarState& h) {
    memset(&h.dialog, 0, sizeof h.dialog);
    h.dialog.stage = kNameBoxDue;
}

void AdvanceAddCrew(HangarState& h) {
    AddCrewDialog& d = h.dialog;
    switch (d.stage) {
        case kNameBoxDue:
            OpenBox(d, kNameBoxOpen, kNameTitle);
            break;
        case kAgeBoxDue:
            OpenBox(d, kAgeBoxOpen, kAgeTitle);
            break;
        case kRoleBoxDue:
            OpenBox(d, kRoleBoxOpen, kRoleTitle);
            break;
        case kEnrolmentDue:
            // Going idle first means one set of answers is tried once: a refused member is
            // reported, not retried at every step.
            d.stage = kAddCrewIdle;
            EnrolNewMember(h);
            break;
        default:
            break;
    }
}

bool AcceptCrewAnswer(void* /*box*/, char* answer, void* dialog) {
    // Counting stops at 39, enough to refuse an overlong answer without reading to its end; a null
    // answer counts as empty and is refused.
    const size_t length = answer ? strnlen(answer, kCrewAnswerMaxChars + 1) : 0;
    if (length < kCrewAnswerMinChars || length > kCrewAnswerMaxChars) return false;
    // The pointer is compared before it is followed, since it may outlive its dialog.
    if (!dialog || dialog != g_boxOwner) return true;  // its hangar is gone
    AddCrewDialog& d = *static_cast<AddCrewDialog*>(dialog);
    switch (d.stage) {
        case kNameBoxOpen:
            StoreAnswer(d, d.name, answer, kAgeBoxDue);
            break;
        case kAgeBoxOpen:
            StoreAnswer(d, d.age, answer, kRoleBoxDue);
            break;
        case kRoleBoxOpen:
            StoreAnswer(d, d.role, answer, kEnrolmentDue);
            break;
        default:
            break;
    }
    return true;
}

void ForgetCrewDialog(const AddCrewDialog& dialog) {
    // Another hangar's open box keeps its owner.
    if (g_boxOwner == &dialog) g_boxOwner = nullptr;
}
