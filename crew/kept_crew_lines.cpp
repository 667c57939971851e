/*
 * Packs the kept lines end to end in one heap block, each closed by its terminator, so that
 * writing them back only steps from terminator to terminator. Appending and copying both get their
 * space from MakeRoom. The byte and line counts advance only once the bytes are in place, so a
 * failed allocation leaves earlier lines whole.
 */
#include "crew/kept_crew_lines.h"

#include <cstdlib>
#include <cstring>

#include "host/oapi.h"

namespace {

constexpr size_t kFirstCapacity = 256;  // bytes: a few lines

// Room for `more` bytes after the text in use: the text doubles until they fit.
bool MakeRoom(KeptCrewLines& kept, size_t more) {
    if (more <= kept.capacity - kept.used) return true;
    size_t capacity = kept.capacity ? kept.capacity : kFirstCapacity;
    // Subtracting cannot wrap, as used never exceeds capacity. With 250 of 256 bytes used and 300
    // more wanted, 256 becomes 512 (262 free), then 1024.
    while (capacity - kept.used < more) {
        if (capacity > SIZE_MAX / 2) return false;
        capacity *= 2;
    }
    // Held in a local first: when realloc fails, the old block is still valid and still owned by
    // kept.text.
    char* text = static_cast<char*>(realloc(kept.text, capacity));
    if (!text) return false;
    kept.text = text;
    kept.capacity = capacity;
    return true;
}

}  // namespace

KeptCrewLines::~KeptCrewLines() {
    free(text);
}

KeptCrewLines& KeptCrewLines::operator=(const KeptCrewLines& other) {
    if (this == &other) return *this;
    ClearKeptCrewLines(*this);
    if (other.used > 0 && MakeRoom(*this, other.used)) {
        memcpy(text, other.text, other.used);
        used = other.used;
        count = other.count;
    }
    return *this;
}

bool KeepCrewLine(KeptCrewLines& kept, const char* head, const char* rest) {
    const size_t headSize = strlen(head);
    const size_t restSize = rest ? strlen(rest) : 0;
    // An empty rest still adds the blank; only a null one leaves it out.
    const size_t blank = rest ? 1 : 0;
    if (!MakeRoom(kept, headSize + blank + restSize + 1)) return false;
    char* at = kept.text + kept.used;
    memcpy(at, head, headSize);
    at += headSize;
    if (rest) {
        *at++ = ' ';
        memcpy(at, rest, restSize);
        at += restSize;
    }
    *at++ = '\0';
    kept.used = static_cast<size_t>(at - kept.text);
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
    free(kept.text);
    kept.text = nullptr;
    kept.used = 0;
    kept.capacity = 0;
    kept.count = 0;
}
