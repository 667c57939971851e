#include "plugin_log.h"

#include <cstdarg>
#include <cstring>

#include "host/text.h"

namespace {

// The log is the lines in [g_start, g_start + g_logLength) of a buffer twice its capacity:
// the oldest lines go by moving g_start past them, and the lines are moved back to the front
// only when the buffer's end is reached, so a line costs the same however full the log is.
char g_buffer[2 * kPluginLogCapacity];
size_t g_start;
size_t g_logLength;

char* LogText() {
    return g_buffer + g_start;
}

// Drops whole lines from the front until `needed` more bytes and a terminator fit in the
// log's capacity.
void MakeRoom(size_t needed) {
    while (g_logLength > 0 && g_logLength + needed + 1 > kPluginLogCapacity) {
        const char* text = LogText();
        const char* end = static_cast<const char*>(memchr(text, '\n', g_logLength));
        const size_t drop = end ? static_cast<size_t>(end - text) + 1 : g_logLength;
        g_start += drop;
        g_logLength -= drop;
    }
    if (g_start + g_logLength + needed + 1 > sizeof g_buffer) {
        memmove(g_buffer, LogText(), g_logLength);
        g_start = 0;
    }
    LogText()[g_logLength] = '\0';
}

}  // namespace

void LogLine(const char* format, ...) {
    char entry[kPluginLogLineCapacity];
    va_list args;
    va_start(args, format);
    size_t length = FormatTextV(entry, sizeof entry - 1, format, args);  // room for the '\n'
    va_end(args);
    entry[length++] = '\n';
    entry[length] = '\0';
    MakeRoom(length);
    g_logLength += CopyText(LogText() + g_logLength, kPluginLogCapacity - g_logLength, entry);
}

const char* CrewPluginLog() {
    return LogText();
}

void CrewPluginClearLog() {
    g_start = 0;
    g_logLength = 0;
    g_buffer[0] = '\0';
}
