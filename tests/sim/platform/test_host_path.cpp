// Host paths: case-insensitive resolution below the root, and what is refused.
// The host's own resolution of host paths; on Windows the real file system resolves them
// (tests/windows).
#ifndef _WIN32
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "sim/platform/host_path.h"
#include "tests/support/test_tree.h"

namespace {

class HostPathTest : public ::testing::Test {
  protected:
    // The two files in Both differ only in case and content, so the tests need a file system that
    // keeps such names apart. The root is set once the tree is filled and holds until a test sets
    // another.
    void SetUp() override {
        ASSERT_FALSE(tree.Root().empty());
        ASSERT_TRUE(tree.WriteFile("Config/UMMUIdConfig/ummu-Captain-Capt.cfg", ""));
        ASSERT_TRUE(tree.WriteFile("Meshes/UMmu/ver.dtf", "2.0"));
        ASSERT_TRUE(tree.WriteFile("Modules/UMmu.dll", ""));
        ASSERT_TRUE(tree.WriteFile("Both/Case.txt", "upper"));
        ASSERT_TRUE(tree.WriteFile("Both/case.txt", "lower"));
        sim::SetHostRoot(tree.Root());
    }

    // Folds the return value and the output path into one string, so that a single comparison
    // checks both. A missing path and a forbidden one read alike.
    std::string Resolve(const char* path, bool mustExist) {
        std::string resolved;
        return sim::ResolveHostPath(path, mustExist, &resolved) ? resolved : "<refused>";
    }

    TestTree tree;
};

TEST_F(HostPathTest, MatchesEveryPartWithoutRegardToCase) {
    struct Case {
        const char* hostPath;
        bool mustExist;
        const char* expected;  // relative to the root
    };
    // The cases also mix both separators, double them, end with one and insert "." parts, none of
    // which changes the result: "config\\UMMUIdConfig" with a doubled or trailing separator is
    // still Config/UMMUIdConfig.
    const Case cases[] = {
        {"meshes\\ummu\\VER.DTF", true, "Meshes/UMmu/ver.dtf"},
        {"modules\\Ummu.dll", true, "Modules/UMmu.dll"},
        {"MODULES/umMU.DLL", true, "Modules/UMmu.dll"},
        {"config\\ummuidconfig\\UMMU-CAPTAIN-CAPT.CFG", true,
         "Config/UMMUIdConfig/ummu-Captain-Capt.cfg"},
        {"config\\\\UMMUIdConfig\\", true, "Config/UMMUIdConfig"},
        {".\\config\\.\\ummuidconfig", true, "Config/UMMUIdConfig"},
        {"config/ummuidconfig\\ummu-captain-capt.cfg", false,
         "Config/UMMUIdConfig/ummu-Captain-Capt.cfg"},
        // A missing last part keeps the case it was given.
        {"config\\UMmutmp.cfg", false, "Config/UMmutmp.cfg"},
        {"CONFIG\\UMMUIdConfig\\New File.CFG", false, "Config/UMMUIdConfig/New File.CFG"},
        // Without mustExist every missing part keeps its case.
        {"config\\NewFolder\\Sub\\x.Txt", false, "Config/NewFolder/Sub/x.Txt"},
        // An exact match wins over one that differs only in case.
        {"Both\\case.txt", true, "Both/case.txt"},
        {"both\\Case.txt", true, "Both/Case.txt"},
        {".", true, ""},
    };
    for (const Case& c : cases) {
        // An empty expectation means the root itself, the result for ".".
        std::string expected = c.expected[0] ? tree.Path(c.expected) : tree.Root();
        EXPECT_EQ(Resolve(c.hostPath, c.mustExist), expected)
            << c.hostPath << (c.mustExist ? " (must exist)" : "");
    }
}

// 'C' is byte 67 and 'c' is 99, so the choice does not hang on the order in which the directory
// lists its entries.
TEST_F(HostPathTest, CaseInsensitiveChoiceAmongSeveralIsTheFirstInByteOrder) {
    // Neither name matches exactly; "Case.txt" sorts before "case.txt".
    EXPECT_EQ(Resolve("both\\CASE.TXT", true), tree.Path("Both/Case.txt"));
}

TEST_F(HostPathTest, MissingPartsFailWhenTheyMustExist) {
    // The last two go on below ver.dtf and UMmu.dll, which exist but are files, so nothing can be
    // found inside them.
    const char* missing[] = {"config\\UMmutmp.cfg", "nowhere\\ver.dtf", "meshes\\ummu\\ver.dtf\\x",
                             "Modules\\UMmu.dll\\inside"};
    for (const char* path : missing) EXPECT_EQ(Resolve(path, true), "<refused>") << path;
}

TEST_F(HostPathTest, RefusesPathsThatLeaveTheRoot) {
    // A ".." part is refused even where the path would end below the root, as in
    // "config/../Meshes". Both values of mustExist are tried, because the refusal must not depend
    // on whether the target exists.
    const char* refused[] = {
        "",          "\\config",        "/config",        "C:\\orbiter\\config", "c:config",
        "..",        "..\\config",      "config\\..\\..", "config/../Meshes",    "Meshes\\UMmu\\..",
        "\\\\share", "./../etc/passwd",
    };
    for (const char* path : refused) {
        EXPECT_EQ(Resolve(path, true), "<refused>") << path;
        EXPECT_EQ(Resolve(path, false), "<refused>") << path;
    }
    // A refusal leaves the caller's string as it was.
    std::string resolved = "unchanged";
    EXPECT_FALSE(sim::ResolveHostPath(nullptr, false, &resolved));
    EXPECT_EQ(resolved, "unchanged");
}

TEST_F(HostPathTest, RefusesSymbolicLinksThatLeadOutside) {
    TestTree outside;
    ASSERT_TRUE(outside.WriteFile("secret.txt", "x"));
    ASSERT_EQ(symlink(outside.Root().c_str(), tree.Path("Config/Escape").c_str()), 0);
    // The link's target does not exist, so without mustExist it could pass for a missing last
    // part, and a file created through it would land outside the root.
    ASSERT_EQ(symlink(outside.Path("absent.txt").c_str(), tree.Path("Config/dangling").c_str()), 0);
    ASSERT_EQ(symlink(tree.Path("Meshes").c_str(), tree.Path("Config/MeshLink").c_str()), 0);

    EXPECT_EQ(Resolve("config\\escape", true), "<refused>");
    EXPECT_EQ(Resolve("config\\escape\\secret.txt", true), "<refused>");
    // With mustExist off, the missing new.txt is no reason to refuse; the folder link before it
    // has to be.
    EXPECT_EQ(Resolve("config\\escape\\new.txt", false), "<refused>");
    EXPECT_EQ(Resolve("config\\dangling", false), "<refused>");
    // A link that stays below the root is an ordinary folder.
    EXPECT_EQ(Resolve("config\\meshlink\\ummu\\ver.dtf", true),
              tree.Path("Config/MeshLink/UMmu/ver.dtf"));
}

TEST_F(HostPathTest, RootFollowsSetHostRoot) {
    TestTree other;
    ASSERT_TRUE(other.WriteFile("Modules/UMmu.dll", ""));
    // The first tree is still on disk, so the refusal of ver.dtf below shows that only the new
    // root is searched.
    sim::SetHostRoot(other.Root());
    EXPECT_EQ(sim::HostRoot(), other.Root());
    EXPECT_EQ(Resolve("modules\\ummu.dll", true), other.Path("Modules/UMmu.dll"));
    EXPECT_EQ(Resolve("meshes\\ummu\\ver.dtf", true), "<refused>");
}

}  // namespace
#endif
