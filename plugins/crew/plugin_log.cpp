#include "plugin_log.h"

#include <cstdarg>
#include <cstring>

#include "host/text.h"

namespace {

char g_log[kPluginLogCapacity];
size_t g_logLength;

// Drops whole lines from the front until `needed` more bytes and a terminator fit.
void MakeRoom(size_t needed) {
    while (g_logLength > 0 && g_logLength + needed + 1 > sizeof g_log) {
        const char* end = static_cast<const char*>(memchr(g_log, '\n', g_logLength));
        const size_t drop = end ? static_cast<size_t>(end - g_log) + 1 : g_logLength;
        memmove(g_log, g_log + drop, g_logLength - drop);
        g_logLength -= drop;
        g_log[g_logLength] = '\0';
    }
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
    g_logLength += CopyText(g_log + g_logLength, sizeof g_log - g_logLength, entry);
}

const char* CrewPluginLog() {
    return g_log;
}

void CrewPluginClearLog() {
    g_logLength = 0;
    g_log[0] = '\0';
}
