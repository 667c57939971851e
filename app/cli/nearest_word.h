// The known word a mistyped one was most likely meant to be, for messages that suggest it.
#pragma once

#include <string>
#include <vector>

namespace app {

// The known word nearest to `word` in edits (a letter put in, left out, changed, or two
// neighbours swapped; letter case counts half), when it is near enough to be a slip: at most
// two edits, and fewer than the word has letters. The first of equally near ones; empty when none is.
std::string NearestWord(const std::string& word, const std::vector<std::string>& known);

// " (did you mean 'walk'?)" for NearestWord's answer, or empty.
std::string DidYouMean(const std::string& word, const std::vector<std::string>& known);

}  // namespace app
