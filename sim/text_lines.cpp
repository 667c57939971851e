/*
 * Moves whole files between disk and memory as strings, and cuts such a string into lines.
 * ReadTrimmedLines chains the steps: ReadTextFile fetches the bytes, SplitLines removes the line
 * ends, Trim strips each line. Binary mode leaves the bytes unchanged, so SplitLines handles "\r"
 * itself.
 */
#include "sim/text_lines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sim {

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    // Text of nothing but blanks ends here; substr from npos would throw.
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Lines without their ending ("\n" or "\r\n"); a last line without an ending counts.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        size_t stop = end;
        // For "a\r\nb" end is 2 and stop drops to 1, giving "a". The test against begin keeps an
        // empty line from looking at the character before it.
        if (stop > begin && text[stop - 1] == '\r') --stop;
        lines.push_back(text.substr(begin, stop - begin));
        begin = end + 1;
    }
    return lines;
}

bool ReadTrimmedLines(const std::string& posixPath, std::vector<std::string>* lines,
                      std::string* error) {
    std::string text;
    if (!ReadTextFile(posixPath, &text, error)) return false;
    *lines = SplitLines(text);
    for (std::string& line : *lines) line = Trim(line);
    return true;
}

bool ReadTextFile(const std::string& posixPath, std::string* text, std::string* error) {
    FILE* file = fopen(posixPath.c_str(), "rb");
    if (!file) {
        *error = posixPath + ": cannot open: " + strerror(errno);
        return false;
    }
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, got);
    // fread gives 0 at the end of the file and on an error alike; ferror tells them apart and must
    // be asked before fclose.
    bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) *error = posixPath + ": cannot read";
    return !failed;
}

bool WriteTextFile(const std::string& posixPath, const std::string& text, std::string* error) {
    FILE* file = fopen(posixPath.c_str(), "wb");
    if (!file) {
        *error = posixPath + ": cannot create: " + strerror(errno);
        return false;
    }
    bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes buffered bytes, so a write error may show up just here.
    if (fclose(file) != 0) written = false;
    if (!written) *error = posixPath + ": cannot write";
    return written;
}

}  // namespace sim
