#include "crew/kept_crew_lines.h"

#include <cstring>

#include "host/oapi.h"

bool KeepCrewLine(KeptCrewLines& kept, const char* line) {
    const size_t size = strlen(line) + 1;
    if (kept.count >= kMaxKeptCrewLines || size > sizeof kept.text - kept.used) return false;
    memcpy(kept.text + kept.used, line, size);
    kept.used += static_cast<uint32_t>(size);
    kept.count += 1;
    return true;
}

void WriteKeptCrewLines(const KeptCrewLines& kept, FILEHANDLE scn) {
    const char* line = kept.text;
    for (int32_t i = 0; i < kept.count; ++i) {
        // The whole line as the item: the host writes it back exactly, spacing and all.
        oapiWriteScenario_string(scn, line, "");
        line += strlen(line) + 1;
    }
}

void ClearKeptCrewLines(KeptCrewLines& kept) {
    kept.used = 0;
    kept.count = 0;
}
