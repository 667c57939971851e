// State of the add-crew dialog: which input box is due or open, and the answers so far.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kCrewAnswerCapacity = 40;  // 39 characters and the terminator

struct AddCrewDialog {
    uint8_t stage;  // 0 idle; 1/3/5 name/age/role box due; 2/4/6 box open; 7 enrolment due
    char name[kCrewAnswerCapacity];
    char age[kCrewAnswerCapacity];
    char role[kCrewAnswerCapacity];
};
