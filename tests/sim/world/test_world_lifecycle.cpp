// One world per run: everything a run leaves behind goes with its Stop, so a second run in the
// same process starts as the first did.
#include <gtest/gtest.h>

#include "host/host_files.h"
#include "host/keys.h"
#include "host/oapi.h"
#include "host/win_api.h"
#include "sim/formats/mesh_file.h"
#include "sim/platform/host_path.h"
#include "tests/sim/probe_fixture.h"
#include "tests/support/heap_in_use.h"
#include "tests/support/test_tree.h"

namespace {

using WorldLifecycle = ProbeFixture;

TEST_F(WorldLifecycle, ASecondRunSeesNoTraceOfTheFirst) {
    ASSERT_TRUE(tree.WriteFile("Config/UMMUIdConfig/a.cfg", ""));
    ASSERT_TRUE(tree.WriteFile("Config/UMMUIdConfig/b.cfg", ""));
    ASSERT_TRUE(StartSim());
    const double firstRandom = oapiRand();
    std::string error;
    ASSERT_TRUE(LoadScenarioText(Scenario(LandedBlock("Base", "Probe", "  FOO 1\n") +
                                          LandedBlock("Flat", "Plain", "  POS nan 0\n")),
                                 &error))
        << error;
    OBJHANDLE base = sim::FindVessel("Base");
    ProbeExport<SetHudFn>("ProbeSetHud")(base, "text", nullptr, -1);
    sim::SetWarp(10);
    StepFor(1.0);
    sim::PressKey(OAPI_KEY_D, 0);  // the probe writes the debug line
    sim::PressKey(0x17, 0);        // and opens its input box
    sim::SetFault(sim::Fault::LibraryAbsent, true);
    sim::SetFaultFor(sim::Fault::NoVesselInterface, "Base", true);
    FILEHANDLE buffer = sim::OpenLineBuffer({"STATUS Landed Earth"});
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("config\\ummuidconfig\\*.cfg", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FILE* file = HostOpenFile("config\\ummuidconfig\\a.cfg", "r");
    ASSERT_NE(file, nullptr);
    fclose(file);
    InitLib(reinterpret_cast<HINSTANCE>(&found));
    char date[] = "Dec 23 2026";
    Date2Int(date);
    ASSERT_FALSE(sim::Warnings().empty());
    ASSERT_TRUE(sim::InputBoxOpen());

    sim::Stop();
    ASSERT_TRUE(StartSim());
    EXPECT_TRUE(sim::Vessels().empty());
    EXPECT_EQ(sim::FindVessel("Base"), nullptr);
    EXPECT_EQ(sim::Focus(), nullptr);
    EXPECT_EQ(sim::SimTime(), 0.0);
    EXPECT_EQ(sim::SysTime(), 0.0);
    EXPECT_EQ(sim::Warp(), 1.0);
    EXPECT_STREQ(sim::DebugLine(), "");
    EXPECT_TRUE(sim::HudCalls().empty());
    EXPECT_FALSE(sim::InputBoxOpen());
    EXPECT_TRUE(sim::Warnings().empty());
    EXPECT_TRUE(sim::FileOpens().empty());
    EXPECT_EQ(sim::InitialisedModule(), nullptr);
    EXPECT_EQ(sim::Date2IntCalls(), 0);
    EXPECT_EQ(GetModuleHandleA("Probe.dll"), nullptr) << "no fault, and nothing loaded";
    char* line = nullptr;
    EXPECT_FALSE(oapiReadScenario_nextline(buffer, line)) << "the line buffer went with its run";
    EXPECT_TRUE(sim::LineBufferLines(buffer).empty());
#ifdef _WIN32  // the real search is the system's, not the run's
    EXPECT_TRUE(FindClose(search));
#else
    EXPECT_EQ(FindNextFileA(search, &found), 0) << "so did the file search";
    EXPECT_EQ(FindClose(search), 0);
#endif
    OBJHANDLE again = Create("Base");
    EXPECT_NE(oapiGetVesselInterface(again), nullptr) << "the aimed fault is gone";
    EXPECT_EQ(oapiRand(), firstRandom) << "the random numbers start again from the seed";
}

// The tree root and the host paths found below it belong to the run: after Stop no path
// resolves from what the run had found.
TEST_F(WorldLifecycle, TheTreeRootAndThePathsFoundBelowItGoWithTheRun) {
    ASSERT_TRUE(tree.WriteFile("Config/UMMUIdConfig/a.cfg", ""));
    ASSERT_TRUE(StartSim());
    std::string found;
    ASSERT_TRUE(sim::ResolveHostPath("config\\ummuidconfig\\a.cfg", true, &found));
    ASSERT_NE(sim::HostRoot(), ".");

    sim::Stop();
    EXPECT_EQ(sim::HostRoot(), ".");
    std::string again;
    if (sim::ResolveHostPath("config\\ummuidconfig\\a.cfg", true, &again)) {
        EXPECT_NE(again, found) << "resolved from the stopped run's paths";
    }
}

// A scenario handle that names no live stream does nothing (a stale handle, or no handle).
TEST_F(WorldLifecycle, StaleScenarioHandlesNameNothing) {
    ASSERT_TRUE(StartSim());
    FILEHANDLE buffer = sim::OpenLineBuffer({"A 1"});
    sim::CloseLineBuffer(buffer);
    char* line = nullptr;
    EXPECT_FALSE(oapiReadScenario_nextline(buffer, line));
    oapiWriteScenario_string(buffer, "KEY", "value");
    int notAStream = 0;
    EXPECT_FALSE(oapiReadScenario_nextline(&notAStream, line));
    oapiWriteScenario_string(&notAStream, "KEY", "value");
    EXPECT_EQ(notAStream, 0);
    sim::Interface(Create("Probe1"))->SaveDefaultState(&notAStream);
    EXPECT_EQ(notAStream, 0);
}

// A long-lived process (a simulator session, a fuzzer) starts world after world: a world takes
// the memory its own vessels need however many handles the worlds before it gave out, and a
// handle kept from an earlier world names nothing in a later one.
TEST_F(WorldLifecycle, EachOfManyWorldsTakesTheMemoryOfItsOwnVesselsOnly) {
    if (HeapInUse() < 0) GTEST_SKIP() << "this platform does not tell the heap in use";
    constexpr int kVessels = 200;
    const auto heapTakenByVessels = [this](int world) {
        const long before = HeapInUse();
        for (int i = 0; i < kVessels; ++i)
            EXPECT_NE(Create("V" + std::to_string(world) + "-" + std::to_string(i), "Plain"),
                      nullptr);
        return HeapInUse() - before;
    };
    ASSERT_TRUE(StartSim());
    const long first = heapTakenByVessels(0);
    const OBJHANDLE kept = sim::FindVessel("V0-0");
    ASSERT_NE(kept, nullptr);
    for (int world = 1; world <= 500; ++world) {  // 100,000 handles more
        sim::Stop();
        ASSERT_TRUE(StartSim());
        heapTakenByVessels(world);
    }
    sim::Stop();
    ASSERT_TRUE(StartSim());
    const long last = heapTakenByVessels(501);
    ASSERT_GT(first, 0);
    EXPECT_LT(last, first + first / 4) << "the first world's " << kVessels << " vessels took "
                                       << first << " bytes, the 502nd world's " << last;
    EXPECT_EQ(oapiGetVesselInterface(kept), nullptr) << "a handle of the first world";
}

// A program that starts each world on a copy of the tree of its own (a crew sequence, a
// fuzzer) holds one parse of each mesh, however many copies its worlds have read.
TEST_F(WorldLifecycle, WorldsEachOnACopyOfTheTreeHoldOneParseOfAMesh) {
    if (HeapInUse() < 0) GTEST_SKIP() << "this platform does not tell the heap in use";
    std::string shape = "MSHX1\nGROUPS 1\nGEOM 3000 1000\n";
    for (int i = 0; i < 3000; ++i)
        shape += std::to_string(i) + " 0 " + std::to_string(i % 7) + "\n";
    for (int i = 0; i < 1000; ++i)
        shape += std::to_string(3 * i) + " " + std::to_string(3 * i + 1) + " " +
                 std::to_string(3 * i + 2) + "\n";
    const auto worldOnACopy = [&shape]() {
        TestTree copy;
        EXPECT_TRUE(copy.WriteFile("Meshes/Shape.msh", shape));
        sim::Options options;
        options.root = copy.Root();
        std::string error;
        EXPECT_TRUE(sim::Start(options, &error)) << error;
        const auto* mesh = static_cast<const sim::Mesh*>(oapiLoadMeshGlobal("Shape"));
        EXPECT_TRUE(mesh && mesh->groups.size() == 1 && mesh->groups[0].vertices.size() == 3000u);
        sim::Stop();
    };
    worldOnACopy();
    const long afterOne = HeapInUse();
    for (int world = 0; world < 20; ++world) worldOnACopy();
    EXPECT_LT(HeapInUse() - afterOne, 64 * 1024)
        << "the heap grew from " << afterOne << " to " << HeapInUse() << " bytes over 20 worlds";
}

}  // namespace
