// Cost of one simulation step with hangars whose doors keep moving.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hangar/doors.h"
#include "module/keldronbase2.h"
#include "sim/sim.h"
#include "tests/support/hangar_world.h"
#include "tests/support/test_tree.h"

namespace {

constexpr double kStep = 0.02;  // s, the command line's default step

// Starts the world with the pad and `count` hangars on it; their states in *hangars.
bool StartHangarWorld(TestTree& tree, int count, std::vector<HangarState*>* hangars) {
    bool ok = LayOutHangarTree(tree, CrewInstall()) && tree.WriteFile("pad.scn", kPadScenario);
    sim::Options options;
    options.root = tree.Root();
    std::string error;
    if (!ok || !sim::Start(options, &error) ||
        !sim::LoadScenario(tree.Path("pad.scn").c_str(), &error)) {
        fprintf(stderr, "cannot start: %s\n", error.c_str());
        return false;
    }
    VESSELSTATUS status{};
    if (!PadStatus(&status)) return false;
    for (int i = 0; i < count; ++i) {
        std::string name = "Base" + std::to_string(i);
        OBJHANDLE hangar = CreateHangarAt(name.c_str(), status, &error);
        if (!hangar) return false;
        hangars->push_back(&static_cast<KELDRONBASE2*>(sim::Interface(hangar))->hangar);
    }
    return true;
}

void ToggleEveryDoor(const std::vector<HangarState*>& hangars) {
    for (HangarState* h : hangars)
        for (int door = 0; door < kDoorCount; ++door) ToggleDoor(*h, door);
}

void BM_StepWithMovingDoors(benchmark::State& state) {
    TestTree tree;
    std::vector<HangarState*> hangars;
    if (!StartHangarWorld(tree, static_cast<int>(state.range(0)), &hangars)) {
        state.SkipWithError("cannot start the world");
        return;
    }
    ToggleEveryDoor(hangars);
    long steps = 0;
    for (auto _ : state) {
        sim::Step(kStep);
        if (++steps % 150 == 0) ToggleEveryDoor(hangars);  // reverse before the doors come to rest
    }
    state.SetItemsProcessed(steps);
    sim::Stop();
}
BENCHMARK(BM_StepWithMovingDoors)->Arg(1)->Arg(10)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
