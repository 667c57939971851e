#include "crew/crew_version.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "host/host_files.h"
#include "host/text.h"

namespace {

float g_versionCache;  // 0: nothing read yet

constexpr size_t kLongestVersionNumber = 63;  // characters; far more than a version line holds

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t SkipDigits(const char* text, size_t at) {
    while (IsDigit(text[at])) ++at;
    return at;
}

// Length of the decimal number at the start of text: sign, digits, fraction, exponent.
size_t DecimalNumberLength(const char* text) {
    size_t at = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const size_t integerEnd = SkipDigits(text, at);
    size_t end = integerEnd;
    if (text[end] == '.') end = SkipDigits(text, end + 1);
    const bool hasDigits = integerEnd > at || end > integerEnd + 1;
    if (!hasDigits) return 0;
    if (text[end] == 'e' || text[end] == 'E') {
        size_t exponent = end + 1;
        if (text[exponent] == '+' || text[exponent] == '-') ++exponent;
        if (IsDigit(text[exponent])) end = SkipDigits(text, exponent);
    }
    return end;
}

}  // namespace

double ParseVersionText(const char* text) {
    if (!text) return 0;
    while (isspace(static_cast<unsigned char>(*text))) ++text;
    // Only a decimal number counts: strtod alone would also take "nan", "inf" and "0x2".
    char number[kLongestVersionNumber + 1];
    const size_t length = DecimalNumberLength(text);
    if (length == 0 || length > kLongestVersionNumber) return 0;
    CopyTextPrefix(number, sizeof number, text, length);
    return strtod(number, nullptr);
}

float InstalledCrewVersion() {
    if (g_versionCache != 0) return g_versionCache;
    FILE* file = HostOpenFile(kCrewVersionFile, "rt");
    if (!file) return -1;
    char line[kVersionLineMaxChars + 1] = {};
    if (!fgets(line, sizeof line, file)) line[0] = '\0';
    fclose(file);
    g_versionCache = static_cast<float>(ParseVersionText(line));
    return g_versionCache;
}
