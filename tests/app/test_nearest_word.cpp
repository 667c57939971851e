// The known word a mistyped command or option was most likely meant to be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/nearest_word.h"

namespace {

TEST(NearestWord, SuggestsAKnownWordOnlyForASlip) {
    const std::vector<std::string> commands = {"key",   "focus", "type",   "cancel", "create",
                                               "place", "walk",  "action", "dock",   "undock",
                                               "warp",  "dump",  "areas",  "save",   "note"};
    struct Case {
        const char* word;
        const char* nearest;
    } cases[] = {
        {"wlak", "walk"},      // two neighbours swapped
        {"walks", "walk"},     // a letter too many
        {"focs", "focus"},     // a letter missing
        {"Key", "key"},        // letter case
        {"SAVE", "save"},      // letter case throughout
        {"acton", "action"},   // a letter missing
        {"udnock", "undock"},  // swapped
        {"jump", "dump"},      // one letter changed
        {"frobnicate", ""},    // nothing like it
        {"d", ""},             // too short for an edit to be a slip
        {"key", ""},           // known already
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(app::NearestWord(c.word, commands), c.nearest) << c.word;
    const std::vector<std::string> options = {"--root",  "--script",      "--replay",
                                              "--trace", "--trace-every", "--seed"};
    EXPECT_EQ(app::NearestWord("--replya", options), "--replay");
    EXPECT_EQ(app::NearestWord("--speed", options), "--seed");
    EXPECT_EQ(app::NearestWord("--trace-evry", options), "--trace-every");
    EXPECT_EQ(app::NearestWord("-x", options), "");
    EXPECT_EQ(app::DidYouMean("wlak", commands), " (did you mean 'walk'?)");
    EXPECT_EQ(app::DidYouMean("frobnicate", commands), "");
}

}  // namespace
