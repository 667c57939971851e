// Cost of one simulation step with hangars whose doors keep moving.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "hangar/doors.h"
#include "module/keldronbase2.h"
#include "sim/sim.h"
#include "tests/support/test_tree.h"

namespace {

constexpr double kStep = 0.02;  // s, the command line's default step

bool StartHangarWorld(TestTree& tree, int hangars) {
    bool ok = tree.InstallModule("KELDRONBASE2.dll", "KELDRONBASE2.dll") &&
              tree.ClassConfig("KELDRONBASE2", "KELDRONBASE2") &&
              tree.CopyFromBuilt("Meshes/KELDRONBASE6.msh") && tree.ClassConfig("Pad", "") &&
              tree.InstallModule("UMmu.dll", "UMmu.dll") && tree.ClassConfig("UMmu", "UMmu") &&
              tree.WriteFile("Meshes/UMmu/ver.dtf", "2.0") &&
              tree.MakeFolder("Config/UMMUIdConfig") &&
              tree.WriteFile("pad.scn",
                             "BEGIN_SHIPS\nPad:Pad\n  STATUS Landed Earth\n  POS -80.6 28.5\n"
                             "END\nEND_SHIPS\n");
    sim::Options options;
    options.root = tree.Root();
    std::string error;
    if (!ok || !sim::Start(options, &error) ||
        !sim::LoadScenario(tree.Path("pad.scn").c_str(), &error)) {
        fprintf(stderr, "cannot start: %s\n", error.c_str());
        return false;
    }
    VESSELSTATUS status{};
    sim::StatusAt(sim::FindVessel("Pad"), _V(0, 0, 0), &status);
    for (int i = 0; i < hangars; ++i) {
        std::string name = "Base" + std::to_string(i);
        if (!sim::CreateVessel(name.c_str(), "KELDRONBASE2", status, &error)) return false;
    }
    return true;
}

void ToggleEveryDoor() {
    for (OBJHANDLE vessel : sim::Vessels()) {
        VESSEL* v = sim::Interface(vessel);
        if (strcmp(v->GetClassName(), "KELDRONBASE2") != 0) continue;
        HangarState& h = static_cast<KELDRONBASE2*>(v)->hangar;
        for (int door = 0; door < kDoorCount; ++door) ToggleDoor(h, door);
    }
}

void BM_StepWithMovingDoors(benchmark::State& state) {
    TestTree tree;
    if (!StartHangarWorld(tree, static_cast<int>(state.range(0)))) {
        state.SkipWithError("cannot start the world");
        return;
    }
    ToggleEveryDoor();
    long steps = 0;
    for (auto _ : state) {
        sim::Step(kStep);
        if (++steps % 150 == 0) ToggleEveryDoor();  // reverse before the doors come to rest
    }
    state.SetItemsProcessed(steps);
    sim::Stop();
}
BENCHMARK(BM_StepWithMovingDoors)->Arg(1)->Arg(10)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
