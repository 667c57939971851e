// The files the host reads from the tree for itself and its modules (meshes, class configs,
// host.cfg): each looked up and checked when it is opened, and no larger than a text file may be.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "host/oapi.h"
#include "host/win_api.h"
#include "tests/sim/probe_fixture.h"

namespace {

constexpr const char* kShape = "MSHX1\nGROUPS 1\nGEOM 3 1\n0 0 0\n1 0 0\n0 0 1\n0 1 2\n";

class TreeReads : public ProbeFixture {
  public:
    using ProbeFixture::StartSim;
    using ProbeFixture::tree;
};

// 16 MiB is the most a text file of the tree may hold: a mesh one byte larger is refused
// before it is read, naming the file; one of exactly that size is read (and here found to be
// no mesh).
TEST_F(TreeReads, AMeshFileLargerThanTheTextFileLimitIsRefusedNamingIt) {
    ASSERT_TRUE(tree.WriteFile("Meshes/Huge.msh", ""));
    ASSERT_TRUE(tree.WriteFile("Meshes/Full.msh", ""));
    std::filesystem::resize_file(tree.Path("Meshes/Huge.msh"), 16777217);
    std::filesystem::resize_file(tree.Path("Meshes/Full.msh"), 16777216);
    ASSERT_TRUE(StartSim());
    EXPECT_EQ(oapiLoadMeshGlobal("Huge"), nullptr);
    EXPECT_EQ(oapiLoadMeshGlobal("Full"), nullptr);
    EXPECT_EQ(sim::Warnings(),
              (Lines{"mesh 'Huge' not loaded: " + tree.Path("Meshes/Huge.msh") +
                         ": cannot read: larger than the limit of 16777216 bytes (16 MiB)",
                     "mesh 'Full' not loaded: " + tree.Path("Meshes/Full.msh") +
                         ":1: not a mesh file (no MSHX1)"}));
}

}  // namespace

