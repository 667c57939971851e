// The crew plug-in's version: the conversion of the version line and the process-wide cache.
#include "crew/crew_version.h"
#include "tests/crew/crew_world.h"

namespace {

TEST(VersionText, LeadingDecimalNumberOnly) {
    struct Case {
        const char* text;
        double value;
    };
    // Unlike strtod, the conversion takes no "nan", "inf" or hexadecimal: "0x2" stops at the 'x'
    // and gives 0. An exponent without digits is ignored, so "2e" is 2.
    const Case cases[] = {
        {"2.0", 2.0}, {"1.5\n", 1.5}, {"  2.25 UMmu", 2.25}, {"+3", 3.0},  {".5", 0.5},
        {"2.", 2.0},  {"1e1", 10.0},  {"2e", 2.0},           {"-1", -1.0}, {"abc", 0.0},
        {"", 0.0},    {"nan", 0.0},   {"inf", 0.0},          {"0x2", 0.0}, {".", 0.0},
        {"-", 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseVersionText(c.text), c.value) << c.text;
    EXPECT_EQ(ParseVersionText(nullptr), 0.0);
}

// The cache outlives a single test, so each one relies on starting without a version kept from the
// test before.
class CrewVersionTest : public CrewWorld {};

TEST_F(CrewVersionTest, TheFirstReadVersionIsKept) {
    StartCrewWorld(CrewInstall{true, "2.0\n"});
    EXPECT_EQ(InstalledCrewVersion(), 2.0f);
    ASSERT_TRUE(tree.WriteFile("Meshes/UMmu/ver.dtf", "1.0\n"));
    EXPECT_EQ(InstalledCrewVersion(), 2.0f) << "a changed file is not read again";
}

TEST_F(CrewVersionTest, AMissingFileIsTriedAgainOnEveryCall) {
    StartCrewWorld(CrewInstall{true, nullptr});
    // -1 stands for a missing file and is not kept, which lets the third call find the new one.
    EXPECT_EQ(InstalledCrewVersion(), -1.0f);
    EXPECT_EQ(InstalledCrewVersion(), -1.0f);
    ASSERT_TRUE(tree.WriteFile("Meshes/UMmu/ver.dtf", "1.5"));
    EXPECT_EQ(InstalledCrewVersion(), 1.5f);
}

TEST_F(CrewVersionTest, AVersionOfZeroIsNotCached) {
    // Text without a leading number reads as 0, and the next call opens the file again.
    StartCrewWorld(CrewInstall{true, "UMmu two"});
    EXPECT_EQ(InstalledCrewVersion(), 0.0f);
    ASSERT_TRUE(tree.WriteFile("Meshes/UMmu/ver.dtf", "2.1"));
    EXPECT_EQ(InstalledCrewVersion(), 2.1f);
}

TEST_F(CrewVersionTest, OnlyThirteenCharactersOfTheFirstLineCount) {
    StartCrewWorld(CrewInstall{true, "1234567890123456\n"});
    // All 16 digits would give a value about a thousand times larger.
    EXPECT_EQ(InstalledCrewVersion(), 1234567890123.0f);
}

TEST_F(CrewVersionTest, OnlyTheFirstLineCounts) {
    StartCrewWorld(CrewInstall{true, "\n2.0\n"});
    EXPECT_EQ(InstalledCrewVersion(), 0.0f);
}

}  // namespace
