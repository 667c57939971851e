/*
 * Writes free text as one quoted line and reads that form back, keeping no state between calls.
 * Both directions go byte by byte, so bytes from 0x80 up pass through unchanged.
 */
#include "sim/formats/event_text.h"

#include <cctype>
#include <cstdlib>

#include "host/text.h"

namespace sim {

namespace {
constexpr size_t kEscapeCapacity = 8;  // "\xNN" and the terminator
constexpr size_t kHexDigits = 2;
}  // namespace

std::string QuotedEventText(const std::string& text) {
    std::string out = "\"";
    // Unsigned, because a negative char would pass the c < 0x20 test and be escaped as a control
    // character.
    for (unsigned char c : text) {
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            char escape[kEscapeCapacity];
            FormatText(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

namespace {

bool IsHexPair(const std::string& text, size_t at) {
    return at + kHexDigits <= text.size() && isxdigit(static_cast<unsigned char>(text[at])) &&
           isxdigit(static_cast<unsigned char>(text[at + 1]));
}

}  // namespace

// text is emptied first, so it must not be the same string as quoted. After a false it may hold
// the part before a bare quote.
bool UnquotedEventText(const std::string& quoted, std::string* text) {
    text->clear();
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
    const size_t end = quoted.size() - 1;
    for (size_t i = 1; i < end; ++i) {
        char c = quoted[i];
        if (c == '"') return false;  // a bare quote inside: not one quoted text
        // A backslash right before the closing quote has nothing to escape and is kept.
        if (c != '\\' || i + 1 >= end) {
            *text += c;
            continue;
        }
        char next = quoted[i + 1];
        if (next == '"') {
            *text += '"';
            ++i;
        } else if (next == 'n') {
            *text += '\n';
            ++i;
        } else if (next == 'x' && IsHexPair(quoted, i + 2)) {
            *text +=
                static_cast<char>(strtol(quoted.substr(i + 2, kHexDigits).c_str(), nullptr, 16));
            // Moves to the last digit, and the loop's step goes past it: for \x1f starting at 1, i
            // becomes 4, then 5.
            i += 1 + kHexDigits;
        } else {
            *text += c;
        }
    }
    return true;
}

}  // namespace sim
