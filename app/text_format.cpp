/*
 * Converts words to numbers and numbers to short text. The parsers take a word only as a whole and
 * write the result only on success, so a caller's value is unchanged by bad input. The two integer
 * parsers share ParseDecimal and differ in their limit.
 */
#include "app/text_format.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "host/text.h"

namespace app {

namespace {

constexpr size_t kNumberTextCapacity = 64;  // any double in %.17g or %.6f of sane size
constexpr const char* kBlanks = " \t\r\n";

}  // namespace

bool ParseFiniteNumber(const std::string& word, double* value) {
    if (word.empty()) return false;
    const char* begin = word.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good word.
    errno = 0;
    double parsed = strtod(begin, &end);
    // The end test refuses trailing text such as "1.5x", ERANGE refuses "1e999", and isfinite
    // refuses "inf" and "nan", which strtod accepts without an error.
    if (end != begin + word.size() || errno == ERANGE || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

static bool ParseDecimal(const std::string& word, unsigned long long limit,
                         unsigned long long* value) {
    if (word.empty() || word.size() > 20) return false;
    unsigned long long parsed = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        parsed = parsed * 10 + static_cast<unsigned>(c - '0');
        // Testing after each digit keeps the value small before the next multiplication. For
        // ParseIndex, "2147483648" passes at 214748364 and is refused at its last digit, one above
        // the limit.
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

std::string ShortNumberText(double value, int digits) {
    char text[kNumberTextCapacity];
    FormatText(text, sizeof text, "%.*g", digits, value);
    return text;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

}  // namespace app
