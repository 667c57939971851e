/*
 * Formats the same three parts once for each output; the name buffer starts zeroed, so without a
 * vessel it prints as an empty name.
 */
#include "crew/line_notice.h"

#include <cstdio>

#include "host/oapi.h"
#include "host/text.h"

namespace {

constexpr size_t kVesselNameCapacity = 64;

}  // namespace

void TellScenarioLine(OBJHANDLE vessel, const char* what, const char* line) {
    char name[kVesselNameCapacity] = {};
    if (vessel) oapiGetObjectName(vessel, name, sizeof name);
    if (!line) line = "";
    fprintf(stderr, "%s: %s: %s\n", what, name, line);
    FormatText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "%s: %s: %s", what, name, line);
}
