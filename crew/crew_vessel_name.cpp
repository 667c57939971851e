#include "crew/crew_vessel_name.h"

#include "host/oapi.h"
#include "host/text.h"

namespace {

void PrefixedName(const char* prefix, const char* text, char* out, size_t capacity) {
    if (capacity > kCrewVesselNameMaxChars + 1) capacity = kCrewVesselNameMaxChars + 1;
    FormatText(out, capacity, "%s%s", prefix, text ? text : "");
}

}  // namespace

void EvaVesselName(const char* tag, char* out, size_t capacity) {
    PrefixedName(kEvaVesselPrefix, tag, out, capacity);
}

void TransferVesselName(const char* dockedVesselName, char* out, size_t capacity) {
    PrefixedName(kTransferVesselPrefix, dockedVesselName, out, capacity);
}

void FinishCrewVesselName(char (&name)[kCrewVesselNameCapacity]) {
    ReplaceChar(name, ' ', '_');
    if (!oapiGetObjectByName(name)) return;
    char base[kCrewVesselNameCapacity];
    CopyText(base, sizeof base, name);
    for (int32_t suffix = 1; suffix <= kMaxVesselNameSuffix; ++suffix) {
        FormatText(name, sizeof name, "%s%i", base, static_cast<int>(suffix));
        if (!oapiGetObjectByName(name)) return;
    }
    // Every suffix is taken: the last one is used all the same.
}
