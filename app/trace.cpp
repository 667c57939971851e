/*
 * Writes events as lines of JSON, each built whole in memory before it goes to the file. OpenTrace
 * comes first; without an open file TraceEvent does nothing. A failed write does not interrupt the
 * run: its errno is kept in the TraceFile, and CloseTrace turns it into the message.
 */
#include "app/trace.h"

#include <cerrno>
#include <cstring>

#include "app/text_format.h"
#include "host/text.h"

namespace app {

namespace {

constexpr int kTraceTimeDecimals = 6;  // microseconds, finer than any step
constexpr size_t kEscapeCapacity = 8;  // "\u00XX" and the terminator

void AppendEscaped(std::string* out, unsigned char c) {
    switch (c) {
        case '"':
            *out += "\\\"";
            return;
        case '\\':
            *out += "\\\\";
            return;
        case '\n':
            *out += "\\n";
            return;
        case '\r':
            *out += "\\r";
            return;
        case '\t':
            *out += "\\t";
            return;
        default:
            break;
    }
    if (c >= 0x20 && c < 0x7F) {
        *out += static_cast<char>(c);
        return;
    }
    char escape[kEscapeCapacity];
    FormatText(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
    *out += escape;
}

}  // namespace

std::string JsonString(const char* text) {
    std::string out = "\"";
    // A null text gives the empty JSON string, a pair of quotes.
    for (const char* c = text ? text : ""; *c; ++c)
        AppendEscaped(&out, static_cast<unsigned char>(*c));
    out += '"';
    return out;
}

bool OpenTrace(const std::string& path, const std::string& shownPath, TraceFile* trace,
               std::string* error) {
    trace->shownPath = shownPath;
    trace->file = fopen(path.c_str(), "wb");  // "\n" line ends on every platform
    if (trace->file) return true;
    *error = "cannot write the trace " + shownPath + ": " + strerror(errno);
    return false;
}

void TraceEvent(TraceFile* trace, double simTime, const char* kind, const char* text,
                const std::vector<std::string>* lines) {
    if (!trace->file) return;
    std::string record = "{\"t\":" + FixedText(simTime, kTraceTimeDecimals);
    record += ",\"kind\":" + JsonString(kind);
    record += ",\"text\":" + JsonString(text);
    if (lines) {
        record += ",\"lines\":[";
        for (size_t i = 0; i < lines->size(); ++i) {
            if (i > 0) record += ',';
            record += JsonString((*lines)[i].c_str());
        }
        record += ']';
    }
    record += "}\n";
    // Clearing errno keeps an older error from being taken for this one; EIO stands in when the
    // failed write sets none. Only the first failure is kept.
    errno = 0;
    if (fputs(record.c_str(), trace->file) == EOF && !trace->failure)
        trace->failure = errno ? errno : EIO;
}

bool CloseTrace(TraceFile* trace, std::string* error) {
    if (!trace->file) return true;
    // The error flag must be read before fclose, after which the stream may not be used. fclose
    // also flushes buffered text, so a full disk may show only there.
    bool written = !ferror(trace->file);
    errno = 0;
    if (fclose(trace->file) != 0 && written) {
        written = false;
        trace->failure = errno ? errno : EIO;
    }
    // With the pointer cleared, a second CloseTrace returns true and later events are ignored
    // instead of reaching a closed stream.
    trace->file = nullptr;
    if (!written)
        *error = "cannot write the trace " + trace->shownPath + ": " +
                 strerror(trace->failure ? trace->failure : EIO);
    return written;
}

}  // namespace app
