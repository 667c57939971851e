// The fixed-capacity texts every module fills its buffers with: what does not fit is cut and the
// text always ends, at every capacity; comparisons fold only ASCII letters.
#include <gtest/gtest.h>

#include <string>

#include "host/text.h"

namespace {

// A buffer filled with a marker, so that bytes written past the capacity show.
struct Buffer {
    char bytes[16];
    // The fill leaves no terminator anywhere, so a text that compares equal must have been ended
    // by the function under test.
    Buffer() { memset(bytes, '#', sizeof bytes); }
    // Reads four bytes from the capacity on, so the capacity may be at most 12 in this 16-byte
    // buffer.
    std::string Past(size_t capacity) const { return std::string(bytes + capacity, 4); }
};

TEST(FixedText, CopyCutsToTheCapacityAndAlwaysTerminates) {
    // The capacity includes the terminator and the length does not: "hangar" needs 7 bytes, and
    // with 6 it becomes "hanga" with length 5. A null source counts as an empty text.
    struct Case {
        const char* src;
        size_t capacity;
        const char* expected;
        size_t length;
    } cases[] = {
        {"hangar", 7, "hangar", 6},
        {"hangar", 6, "hanga", 5},
        {"hangar", 2, "h", 1},
        {"hangar", 1, "", 0},
        {"", 4, "", 0},
        {nullptr, 4, "", 0},
    };
    for (const Case& c : cases) {
        Buffer buffer;
        EXPECT_EQ(CopyText(buffer.bytes, c.capacity, c.src), c.length) << c.capacity;
        EXPECT_STREQ(buffer.bytes, c.expected) << c.capacity;
        EXPECT_EQ(buffer.Past(c.capacity), "####") << "written past capacity " << c.capacity;
    }
}

TEST(FixedText, NothingIsWrittenAtCapacityZero) {
    // With no room even for a terminator the buffer must stay as it was, so it cannot be read as a
    // text afterwards.
    Buffer buffer;
    EXPECT_EQ(CopyText(buffer.bytes, 0, "hangar"), 0u);
    EXPECT_EQ(CopyTextPrefix(buffer.bytes, 0, "hangar", 3), 0u);
    EXPECT_EQ(FormatText(buffer.bytes, 0, "%s", "hangar"), 0u);
    EXPECT_EQ(buffer.Past(0), "####");
}

TEST(FixedText, PrefixTakesAtMostItsCountAndNeverMoreThanFits) {
    // Whichever limit comes first decides: the count in {16, 3}, the capacity in {3, 10}, which
    // leaves two characters and the terminator, and the end of the text in {16, 40}.
    struct Case {
        size_t capacity;
        size_t maxChars;
        const char* expected;
    } cases[] = {{16, 3, "Cap"}, {16, 0, ""}, {3, 10, "Ca"}, {16, 40, "Capt-Ann"}};
    for (const Case& c : cases) {
        Buffer buffer;
        CopyTextPrefix(buffer.bytes, c.capacity, "Capt-Ann", c.maxChars);
        EXPECT_STREQ(buffer.bytes, c.expected) << c.capacity << " " << c.maxChars;
    }
}

TEST(FixedText, FormatReturnsTheLengthWrittenNotTheLengthWanted) {
    Buffer buffer;
    // The whole text would be "DOOR3 opening", 13 characters. Capacity 8 keeps 7 of them, and 7 is
    // returned where snprintf would return 13.
    EXPECT_EQ(FormatText(buffer.bytes, 8, "DOOR%d %s", 3, "opening"), 7u);
    EXPECT_STREQ(buffer.bytes, "DOOR3 o");
    EXPECT_EQ(buffer.Past(8), "####");
    EXPECT_EQ(FormatText(buffer.bytes, 16, "%d-%d", 12, 34), 5u);
    EXPECT_STREQ(buffer.bytes, "12-34");
}

TEST(FixedText, ComparisonsFoldAsciiLettersOnly) {
    EXPECT_TRUE(EqualsIgnoreCase("Modules\\UMmu.dll", "modules\\ummu.DLL"));
    EXPECT_FALSE(EqualsIgnoreCase("UMmu", "UMmuX"));
    EXPECT_FALSE(EqualsIgnoreCase("UMmuX", "UMmu"));
    // In Latin-1 these two bytes are the capital and small form of one accented letter.
    EXPECT_FALSE(EqualsIgnoreCase("\xc9", "\xe9")) << "bytes above 127 are not letters here";
    // Null equals nothing, not even another null, so two absent names do not count as a match.
    EXPECT_FALSE(EqualsIgnoreCase(nullptr, nullptr));
    EXPECT_FALSE(EqualsIgnoreCase("a", nullptr));

    EXPECT_TRUE(StartsWithIgnoreCase("UMmu_Ann", "ummu"));
    EXPECT_TRUE(StartsWithIgnoreCase("UMmu", ""));
    EXPECT_FALSE(StartsWithIgnoreCase("UM", "UMmu")) << "a text shorter than the prefix";
    EXPECT_FALSE(StartsWithIgnoreCase("XUMmu", "UMmu"));
    EXPECT_FALSE(StartsWithIgnoreCase(nullptr, "UMmu"));
}

TEST(FixedText, ReplaceCharChangesEveryOccurrence) {
    // An array and not a pointer to a literal, because the text is changed in place.
    char path[] = "Config\\UMmuTmp\\x.cfg";
    ReplaceChar(path, '\\', '/');
    EXPECT_STREQ(path, "Config/UMmuTmp/x.cfg");
}

}  // namespace
