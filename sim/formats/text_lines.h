// Small text files of the add-on tree (class configs, host.cfg, scenarios, meshes): read whole
// or line by line, written whole.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Lines without their ending ("\n" or "\r\n"); a last line without an ending counts.
std::vector<std::string> SplitLines(const std::string& text);
// The same, blanks trimmed at both ends of each line.
std::vector<std::string> TrimmedLines(const std::string& text);
std::string Trim(const std::string& text);
// The same cut without a copy: the part of the text without blanks, tabs and line ends around
// it (empty when nothing else is there).
inline std::string_view TrimmedView(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t first = 0;
    size_t end = text.size();
    while (first < end && blank(text[first])) ++first;
    while (end > first && blank(text[end - 1])) --end;
    return text.substr(first, end - first);
}

// A line of a file as a message quotes it, between single quotes: whole when it is at most
// kQuotedLineBytes long; else its first kQuotedLineCut bytes (never part of a UTF-8
// character) and "...", then its size: 'AAAA...' (16777216 bytes).
constexpr size_t kQuotedLineBytes = 120;
constexpr size_t kQuotedLineCut = 80;
std::string QuotedLine(const std::string& line);

// The most a text file of the tree, a scenario or a script may hold: far more than any real
// one, little enough that a wrong file (a device, a disk image) is refused before it is read.
constexpr unsigned long long kTextFileLimit = 16ull * 1024 * 1024;  // bytes (16 MiB)

// Why the file cannot be read as a text file: missing, not a regular file (a folder, a device,
// a pipe), larger than kTextFileLimit; empty when it can be opened. The reason alone, without
// the path.
std::string TextFileProblem(const std::string& posixPath);
// The rest of an open file appended to text, never more than kTextFileLimit bytes (a file
// measured larger is refused before it is read). False with the reason alone.
bool ReadBoundedText(FILE* file, std::string* text, std::string* reason);
// The whole file appended to text, never more than kTextFileLimit bytes. False with the reason
// alone (as TextFileProblem, or why it could not be read) in reason.
bool ReadBoundedTextFile(const std::string& posixPath, std::string* text, std::string* reason);
// The same with the path and the reason in error.
bool ReadTextFile(const std::string& posixPath, std::string* text, std::string* error);

// Replaces the file with text, whole or not at all: written beside it first, then renamed over
// it (a link at that name is replaced, not followed). False, with the path and the reason in
// error, when it cannot be created or not every byte reached the disk; the file is then as it
// was. With `within` (folders, links followed), the file's folder must be one of them or lie
// below one, checked on POSIX on the folder the save works in, so that a folder put in its
// place by a link after an earlier check is refused.
bool WriteTextFile(const std::string& posixPath, const std::string& text, std::string* error,
                   const std::vector<std::string>* within = nullptr);

}  // namespace sim
