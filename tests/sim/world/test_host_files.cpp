// HostOpenFile and HostRemoveFile: host paths, modes, and the file-creation fault.
#include "host/host_files.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <sys/stat.h>

#include <filesystem>
#endif

#include "sim/face/probe.h"
#include "sim/platform/host_path.h"
#include "tests/support/test_tree.h"

namespace {

// These tests drive HostOpenFile and HostRemoveFile with the paths a host would use, and check the
// outcome on disk through TestTree, which takes the exact spelling. The fixture fills a tree with
// one folder and one file, makes it the host root and starts recording before the test body runs;
// TearDown stops the simulation. WriteText and ReadText turn a refused open into a value a test
// can compare. The part for systems other than Windows swaps a file for a link or a FIFO between
// two opens, so that a name accepted once must be refused the next time.
class HostFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(tree.Root().empty());
        ASSERT_TRUE(tree.MakeFolder("Config"));
        ASSERT_TRUE(tree.WriteFile("Meshes/UMmu/ver.dtf", "2.0\n"));
        sim::SetHostRoot(tree.Root());
        // Recording begins before a test's first open, so EveryOpenIsRecordedWithItsMode can count
        // from index 0.
        sim::RecordRun();
    }
    void TearDown() override { sim::Stop(); }

    // Writes text through HostOpenFile; false when the file did not open.
    static bool WriteText(const char* path, const char* mode, const char* text) {
        FILE* file = HostOpenFile(path, mode);
        if (!file) return false;
        fputs(text, file);
        // Buffered text may reach the disk only at the close, so a write that fails there gives
        // false as well.
        return fclose(file) == 0;
    }
    static std::string ReadText(const char* path, const char* mode = "r") {
        FILE* file = HostOpenFile(path, mode);
        if (!file) return "<none>";
        std::string text;
        // The int keeps EOF apart from a byte of value 0xFF, which a char could confuse with it.
        for (int c; (c = fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
        fclose(file);
        return text;
    }

    TestTree tree;
};

TEST_F(HostFilesTest, ReadsAnExistingFileInAnyCase) {
    EXPECT_EQ(ReadText("meshes\\ummu\\VER.dtf"), "2.0\n");
    EXPECT_EQ(ReadText("MESHES/UMMU/ver.dtf", "rt"), "2.0\n");
    EXPECT_EQ(ReadText("meshes\\ummu\\ver.dtf", "rb"), "2.0\n");
    EXPECT_EQ(ReadText("meshes\\ummu\\absent.dtf"), "<none>");
}

TEST_F(HostFilesTest, CreatesAFileInAnExistingFolderWithTheGivenCase) {
    // The folder matches the existing Config in spite of its case, while the file is new and takes
    // the spelling given here.
    ASSERT_TRUE(WriteText("config\\UMmutmp.cfg", "wb", "record"));
    EXPECT_EQ(tree.ReadFile("Config/UMmutmp.cfg"), "record");
#ifndef _WIN32  // a file system that tells letter cases apart
    EXPECT_FALSE(tree.Exists("config"));
#endif

    // Writing again under another case replaces that same file.
    ASSERT_TRUE(WriteText("CONFIG\\ummutmp.CFG", "wt", "again"));
    EXPECT_EQ(tree.ReadFile("Config/UMmutmp.cfg"), "again");
#ifndef _WIN32
    EXPECT_FALSE(tree.Exists("Config/ummutmp.CFG"));
#endif

    // Appending must also find the file under another case; a second file would leave "again"
    // unchanged in the first.
    ASSERT_TRUE(WriteText("config\\ummutmp.cfg", "a", "+more"));
    EXPECT_EQ(tree.ReadFile("Config/UMmutmp.cfg"), "again+more");
}

TEST_F(HostFilesTest, DoesNotCreateFolders) {
    EXPECT_FALSE(WriteText("logs\\sound.txt", "w", "x"));
    EXPECT_FALSE(tree.Exists("logs"));
}

TEST_F(HostFilesTest, RefusesPathsOutsideTheRootForEveryMode) {
    TestTree outside;
    ASSERT_TRUE(outside.WriteFile("file.txt", "outside"));
    // Takes the last component of the other tree's root and climbs one level to it: a root of
    // /tmp/abc gives "..\\abc\\file.txt". This reaches the file when both trees share a parent
    // folder.
    const std::string relative =
        "..\\" + outside.Root().substr(outside.Root().rfind('/') + 1) + "\\file.txt";
    const char* modes[] = {"r", "w", "a", "r+"};
    for (const char* mode : modes) {
        EXPECT_EQ(HostOpenFile(relative.c_str(), mode), nullptr) << mode;
        EXPECT_EQ(HostOpenFile(outside.Path("file.txt").c_str(), mode), nullptr) << mode;
    }
    // An accepted "w" would have emptied this file even though nothing was written, so the
    // unchanged text covers the open itself.
    EXPECT_EQ(outside.ReadFile("file.txt"), "outside");
}

TEST_F(HostFilesTest, RejectsModesFopenWouldNotTake) {
#ifdef _WIN32
    const char* modes[] = {"", "x", "t"};  // the platform's fopen takes long modes
#else
    // The long mode begins with a valid letter, so a look at the first character alone would let
    // it through.
    const char* modes[] = {"", "x", "t", "rw+bbbbbbbbbbbb"};
#endif
    // The path names an existing file, so a null result comes from the mode and not from the
    // lookup.
    for (const char* mode : modes)
        EXPECT_EQ(HostOpenFile("meshes\\ummu\\ver.dtf", mode), nullptr) << '"' << mode << '"';
    EXPECT_EQ(HostOpenFile("meshes\\ummu\\ver.dtf", nullptr), nullptr);
    EXPECT_EQ(HostOpenFile(nullptr, "r"), nullptr);
}

TEST_F(HostFilesTest, FileCreationFaultRefusesEveryWritingMode) {
    sim::SetFault(sim::Fault::RefuseFileCreation, true);
    EXPECT_TRUE(sim::FaultActive(sim::Fault::RefuseFileCreation));
    // "r+" and "rb+" never create a file, yet they count as writing modes under this fault.
    const char* writing[] = {"w", "wb", "wt", "a", "ab", "r+", "rb+", "w+"};
    for (const char* mode : writing) {
        EXPECT_EQ(HostOpenFile("config\\UMmutmp.cfg", mode), nullptr) << mode;
        EXPECT_EQ(HostOpenFile("meshes\\ummu\\ver.dtf", mode), nullptr) << mode;
    }
    EXPECT_FALSE(tree.Exists("Config/UMmutmp.cfg"));
    // A "w" that reached fopen would have truncated the file, so the refusal has to come before
    // the open.
    EXPECT_EQ(tree.ReadFile("Meshes/UMmu/ver.dtf"), "2.0\n");
    // Reading goes on as before.
    EXPECT_EQ(ReadText("meshes\\ummu\\ver.dtf", "rb"), "2.0\n");

    sim::SetFault(sim::Fault::RefuseFileCreation, false);
    EXPECT_TRUE(WriteText("config\\UMmutmp.cfg", "w", "ok"));
    EXPECT_EQ(tree.ReadFile("Config/UMmutmp.cfg"), "ok");
}

TEST_F(HostFilesTest, FaultsAreIndependentAndAStopClearsThem) {
    sim::SetFault(sim::Fault::LibraryAbsent, true);
    EXPECT_TRUE(sim::FaultActive(sim::Fault::LibraryAbsent));
    EXPECT_FALSE(sim::FaultActive(sim::Fault::RefuseFileCreation));
    EXPECT_TRUE(WriteText("config\\free.cfg", "w", "x"));
    // TearDown calls Stop again after this, so a second Stop in a row has to be harmless.
    sim::Stop();
    EXPECT_FALSE(sim::FaultActive(sim::Fault::LibraryAbsent));
}

// A binary record opened without "b" is corrupted on the host's platform: the mode is kept.
TEST_F(HostFilesTest, EveryOpenIsRecordedWithItsMode) {
    ASSERT_TRUE(WriteText("config\\UMmutmp.cfg", "w", "x"));
    EXPECT_EQ(ReadText("CONFIG\\ummutmp.cfg", "rb"), "x");
    // A failed open is recorded too; it is the third entry below, with opened false.
    EXPECT_EQ(HostOpenFile("config\\absent.cfg", "rt"), nullptr);
    const std::vector<sim::FileOpen>& opens = sim::FileOpens();
    ASSERT_EQ(opens.size(), 3u);
    // The record keeps the path as the caller spelled it, not the name found on disk.
    EXPECT_EQ(opens[0].path, "config\\UMmutmp.cfg");
    EXPECT_EQ(opens[0].mode, "w");
    EXPECT_TRUE(opens[0].opened);
    EXPECT_EQ(opens[1].path, "CONFIG\\ummutmp.cfg");
    EXPECT_EQ(opens[1].mode, "rb");
    EXPECT_EQ(opens[2].mode, "rt");
    EXPECT_FALSE(opens[2].opened);
}

TEST_F(HostFilesTest, RemovesAFileNamedInAnyCase) {
    ASSERT_TRUE(tree.WriteFile("Config/UMmutmpT.cfg", "transfer"));
    EXPECT_EQ(HostRemoveFile("CONFIG\\ummutmpt.cfg"), 0);
    EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
    // The same name a second time: the file is gone, and a missing file gives -1.
    EXPECT_EQ(HostRemoveFile("config\\UMmutmpT.cfg"), -1);
    EXPECT_EQ(HostRemoveFile("..\\Config\\UMmutmpT.cfg"), -1);
    EXPECT_EQ(HostRemoveFile(""), -1);
    EXPECT_EQ(HostRemoveFile(nullptr), -1);
}

TEST_F(HostFilesTest, AFolderIsNeitherOpenedNorRemoved) {
    ASSERT_TRUE(tree.MakeFolder("Meshes/UMmu/dir.dtf"));
    EXPECT_EQ(ReadText("meshes\\ummu\\dir.dtf"), "<none>");
    EXPECT_FALSE(WriteText("meshes\\ummu\\dir.dtf", "w", "x"));
    EXPECT_FALSE(WriteText("meshes\\ummu\\dir.dtf", "a", "x"));
    EXPECT_EQ(HostRemoveFile("meshes\\ummu\\dir.dtf"), -1);
    // The folder is empty, so a plain C remove would delete it on POSIX systems; HostRemoveFile
    // has to tell folders from files first.
    EXPECT_TRUE(tree.Exists("Meshes/UMmu/dir.dtf"));
}

}  // namespace

