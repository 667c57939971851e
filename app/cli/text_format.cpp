/*
 * Turns words of the command line into checked numbers, and numbers, paths and single-byte texts
 * into strings. The parsers return false for a word they refuse and leave the caller's value
 * untouched then. ParseTime narrows ParseFiniteNumber, while both integer parsers share
 * ParseDecimal and differ in their limit.
 */
#include "app/cli/text_format.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/text.h"

namespace app {

namespace {

constexpr size_t kNumberTextCapacity = 64;  // any double in %.17g or %.6f of sane size

}  // namespace

bool ParseFiniteNumber(const std::string& word, double* value) {
    if (word.empty()) return false;
    const char* begin = word.c_str();
    char* end = nullptr;
    // strtod leaves errno alone on success, so an older ERANGE would otherwise refuse a good
    // number.
    errno = 0;
    double parsed = strtod(begin, &end);
    // end must reach the word's full length, which refuses "5x". strtod also accepts "inf" and
    // "nan", which isfinite turns away; "1e999" overflows and is refused.
    if (end != begin + word.size() || errno == ERANGE || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

bool ParseTime(const std::string& word, bool zeroAllowed, double* seconds) {
    double parsed = 0;
    if (!ParseFiniteNumber(word, &parsed) || parsed > kLongestTimeSeconds) return false;
    if (parsed < 0 || (parsed == 0 && !zeroAllowed)) return false;
    *seconds = parsed + 0.0;  // "-0" is 0
    return true;
}

// Digits alone are accepted, so signs, blanks and exponents fail.
static bool ParseDecimal(const std::string& word, unsigned long long limit,
                         unsigned long long* value) {
    if (word.empty() || word.size() > 20) return false;
    unsigned long long parsed = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        parsed = parsed * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so with the 32-bit limits passed here the next multiplication
        // by 10 cannot overflow: 4294967296 fails on its tenth digit.
        if (parsed > limit) return false;
    }
    *value = parsed;
    return true;
}

bool ParseUnsigned32(const std::string& word, uint32_t* value) {
    unsigned long long parsed = 0;
    if (!ParseDecimal(word, UINT32_MAX, &parsed)) return false;
    *value = static_cast<uint32_t>(parsed);
    return true;
}

bool ParseIndex(const std::string& word, int* value) {
    unsigned long long parsed = 0;
    if (!ParseDecimal(word, INT32_MAX, &parsed)) return false;
    *value = static_cast<int>(parsed);
    return true;
}

std::string FixedText(double value, int decimals) {
    char text[kNumberTextCapacity];
    // Numbers too large for the buffer are cut; such positions mean nothing in a picture.
    FormatText(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code failure;
    std::filesystem::path absolute = std::filesystem::absolute(path, failure);
    // Normalising works on the text alone: "." and ".." go away, but links are not followed.
    return failure ? path : absolute.lexically_normal().string();
}

std::string Latin1ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Latin-1 codes equal Unicode's first 256, so two bytes are enough: 0xE9 becomes 0xC3
            // 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace app
