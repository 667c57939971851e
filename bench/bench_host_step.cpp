// Drivers for measuring the host's own paths under callgrind (instruction counts are the
// figure; times under valgrind mean nothing):
//
//   step N       N vessels without a module, 1000 steps    --toggle-collect='sim::Step*'
//   animation    100000 SetAnimation calls                   --toggle-collect='*SetAnimation*'
//   load N       a scenario of N hangars loaded              --toggle-collect='sim::LoadScenario*'
//   loadplain N  the same with vessels without a module (the host alone)
//
// e.g. valgrind --tool=callgrind --toggle-collect='sim::Step*' build/bin/bench_host_step step 10
// and divide the total by the count of calls printed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/vessel.h"
#include "sim/runner/sim.h"
#include "tests/support/hangar_world.h"
#include "tests/support/test_tree.h"

namespace {

constexpr double kStep = 0.02;  // s, the command line's default step
constexpr int kSteps = 1000;
constexpr int kAnimationCalls = 100000;
constexpr const char* kPlainClass = "Plain";

bool StartOn(TestTree& tree) {
    sim::Options options;
    options.root = tree.Root();
    std::string error;
    if (sim::Start(options, &error)) return true;
    fprintf(stderr, "cannot start: %s\n", error.c_str());
    return false;
}

bool LoadText(TestTree& tree, const std::string& text) {
    std::string error;
    if (tree.WriteFile("Scenarios/bench.scn", text) &&
        sim::LoadScenario(tree.Path("Scenarios/bench.scn").c_str(), &error))
        return true;
    fprintf(stderr, "cannot load: %s\n", error.c_str());
    return false;
}

std::string Ships(int count, const char* className) {
    std::string text = "BEGIN_SHIPS\n";
    for (int i = 0; i < count; ++i)
        text += "V" + std::to_string(i) + ":" + className +
                "\n  STATUS Landed Earth\n  POS -80.6 28.5\n  HEADING 0\nEND\n";
    return text + "END_SHIPS\n";
}

int StepPlainVessels(int count) {
    TestTree tree;
    if (!tree.ClassConfig(kPlainClass, "") || !StartOn(tree) ||
        !LoadText(tree, Ships(count, kPlainClass)))
        return 1;
    for (int i = 0; i < kSteps; ++i) sim::Step(kStep);
    printf("%d steps with %d vessels\n", kSteps, count);
    sim::Stop();
    return 0;
}

int SetAnimations() {
    TestTree tree;
    if (!tree.ClassConfig(kPlainClass, "") || !StartOn(tree) ||
        !LoadText(tree, Ships(1, kPlainClass)))
        return 1;
    VESSEL* vessel = sim::Interface(sim::FindVessel("V0"));
    UINT anim = vessel->CreateAnimation(0.0);
    for (int i = 0; i < kAnimationCalls; ++i) vessel->SetAnimation(anim, i * 1e-5);
    printf("%d SetAnimation calls\n", kAnimationCalls);
    sim::Stop();
    return 0;
}

int LoadVessels(int count, const char* className) {
    TestTree tree;
    if (!LayOutHangarTree(tree, CrewInstall()) || !tree.ClassConfig(kPlainClass, "") ||
        !StartOn(tree) || !LoadText(tree, Ships(count, className)))
        return 1;
    printf("1 load of %d vessels of class %s\n", count, className);
    sim::Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    int count = argc > 2 ? atoi(argv[2]) : 1;
    if (strcmp(mode, "step") == 0 && count >= 0) return StepPlainVessels(count);
    if (strcmp(mode, "animation") == 0) return SetAnimations();
    if (strcmp(mode, "load") == 0 && count > 0) return LoadVessels(count, kHangarClass);
    if (strcmp(mode, "loadplain") == 0 && count > 0) return LoadVessels(count, kPlainClass);
    fprintf(stderr, "usage: bench_host_step step N | animation | load N | loadplain N\n");
    return 2;
}
