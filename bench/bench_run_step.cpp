// `keldron-sim run` beside the engine it drives: the command's whole run (app::RunSession, what
// keldron-sim does for `run`) on a fleet laid out in a temporary tree, for tools/bench_table.py
// to measure under callgrind. The runner counts each turn of the run loop (RunLoopTurn: the
// scene read, every watcher, the step) and, in a second run, the host's step alone
// (sim::Step: host and modules), and compares the two turn by turn.
//
//   --fleet N   N hangars of four crew (tests/support/hangar_fleet.h), every tenth with two
//               doors opening and its captain sent out at once to walk a kilometre away
//   --plain N   one hangar of that fleet (with its doors and walker) and N vessels without a
//               module standing beside it
//
// Both run for kRunSeconds at the command line's step, the doors moving and the walkers
// walking all along. The run's events go to standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/crew_install.h"
#include "tests/support/hangar_fleet.h"
#include "tests/support/hangar_world.h"
#include "tests/support/run_in_process.h"
#include "tests/support/test_tree.h"

namespace {

constexpr const char* kRunSeconds = "2";  // 100 steps of 0.02 s; a door opens in 4 s
constexpr char kPlainClass[] = "Plain";
constexpr const char* kWalkTarget = "-97.7 0 -1180.7";  // a kilometre out of the airlock

// Every tenth hangar's captain goes out at the start and walks away.
std::string WalkerScript(int hangars) {
    std::string script;
    for (int i = 0; i < hangars; i += 10) {
        const std::string hangar = "Base" + std::to_string(i);
        const std::string walker = "UMmu_Capt-Crew_B" + std::to_string(i) + "_0";
        script += "at 0 focus " + hangar + "\nat 0 key E\nat 0 walk " + walker + " " + hangar +
                  " " + kWalkTarget + "\n";
    }
    return script;
}

// The fleet's scenario with `plain` vessels without a module added before its end.
std::string WithPlainVessels(std::string scenario, int plain) {
    std::string vessels;
    for (int i = 0; i < plain; ++i)
        vessels += "P" + std::to_string(i) + ":" + kPlainClass +
                   "\n  STATUS Landed Earth\n  POS -80.0010000 0.0010000\n  HEADING 0.00\nEND\n";
    size_t end = scenario.rfind("END_SHIPS");
    return end == std::string::npos ? scenario : scenario.insert(end, vessels);
}

int Run(int hangars, int plain) {
    TestTree tree;
    if (!LayOutHangarTree(tree, CrewInstall()) || !tree.ClassConfig(kPlainClass, "") ||
        !tree.WriteFile("Scenarios/run.scn", WithPlainVessels(FleetScenario(hangars), plain)) ||
        !tree.WriteFile("run.ksc", WalkerScript(hangars))) {
        fprintf(stderr, "bench_run_step: cannot lay out the tree\n");
        return 1;
    }
    std::string error;
    const int status = RunInProcess(tree.Path("Scenarios/run.scn"), tree.Root(),
                                    tree.Path("run.ksc"), kRunSeconds, &error);
    if (status < 0) fprintf(stderr, "bench_run_step: %s\n", error.c_str());
    return status < 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 2 ? atoi(argv[2]) : -1;
    if (argc > 2 && strcmp(argv[1], "--fleet") == 0 && count > 0) return Run(count, 0);
    if (argc > 2 && strcmp(argv[1], "--plain") == 0 && count >= 0) return Run(1, count);
    fprintf(stderr, "usage: bench_run_step --fleet N | --plain N\n");
    return 2;
}
