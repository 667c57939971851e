// Small text helpers of the command line: reading numbers from words and writing numbers
// into std::string without a fixed buffer escaping.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// The whole word must be a finite decimal number ("1", "-2.5", "1e3").
bool ParseFiniteNumber(const std::string& word, double* value);
// Longest time a run, a step or a script command may name (about 32 years): anything longer
// is a slip that would keep a run going without end.
constexpr double kLongestTimeSeconds = 1e9;
// A time in seconds: a finite number up to kLongestTimeSeconds, above 0 or, when zeroAllowed,
// 0 or more.
bool ParseTime(const std::string& word, bool zeroAllowed, double* seconds);
// The whole word must be a decimal integer in 0..4294967295.
bool ParseUnsigned32(const std::string& word, uint32_t* value);
// The whole word must be a decimal integer in 0..INT32_MAX.
bool ParseIndex(const std::string& word, int* value);

// value with a fixed number of decimals ("%.*f").
std::string FixedText(double value, int decimals);
// A text of single bytes, as the host and the modules write them, taken as Latin-1 and written
// as UTF-8 (as JSON and web pages want it).
std::string Latin1ToUtf8(const std::string& text);
// The path made absolute and normal; as given when empty or when that fails.
std::string AbsolutePath(const std::string& path);

}  // namespace app
