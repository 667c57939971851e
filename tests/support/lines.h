// Texts as lines: splitting at line ends, and picking the lines that start with a prefix.
#pragma once

#include <string>
#include <vector>

// The text split at line ends, without them.
std::vector<std::string> SplitLines(const std::string& text);

// The lines that start with `prefix`, in order.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix);

// The lines of a scenario's vessel block that starts with `header` ("NAME:CLASS"), up to its
// END, without their indentation; empty when there is no such block.
std::vector<std::string> VesselBlockLines(const std::string& scenario, const std::string& header);

// The last n lines (all of them when there are fewer).
std::vector<std::string> LastLines(const std::vector<std::string>& lines, size_t n);

// How often `needle` occurs in `text` (occurrences may overlap).
int CountOf(const std::string& text, const std::string& needle);

// An event's text as the host quotes it on its event line: in double quotes, each double quote
// inside escaped ("say \"hi\""); for texts without line ends or control characters.
std::string QuotedText(const std::string& text);
