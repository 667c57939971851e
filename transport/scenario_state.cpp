/*
 * Saves the transport as scenario lines and restores it from them. On loading, a line goes first
 * to the crew module, then to the airlock parser, and what neither recognises to the host's
 * parser.
 */
#include "transport/scenario_state.h"

#include <cstring>

#include "host/oapi.h"
#include "host/text.h"
#include "host/vessel.h"
#include "transport/class_caps.h"
#include "transport/transport_state.h"

namespace {

constexpr char kAirlockKey[] = "AIRLOCK";

// The value of an "AIRLOCK 0|1" line: 0 or 1, or -1 when the line is not one.
int32_t AirlockValue(const char* line) {
    if (!StartsWithIgnoreCase(line, kAirlockKey)) return -1;
    const char* value = line + strlen(kAirlockKey);
    // A separator must follow the key: "AIRLOCK1" gives -1, while "AIRLOCK  1" gives 1.
    if (*value != ' ' && *value != '\t') return -1;
    while (*value == ' ' || *value == '\t') ++value;
    // The digit must end the line, so "AIRLOCK 10" or a trailing space gives -1 and the line falls
    // through to the host.
    if ((value[0] == '0' || value[0] == '1') && value[1] == '\0') return value[0] - '0';
    return -1;
}

}  // namespace

void SaveTransportState(const VESSEL& vessel, const TransportState& t, FILEHANDLE scn) {
    vessel.SaveDefaultState(scn);
    oapiWriteScenario_string(scn, kAirlockKey, t.crew.AirlockState() ? "1" : "0");
    t.crew.WriteCrewScenarioLines(scn);
}

void LoadTransportState(const VESSEL& vessel, TransportState& t, FILEHANDLE scn, void* status) {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        if (t.crew.TakeScenarioLine(line) != kScenarioLineNotCrew) continue;
        const int32_t airlock = AirlockValue(line);
        if (airlock >= 0) {
            SetTransportAirlock(t, airlock);
            continue;
        }
        vessel.ParseScenarioLineEx(line, status);
    }
}
