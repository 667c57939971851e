// Text files written whole (a file of its own beside the target, renamed over it) and read
// within their bound: what stands at the temporary names, a killed save's leftovers, the mode
// of the file replaced, and an input that never ends.
#include "sim/formats/text_lines.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_tree.h"

namespace {

std::string Temporary(const TestTree& tree, const char* name, long process, int attempt) {
    return tree.Path(name) + "." + std::to_string(process) + "-" + std::to_string(attempt) +
           ".saving";
}

// The id of a process that has ended.
long EndedProcess() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST(TextFileWrite, AHardLinkAtTheTemporaryNameIsPassedOverAndItsFileKept) {
    TestTree tree, outside;
    ASSERT_TRUE(outside.WriteFile("victim.txt", "outside"));
    std::filesystem::create_hard_link(outside.Path("victim.txt"),
                                      Temporary(tree, "a.scn", getpid(), 0));
    std::string error;
    ASSERT_TRUE(sim::WriteTextFile(tree.Path("a.scn"), "saved\n", &error)) << error;
    EXPECT_EQ(tree.ReadFile("a.scn"), "saved\n");
    EXPECT_EQ(outside.ReadFile("victim.txt"), "outside");
}

TEST(TextFileWrite, AFileAtTheFirstTemporaryNameDoesNotBlockTheSave) {
    TestTree tree;
    ASSERT_TRUE(tree.WriteFile("a.scn.x", ""));
    std::filesystem::rename(tree.Path("a.scn.x"), Temporary(tree, "a.scn", getpid(), 0));
    std::string error;
    EXPECT_TRUE(sim::WriteTextFile(tree.Path("a.scn"), "saved\n", &error)) << error;
    EXPECT_EQ(tree.ReadFile("a.scn"), "saved\n");
}

// A killed save's files go at the next save of that name; a running process's file, another
// name's and one not of our making stay.
TEST(TextFileWrite, TheLeftoversOfAKilledSaveGoAtTheNextSaveOfThatName) {
    TestTree tree;
    const long ended = EndedProcess();
    const std::string gone[] = {Temporary(tree, "a.scn", ended, 0),
                                Temporary(tree, "a.scn", ended, 7)};
    const std::string kept[] = {Temporary(tree, "a.scn", 1, 0), Temporary(tree, "b.scn", ended, 0),
                                tree.Path("a.scn.mine.saving"), tree.Path("a.scn.12x-0.saving")};
    for (const std::string& path : gone)
        ASSERT_TRUE(tree.WriteFile(path.substr(tree.Root().size() + 1), "x"));
    for (const std::string& path : kept)
        ASSERT_TRUE(tree.WriteFile(path.substr(tree.Root().size() + 1), "x"));
    std::string error;
    ASSERT_TRUE(sim::WriteTextFile(tree.Path("a.scn"), "saved\n", &error)) << error;
    for (const std::string& path : gone) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const std::string& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST(TextFileWrite, ASaveKeepsTheModeOfTheFileItReplaces) {
    TestTree tree;
    ASSERT_TRUE(tree.WriteFile("a.scn", "before\n"));
    ASSERT_EQ(chmod(tree.Path("a.scn").c_str(), 0600), 0);
    std::string error;
    ASSERT_TRUE(sim::WriteTextFile(tree.Path("a.scn"), "saved\n", &error)) << error;
    struct stat info = {};
    ASSERT_EQ(stat(tree.Path("a.scn").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(tree.ReadFile("a.scn"), "saved\n");
}

// A save bound to folders is checked on the folder it writes in: a folder of the tree that is
// a link to a folder outside is refused, however the path reads; the folders themselves may
// be links, as the user names them.
TEST(TextFileWrite, ASaveBoundToFoldersWritesOnlyInThem) {
    TestTree tree;
    TestTree outside;
    ASSERT_TRUE(tree.MakeFolder("saves/kept"));
    ASSERT_TRUE(outside.MakeFolder("away"));
    std::filesystem::create_symlink(outside.Path("away"), tree.Path("saves/swapped"));
    std::filesystem::create_symlink(tree.Path("saves"), tree.Path("named"));
    const std::vector<std::string> within = {tree.Path("named")};
    const struct {
        const char* rel;
        bool written;
    } cases[] = {
        {"saves/a.scn", true},          {"saves/kept/a.scn", true},     {"named/kept/a.scn", true},
        {"saves/swapped/a.scn", false}, {"named/swapped/a.scn", false}, {"a.scn", false},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(sim::WriteTextFile(tree.Path(c.rel), "saved\n", &error, &within), c.written)
            << c.rel;
        if (c.written) {
            EXPECT_EQ(tree.ReadFile(c.rel), "saved\n") << c.rel;
        } else {
            EXPECT_EQ(error, tree.Path(c.rel) +
                                 ": cannot write: its folder lies outside the folders it may be "
                                 "saved in")
                << c.rel;
        }
    }
    EXPECT_FALSE(outside.Exists("away/a.scn"));
    EXPECT_FALSE(tree.Exists("a.scn"));
}

// A file that tells no size (as files of /proc do) is read no further than the bound.
TEST(TextFileRead, AFileThatNeverEndsIsReadNoFurtherThanTheBound) {
    if (!std::filesystem::exists("/proc/self/pagemap")) GTEST_SKIP() << "no /proc/self/pagemap";
    std::string text, reason;
    EXPECT_FALSE(sim::ReadBoundedTextFile("/proc/self/pagemap", &text, &reason));
    EXPECT_EQ(reason, "larger than the limit of 16777216 bytes (16 MiB)");
    EXPECT_LE(text.size(), 16777216u);
}

}  // namespace
#endif

// A message quotes a line whole up to 120 bytes; a longer one by its first 80 bytes (never
// half a character) and its size, so that a 16 MiB line gives a readable message.
TEST(QuotedLine, LongLinesAreCutToTheirStartAndTheirSize) {
    const std::string eighty(80, 'a');
    const struct {
        std::string line;
        std::string quoted;
    } cases[] = {
        {"AFCMODE 7", "'AFCMODE 7'"},
        {"", "''"},
        {std::string(120, 'b'), "'" + std::string(120, 'b') + "'"},
        {std::string(121, 'b'), "'" + std::string(80, 'b') + "...' (121 bytes)"},
        {std::string(16777216, 'c'), "'" + std::string(80, 'c') + "...' (16777216 bytes)"},
        // A two-byte character across the cut is left out whole.
        {std::string(79, 'a') + "\xC3\xA9" + std::string(60, 'z'),
         "'" + std::string(79, 'a') + "...' (141 bytes)"},
        {eighty + "\xC3\xA9" + std::string(60, 'z'), "'" + eighty + "...' (142 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::QuotedLine(c.line), c.quoted) << c.line.substr(0, 90);
}
