// Fuzzes the crew plug-in's version file as the crew module reads it: the first line, at most
// thirteen characters, to a number. A number comes only from a text that begins (after
// blanks) with a sign, a digit or a point: never from "nan", "inf" or other words.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "crew/crew_version.h"

namespace {

void Require(bool condition) {
    if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read as the crew module reads the file: its first line, through the C library's stream.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    char line[kVersionLineMaxChars + 1] = {};
    FILE* file = size > 0 ? fmemopen(&bytes[0], size, "r") : nullptr;
    if (file) {
        if (!fgets(line, sizeof line, file)) line[0] = '\0';
        fclose(file);
    }
    double version = ParseVersionText(line);
    Require(!std::isnan(version));
    if (version != 0) {
        const char* c = line;
        while (*c == ' ' || *c == '\t' || *c == '\n' || *c == '\v' || *c == '\f' || *c == '\r') ++c;
        Require(*c == '+' || *c == '-' || *c == '.' || isdigit(static_cast<unsigned char>(*c)));
    }
    return 0;
}
