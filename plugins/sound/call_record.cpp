/*
 * Turns each recorded call into one line of text, hands it to the host's event function if one is
 * set, then adds it to a fixed buffer that tests read. Callers prepare texts and vessel names with
 * the two helpers first and pass the results to the formatter. The log and the event function are
 * module-wide state without a lock. A reset clears both, so it has to come before the host hands
 * over its function.
 */
#include "call_record.h"

#include <cstdarg>

#include "host/oapi.h"
#include "host/text.h"

namespace {

constexpr char kEventKind[] = "SOUND";
constexpr size_t kEscapeCapacity = 5;  // "\xNN" and the terminator

char g_log[kCallLogCapacity];
size_t g_logLength;
HostEventFn g_emit;

void AppendToLog(const char* line) {
    const size_t length = strlen(line);
    // A line that does not fit is left out whole, so the log never ends in half a line; a shorter
    // one after it may still be added.
    if (g_logLength + length + 2 > sizeof g_log) return;  // the line, '\n' and the terminator
    memcpy(g_log + g_logLength, line, length);
    g_logLength += length;
    g_log[g_logLength++] = '\n';
    g_log[g_logLength] = '\0';
}

// The escaped form of one character of a quoted text.
void EscapeChar(unsigned char c, char* escape) {
    if (c == '"') {
        CopyText(escape, kEscapeCapacity, "\\\"");
    } else if (c == '\n') {
        CopyText(escape, kEscapeCapacity, "\\n");
    } else if (c < 0x20 || c == 0x7F) {
        FormatText(escape, kEscapeCapacity, "\\x%02x", static_cast<unsigned>(c));
    } else {
        escape[0] = static_cast<char>(c);
        escape[1] = '\0';
    }
}

}  // namespace

void RecordCall(const char* format, ...) {
    char line[kCallLineCapacity];
    va_list args;
    va_start(args, format);
    FormatTextV(line, sizeof line, format, args);
    va_end(args);
    if (g_emit) g_emit(kEventKind, line);
    AppendToLog(line);
}

void QuoteText(char* quoted, size_t capacity, const char* text) {
    if (capacity < 3) {  // not even the two quotes
        CopyText(quoted, capacity, "");
        return;
    }
    size_t length = 0;
    quoted[length++] = '"';
    for (const char* c = text ? text : ""; *c != '\0'; ++c) {
        char escape[kEscapeCapacity];
        EscapeChar(static_cast<unsigned char>(*c), escape);
        const size_t n = strlen(escape);
        // Stops before an escape that would not fit whole: with capacity 5 the text a"b becomes
        // "a", not a cut-off backslash.
        if (length + n + 2 > capacity) break;  // room for the closing quote and terminator
        memcpy(quoted + length, escape, n);
        length += n;
    }
    quoted[length++] = '"';
    quoted[length] = '\0';
}

void VesselNameText(char* name, size_t capacity, OBJHANDLE vessel) {
    if (capacity == 0) return;
    // Emptied first, so that the test for "-" below also works when there is no handle to look up.
    CopyText(name, capacity, "");
    if (vessel) oapiGetObjectName(vessel, name, static_cast<int>(capacity));
    if (name[0] == '\0') CopyText(name, capacity, "-");
}

void ResetCallRecord() {
    SoundPluginClearLog();
    g_emit = nullptr;
}

void KeldronSetHostEventSink(HostEventFn emit) {
    g_emit = emit;
}

const char* SoundPluginLog() {
    return g_log;
}

void SoundPluginClearLog() {
    g_logLength = 0;
    g_log[0] = '\0';
}
