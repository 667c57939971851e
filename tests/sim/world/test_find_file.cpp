// Directory search with wildcards: FindFirstFileA / FindNextFileA / FindClose.
// The host's own directory search; on Windows the real one runs (tests/windows).
#ifndef _WIN32
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/win_api.h"
#include "sim/platform/host_path.h"
#include "tests/support/test_tree.h"

namespace {

// Builds a small folder tree, makes it the host's root and searches it through the three Windows
// calls. Most patterns go through the Search helper, which runs a whole search and closes it, so a
// case only compares names and their order. The remaining tests hold the handles themselves, to
// check the end of a search, closing, and two searches open together. The names mix letter case,
// near-miss extensions and a leading underscore, so that matching and sorting both have something
// to get wrong.
const char* const kRoleFolderFiles[] = {
    "ummu-Captain-Capt.cfg", "b-Doctor-Doc.CFG", "A.cfg", "c.txt", "d.cfg.bak", "e.cf",
    "_x-Pilot-Pil.cfg",      "C-Chef-Chf.cfg",
};

class FindFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(tree.Root().empty());
        for (const char* name : kRoleFolderFiles)
            ASSERT_TRUE(tree.WriteFile(std::string("Config/UMMUIdConfig/") + name, ""));
        // A folder whose name fits *.cfg: it has to appear among the files.
        ASSERT_TRUE(tree.MakeFolder("Config/UMMUIdConfig/folder.cfg"));
        // The file directly in the root serves patterns that name no folder.
        ASSERT_TRUE(tree.WriteFile("top.cfg", ""));
        // Patterns are resolved from this root, so it has to be set before the first search.
        sim::SetHostRoot(tree.Root());
    }

    // Every name the search gives, in order; empty when FindFirstFileA finds nothing.
    static std::vector<std::string> Search(const char* pattern) {
        std::vector<std::string> names;
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA(pattern, &data);
        if (search == INVALID_HANDLE_VALUE) return names;
        // FindFirstFileA has already filled in the first match, so the name is stored before the
        // next one is asked for.
        do names.push_back(data.cFileName);
        while (FindNextFileA(search, &data));
        EXPECT_TRUE(FindClose(search));
        return names;
    }

    TestTree tree;
};