#ifndef _WIN32
namespace {

// What is put at a name during the run, after the host has opened it once: the name checked
// at each open, never from what an earlier open found.
struct Swap {
    const char* what;
    // rel is the path inside the tree, outside the root of the other tree; an implementation may
    // ignore either.
    void (*put)(TestTree& tree, const std::string& rel, const std::string& outside);
    int removal;  // what HostRemoveFile gives: a hard link's name in the tree may go
};

// The old file goes first because create_symlink throws when the name is taken.
void LinkToOutside(TestTree& tree, const std::string& rel, const std::string& outside) {
    std::filesystem::remove(tree.Path(rel));
    std::filesystem::create_symlink(outside + "/victim.txt", tree.Path(rel));
}
// A hard link can't cross file systems, so both trees must lie on the same one or create_hard_link
// throws.
void HardLinkToOutside(TestTree& tree, const std::string& rel, const std::string& outside) {
    std::filesystem::remove(tree.Path(rel));
    std::filesystem::create_hard_link(outside + "/victim.txt", tree.Path(rel));
}
void Fifo(TestTree& tree, const std::string& rel, const std::string&) {
    std::filesystem::remove(tree.Path(rel));
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(mkfifo(tree.Path(rel).c_str(), 0600), 0);
}
// The folder Config itself becomes a link to a folder outside the tree.
void FolderLinkToOutside(TestTree& tree, const std::string&, const std::string& outside) {
    std::filesystem::remove_all(tree.Path("Config"));
    std::filesystem::create_symlink(outside, tree.Path("Config"));
}

TEST_F(HostFilesTest, ALinkOrAFifoPutAtAFileDuringTheRunIsRefusedWhenItIsOpened) {
    TestTree outside;
    const Swap swaps[] = {{"a symbolic link", LinkToOutside, -1},
                          {"a hard link", HardLinkToOutside, 0},
                          {"a FIFO", Fifo, -1},
                          {"the folder as a link", FolderLinkToOutside, -1}};
    const char* const files[] = {"Config/UMmutmp.cfg", "Config/UMmutmpT.cfg"};
    for (const Swap& swap : swaps) {
        for (const char* rel : files) {
            // Skips the 7 characters of "Config/", so "Config/UMmutmp.cfg" becomes
            // "config\\UMmutmp.cfg".
            const std::string hostPath = std::string("config\\") + (rel + 7);
            const std::string label = std::string(swap.what) + " at " + rel;
            // Removes a link itself and not its target. Without an error_code this throws on a
            // folder that still has entries, so each round must leave Config empty.
            std::filesystem::remove(tree.Path("Config"));  // the link, if it is one
            ASSERT_TRUE(tree.MakeFolder("Config"));
            ASSERT_TRUE(outside.WriteFile("victim.txt", "outside")) << label;
            // The first open finds a plain file; then the name changes under the host.
            ASSERT_TRUE(WriteText(hostPath.c_str(), "wb", "first")) << label;
            EXPECT_EQ(ReadText(hostPath.c_str(), "rb"), "first") << label;
            swap.put(tree, rel, outside.Root());
            // Every mode is refused at once (no open waits for a FIFO's other end), nothing
            // reaches the file outside, and a removal leaves the link and what it names.
            EXPECT_FALSE(WriteText(hostPath.c_str(), "wb", "second")) << label;
            EXPECT_FALSE(WriteText(hostPath.c_str(), "ab", "second")) << label;
            EXPECT_FALSE(WriteText(hostPath.c_str(), "r+b", "second")) << label;
            EXPECT_EQ(ReadText(hostPath.c_str(), "rb"), "<none>") << label;
            // Removing the hard link gives 0 because only the name in the tree goes; the file
            // outside lives on under its own name.
            EXPECT_EQ(HostRemoveFile(hostPath.c_str()), swap.removal) << label;
            EXPECT_EQ(outside.ReadFile("victim.txt"), "outside") << label;
            std::error_code ignored;
            std::filesystem::remove(tree.Path(rel), ignored);
            EXPECT_FALSE(outside.Exists(rel + 7)) << label;
        }
    }
}
}  // namespace
#endif