#ifndef _WIN32
namespace {

constexpr const char* kNotAFileOfTheTree =
    "not a regular file of the tree (a symbolic link on the way, a folder, a pipe, a device, or "
    "a file with a second name)";

// What is put at a file's name between two runs, after the first run read it.
struct Swap {
    const char* what;
    void (*put)(TestTree& tree, const std::string& rel, const std::string& outside);
};

// A link to a copy of the file inside the tree: still a link.
void LinkInside(TestTree& tree, const std::string& rel, const std::string&) {
    std::filesystem::rename(tree.Path(rel), tree.Path(rel + ".real"));
    std::filesystem::create_symlink(tree.Path(rel + ".real"), tree.Path(rel));
}
void HardLinkToOutside(TestTree& tree, const std::string& rel, const std::string& outside) {
    std::filesystem::copy_file(tree.Path(rel), outside + "/copy");
    std::filesystem::remove(tree.Path(rel));
    std::filesystem::create_hard_link(outside + "/copy", tree.Path(rel));
}
void Fifo(TestTree& tree, const std::string& rel, const std::string&) {
    std::filesystem::remove(tree.Path(rel));
    ASSERT_EQ(mkfifo(tree.Path(rel).c_str(), 0600), 0);
}
// The file's folder becomes a link to a copy of it outside the tree.
void FolderLinkToOutside(TestTree& tree, const std::string& rel, const std::string& outside) {
    const std::string folder = std::filesystem::path(tree.Path(rel)).parent_path().string();
    std::filesystem::copy(folder, outside + "/folder", std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(folder);
    std::filesystem::create_symlink(outside + "/folder", folder);
}

const Swap kSwaps[] = {{"a link inside the tree", LinkInside},
                       {"a hard link to a file outside", HardLinkToOutside},
                       {"a FIFO", Fifo},
                       {"its folder as a link", FolderLinkToOutside}};

// One run on the tree as it is (`before`), then the swap at rel, then a new run (`after`).
template <typename Before, typename After>
void AcrossTheSwap(TreeReads* test, const Swap& swap, const std::string& rel, Before before,
                   After after) {
    TestTree outside;
    ASSERT_TRUE(test->StartSim());
    before();
    sim::Stop();
    swap.put(test->tree, rel, outside.Root());
    ASSERT_TRUE(test->StartSim());
    after();
    sim::Stop();
}

VESSELSTATUS Landed() {
    VESSELSTATUS status{};
    status.rpos = VECTOR3{6371010.0, 0, 0};
    return status;
}

TEST_F(TreeReads, AMeshSwappedForALinkOrAFifoIsNotRead) {
    for (const Swap& swap : kSwaps) {
        ASSERT_TRUE(tree.WriteFile("Meshes/Shape.msh", kShape));
        AcrossTheSwap(
            this, swap, "Meshes/Shape.msh",
            [&] { EXPECT_NE(oapiLoadMeshGlobal("Shape"), nullptr) << swap.what; },
            [&] {
                EXPECT_EQ(oapiLoadMeshGlobal("Shape"), nullptr) << swap.what;
                EXPECT_EQ(sim::Warnings(),
                          Lines{std::string("mesh 'Shape' not loaded: Meshes\\Shape.msh: ") +
                                kNotAFileOfTheTree})
                    << swap.what;
            });
        std::filesystem::remove_all(tree.Path("Meshes"));
    }
}

TEST_F(TreeReads, AClassConfigSwappedForALinkOrAFifoIsNotRead) {
    for (const Swap& swap : kSwaps) {
        ASSERT_TRUE(tree.ClassConfig("Other", ""));
        AcrossTheSwap(
            this, swap, "Config/Vessels/Other.cfg",
            [&] { EXPECT_NE(oapiCreateVessel("First", "Other", Landed()), nullptr) << swap.what; },
            [&] {
                EXPECT_EQ(oapiCreateVessel("Second", "Other", Landed()), nullptr) << swap.what;
                EXPECT_EQ(sim::Warnings(),
                          Lines{std::string("vessel 'Second' not created: vessel class 'Other': "
                                            "cannot read Config\\Vessels\\Other.cfg: ") +
                                kNotAFileOfTheTree})
                    << swap.what;
            });
        std::filesystem::remove_all(tree.Path("Config"));
        ASSERT_TRUE(tree.ClassConfig("Plain", ""));
    }
}

// A library is looked up and checked just before it is loaded: as a class's module, as a
// plug-in that host.cfg activates, and through LoadLibraryA.
TEST_F(TreeReads, ALibrarySwappedForALinkOrAFifoIsNotLoaded) {
    for (const Swap& swap : kSwaps) {
        ASSERT_TRUE(tree.WriteFile("host.cfg", "ACTIVATE Modules\\Probe.dll\n"));
        AcrossTheSwap(
            this, swap, "Modules/Probe.dll",
            [&] { EXPECT_NE(LoadLibraryA("modules\\probe.dll"), nullptr) << swap.what; },
            [&] {
                EXPECT_EQ(oapiCreateVessel("First", "Probe", Landed()), nullptr) << swap.what;
                EXPECT_EQ(LoadLibraryA("modules\\probe.dll"), nullptr) << swap.what;
                EXPECT_EQ(
                    sim::Warnings(),
                    (Lines{std::string("host.cfg:1: plug-in 'Modules\\Probe.dll' not loaded: ") +
                               kNotAFileOfTheTree,
                           std::string("vessel 'First' not created: vessel class 'Probe': module "
                                       "file Modules\\Probe.dll: ") +
                               kNotAFileOfTheTree}))
                    << swap.what;
            });
        std::filesystem::remove_all(tree.Path("Modules"));
        ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "TESTVESSEL.dll", "Probe.dll"));
    }
}

// host.cfg lies in the root, which may be a link: the user names it.
TEST_F(TreeReads, AHostConfigSwappedForALinkOrAFifoIsNotRead) {
    for (const Swap& swap : {kSwaps[0], kSwaps[1], kSwaps[2]}) {
        TestTree outside;
        TestTree root;
        ASSERT_TRUE(root.WriteFile("host.cfg", "; nothing to activate\n"));
        sim::Options options;
        options.root = root.Root();
        std::string error;
        ASSERT_TRUE(sim::Start(options, &error)) << swap.what << ": " << error;
        sim::Stop();
        swap.put(root, "host.cfg", outside.Root());
        EXPECT_FALSE(sim::Start(options, &error)) << swap.what;
        EXPECT_EQ(error, std::string("cannot read host.cfg: ") + kNotAFileOfTheTree) << swap.what;
        sim::Stop();
    }
}

}  // namespace
#endif