// The platform lists a folder's entries by their upper-case names, folders among them.
TEST_F(FindFileTest, WildcardsMatchWithoutRegardToCaseInThePlatformsOrder) {
    struct Case {
        const char* pattern;
        // The order matters: '_' sorts after the upper-case letters but before the lower-case
        // ones, so _x-Pilot comes last only when names are compared in upper case. C-Chef precedes
        // c.txt because '-' sorts before '.'.
        std::vector<std::string> expected;
    };
    // A '?' stands for exactly one character, so *.cf? leaves out e.cf. The pattern ?.* takes ".."
    // because '?' matches the first dot and '*' may match nothing, while "." is too short. A row
    // of stars acts like one. Patterns with "..", a leading backslash or a drive give nothing,
    // even where the path would lead back inside the root.
    const Case cases[] = {
        {"config\\UMMUIdConfig\\*.cfg",
         {"A.cfg", "b-Doctor-Doc.CFG", "C-Chef-Chf.cfg", "folder.cfg", "ummu-Captain-Capt.cfg",
          "_x-Pilot-Pil.cfg"}},
        {"CONFIG/ummuidconfig/*.CFG",
         {"A.cfg", "b-Doctor-Doc.CFG", "C-Chef-Chf.cfg", "folder.cfg", "ummu-Captain-Capt.cfg",
          "_x-Pilot-Pil.cfg"}},
        {"config\\UMMUIdConfig\\*",
         {".", "..", "A.cfg", "b-Doctor-Doc.CFG", "C-Chef-Chf.cfg", "c.txt", "d.cfg.bak", "e.cf",
          "folder.cfg", "ummu-Captain-Capt.cfg", "_x-Pilot-Pil.cfg"}},
        {"config\\UMMUIdConfig\\*-*-*.cfg",
         {"b-Doctor-Doc.CFG", "C-Chef-Chf.cfg", "ummu-Captain-Capt.cfg", "_x-Pilot-Pil.cfg"}},
        {"config\\UMMUIdConfig\\UMMU*", {"ummu-Captain-Capt.cfg"}},
        {"config\\UMMUIdConfig\\?.txt", {"c.txt"}},
        {"config\\UMMUIdConfig\\?.*", {"..", "A.cfg", "c.txt", "d.cfg.bak", "e.cf"}},
        {"config\\UMMUIdConfig\\*.cf?",
         {"A.cfg", "b-Doctor-Doc.CFG", "C-Chef-Chf.cfg", "folder.cfg", "ummu-Captain-Capt.cfg",
          "_x-Pilot-Pil.cfg"}},
        {"config\\UMMUIdConfig\\C.TXT", {"c.txt"}},
        {"config\\UMMUIdConfig\\**a*", {"A.cfg", "d.cfg.bak", "ummu-Captain-Capt.cfg"}},
        {"*.cfg", {"top.cfg"}},
        {"config\\UMMUIdConfig\\*.ini", {}},
        {"config\\UMMUIdConfig\\??.txt", {}},
        {"config\\UMMUIdConfig\\folder.cfg", {"folder.cfg"}},  // folders are listed too
        {"config\\NoSuchFolder\\*.cfg", {}},
        {"config\\UMMUIdConfig\\", {}},
        {"config\\UMMUIdConfig\\c.txt\\*", {}},
        {"..\\*", {}},
        {"config\\..\\*.cfg", {}},
        {"\\*.cfg", {}},
        {"C:\\*.cfg", {}},
        {"C:*.cfg", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Search(c.pattern), c.expected) << c.pattern;
}

TEST_F(FindFileTest, EndOfSearchAndClosing) {
    WIN32_FIND_DATAA data;
    // Only A.cfg has a single character before .cfg at its end, so the first match is also the
    // last.
    HANDLE search = FindFirstFileA("config\\UMMUIdConfig\\?.cfg", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "A.cfg");
    EXPECT_FALSE(FindNextFileA(search, &data));
    EXPECT_STREQ(data.cFileName, "A.cfg");  // untouched at the end
    // Asking again after the end fails in the same way, and the handle stays open until it is
    // closed.
    EXPECT_FALSE(FindNextFileA(search, &data));
    EXPECT_TRUE(FindClose(search));
    // A closed handle is refused by both calls instead of being used again.
    EXPECT_FALSE(FindClose(search));
    EXPECT_FALSE(FindNextFileA(search, &data));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
    // A null pattern or a null result buffer gives the invalid handle.
    EXPECT_EQ(FindFirstFileA(nullptr, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileA("*.cfg", nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(FindFileTest, SearchesRunIndependently) {
    WIN32_FIND_DATAA first, second;
    HANDLE a = FindFirstFileA("config\\UMMUIdConfig\\*.cfg", &first);
    HANDLE b = FindFirstFileA("config\\UMMUIdConfig\\*.txt", &second);
    ASSERT_NE(a, INVALID_HANDLE_VALUE);
    ASSERT_NE(b, INVALID_HANDLE_VALUE);
    EXPECT_NE(a, b);
    EXPECT_STREQ(first.cFileName, "A.cfg");
    EXPECT_STREQ(second.cFileName, "c.txt");
    // Closing the second search in the middle of the first must not disturb the first one's
    // position.
    EXPECT_TRUE(FindClose(b));
    ASSERT_TRUE(FindNextFileA(a, &first));
    EXPECT_STREQ(first.cFileName, "b-Doctor-Doc.CFG");
    EXPECT_TRUE(FindClose(a));
}

TEST_F(FindFileTest, TheLongestFileNameComesBackWhole) {
    // 251 letters and the four characters of ".cfg" make 255, which still fits cFileName's 260
    // with its terminator.
    const std::string name = std::string(251, 'r') + ".cfg";  // 255, the longest a name can be
    ASSERT_TRUE(tree.WriteFile("Config/Long/" + name, ""));
    EXPECT_EQ(Search("config\\long\\*.cfg"), std::vector<std::string>{name});
}

}  // namespace
#endif
