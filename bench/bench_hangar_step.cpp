// Cost of one simulation step of N hangars, with no door, DOOR0 or all nine doors moving: the
// hangar's whole clbkPostStep, its door update alone and the door update's floor.
//
//   bench_hangar_step                  Google Benchmark times
//   bench_hangar_step --phases N       the phases that tools/bench_table.py measures under
//                                      callgrind: hangar steps and floor steps for each state,
//                                      each phase ended by a labelled dump
//
// The hangars run in the built module library, loaded by the host; this program links none of
// the hangar's code. The floor (door_floor.cpp) is the same door logic as one plain function,
// run on each hangar's own vessel through the host's SetAnimation with the hangar's animation
// ids: what the door update costs beyond it is the module's overhead.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/callgrind_phase.h"
#include "bench/door_floor.h"
#include "sim/face/sim.h"
#include "tests/support/hangar_world.h"
#include "tests/support/test_tree.h"

namespace {

constexpr double kStep = 0.02;   // s, the command line's default step
constexpr int kPhaseSteps = 20;  // steps measured per phase: no door reaches its end
// Google Benchmark runs many steps: with steps this short no moving door comes to rest, and a
// step costs the same whatever its length.
constexpr double kTimedStep = 1e-6;

enum class Doors { None, Door0, All };
const char* const kDoorsLabel[] = {"none", "door0", "all"};

// A scenario of `count` hangars at one spot whose doors are as `doors` says: moving ones open
// from position 0.
std::string HangarScenario(int count, Doors doors) {
    std::string text = "BEGIN_SHIPS\n";
    for (int i = 0; i < count; ++i) {
        text += "Base" + std::to_string(i) +
                ":KELDRONBASE2\n  STATUS Landed Earth\n  POS -80.6 28.5\n  HEADING 0\n";
        for (int door = 0; door < 9; ++door) {
            bool moving = doors == Doors::All || (doors == Doors::Door0 && door == 0);
            text += "  DOOR" + std::to_string(door) + (moving ? " 3 0.0000\n" : " 0 0.0000\n");
        }
        text += "END\n";
    }
    return text + "END_SHIPS\n";
}

// The floor's doors in the same state as the scenario's.
FloorDoors FloorAt(Doors doors) {
    FloorDoors f{};
    for (int door = 0; door < 9; ++door)
        f.state[door] = doors == Doors::All || (doors == Doors::Door0 && door == 0) ? 3 : 0;
    for (int door = 0; door < 9; ++door) f.moving |= f.state[door] >= 2 ? 1u << door : 0;
    f.speed = 0.25;
    return f;
}

class HangarWorld {
  public:
    bool Lay(int count) {
        count_ = count;
        return LayOutHangarTree(tree_, CrewInstall());
    }
    // Starts the world and loads the scenario; false with a message on standard error.
    bool Load(Doors doors) {
        std::string path = tree_.Path("Scenarios/bench.scn");
        std::string error;
        sim::Options options;
        options.root = tree_.Root();
        if (!tree_.WriteFile("Scenarios/bench.scn", HangarScenario(count_, doors)) ||
            !sim::Start(options, &error) || !sim::LoadScenario(path.c_str(), &error)) {
            fprintf(stderr, "bench_hangar_step: cannot load %d hangars: %s\n", count_,
                    error.c_str());
            return false;
        }
        floorVessels_.clear();
        for (OBJHANDLE hangar : sim::Vessels()) floorVessels_.push_back(sim::Interface(hangar));
        floors_.assign(floorVessels_.size(), FloorAt(doors));
        return floorVessels_.size() == static_cast<size_t>(count_);
    }
    void FloorStep(double dt) {
        for (size_t i = 0; i < floors_.size(); ++i)
            FloorPostStep(*floorVessels_[i], floors_[i], dt);
    }

  private:
    TestTree tree_;
    int count_ = 0;
    std::vector<const VESSEL*> floorVessels_;  // each hangar's own
    std::vector<FloorDoors> floors_;
};

// The phases measured under callgrind, each ended by a dump named "<what>-<state>".
int RunPhases(int count) {
    HangarWorld world;
    if (!world.Lay(count)) return 1;
    for (Doors doors : {Doors::None, Doors::Door0, Doors::All}) {
        const std::string state = kDoorsLabel[static_cast<int>(doors)];
        if (!world.Load(doors)) return 1;
        // A first step of each, so that neither pays for binding the host's functions.
        sim::Step(kStep);
        world.FloorStep(kStep);
        KELDRON_FORGET_SO_FAR();
        for (int i = 0; i < kPhaseSteps; ++i) sim::Step(kStep);
        KELDRON_END_PHASE(("hangar-" + state).c_str());
        for (int i = 0; i < kPhaseSteps; ++i) world.FloorStep(kStep);
        KELDRON_END_PHASE(("floor-" + state).c_str());
    }
    sim::Stop();
    return 0;
}

// The world of a step benchmark, its doors as its first argument says; false when it could
// not be had.
bool LoadStepWorld(benchmark::State& state, HangarWorld& world) {
    if (world.Lay(static_cast<int>(state.range(1))) &&
        world.Load(static_cast<Doors>(state.range(0))))
        return true;
    state.SkipWithError("cannot load the hangars");
    return false;
}

void BM_HangarStep(benchmark::State& state) {
    HangarWorld world;
    if (!LoadStepWorld(state, world)) return;
    for (auto _ : state) sim::Step(kTimedStep);
    state.SetItemsProcessed(state.iterations() * state.range(1));
    sim::Stop();
}

void BM_FloorStep(benchmark::State& state) {
    HangarWorld world;
    if (!LoadStepWorld(state, world)) return;
    for (auto _ : state) world.FloorStep(kTimedStep);
    state.SetItemsProcessed(state.iterations() * state.range(1));
    sim::Stop();
}

void BM_LoadHangars(benchmark::State& state) {
    HangarWorld world;
    if (!world.Lay(static_cast<int>(state.range(0)))) {
        state.SkipWithError("cannot lay out the tree");
        return;
    }
    for (auto _ : state)
        if (!world.Load(Doors::None)) state.SkipWithError("cannot load the hangars");
    sim::Stop();
}

void StepArguments(benchmark::internal::Benchmark* b) {
    for (int doors = 0; doors < 3; ++doors)
        for (int count : {1, 10, 100, 1000}) b->Args({doors, count});
    b->ArgNames({"doors", "hangars"});
}

BENCHMARK(BM_HangarStep)->Apply(StepArguments);
BENCHMARK(BM_FloorStep)->Apply(StepArguments);
BENCHMARK(BM_LoadHangars)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "--phases") == 0) return RunPhases(atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
