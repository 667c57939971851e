// The host's own paths, in phases that tools/bench_table.py measures under callgrind (the
// instruction counts are the figure; times under valgrind mean nothing):
//
//   --phases step N    N vessels without a module, nothing moving: the host's step
//                      (HostSteps), the same with one crew vessel walking (WalkingSteps) and
//                      the walker's own share of it (sim::AdvanceWalkers)
//   --phases proc      GetProcAddress for each of the sound plug-in's eleven exports, asked
//                      as a module asks when it connects (ProcLookups)
//   --phases load N    a scenario of N hangars as a save writes them (door and crew lines),
//                      loaded into a run whose libraries are open (LoadMeasured), then saved
//                      (SaveMeasured); each file also read by ByteScan, the least a
//                      reader of its bytes does
//   --phases fleet N   N hangars of four crew, every tenth with two doors opening and its
//                      captain walking a kilometre away (tests/support/hangar_fleet.h): the
//                      engine's whole step, host and modules (FleetSteps)
//   --phases memory N  the same fleet loaded, nothing stepped: run under massif for its peak
//
// Each phase ends in a labelled dump; the program prints on standard output how many calls a
// phase holds ("calls LABEL COUNT"), by which the runner divides.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/callgrind_phase.h"
#include "host/crew_plugin.h"
#include "host/vessel.h"
#include "host/win_api.h"
#include "sim/face/motion.h"
#include "sim/face/sim.h"
#include "tests/support/hangar_fleet.h"
#include "tests/support/hangar_world.h"
#include "tests/support/sound_install.h"
#include "tests/support/test_tree.h"

namespace {

constexpr double kStep = 0.02;  // s, the command line's default step
constexpr int kSteps = 100;
constexpr int kProcRounds = 100;
constexpr char kPlainClass[] = "Plain";
constexpr char kWalkerClass[] = CREW_VESSEL_CLASS "Walker";  // a crew class without module

// The sound plug-in's exports, as the sound connection asks for them.
const char* const kSoundExports[] = {
    "GetVersionOBSound3",     "SetFrequency",           "GetVesselSoundID3",
    "LoadVesselWaveOBSound3", "PlayVesselWaveOBSound3", "PlayVesselExclusiveWaveOBSound3",
    "StopVesselWave3",        "IsPlayingVesselWave3",   "IsPlayingRadioVesselWave",
    "SoundOption3",           "ReplaceStockOBSound3",
};

bool StartOn(TestTree& tree) {
    sim::Options options;
    options.root = tree.Root();
    std::string error;
    if (sim::Start(options, &error)) return true;
    fprintf(stderr, "bench_host_step: cannot start: %s\n", error.c_str());
    return false;
}

bool LoadText(TestTree& tree, const std::string& text) {
    std::string error;
    if (tree.WriteFile("Scenarios/bench.scn", text) &&
        sim::LoadScenario(tree.Path("Scenarios/bench.scn").c_str(), &error))
        return true;
    fprintf(stderr, "bench_host_step: cannot load: %s\n", error.c_str());
    return false;
}

std::string Ships(int count, const char* className) {
    std::string text = "BEGIN_SHIPS\n";
    for (int i = 0; i < count; ++i)
        text += "V" + std::to_string(i) + ":" + className +
                "\n  STATUS Landed Earth\n  POS -80.6 28.5\n  HEADING 0\nEND\n";
    return text + "END_SHIPS\n";
}

// --- the measured runs (named in the runner's toggles) ----------------------------------------

extern "C" __attribute__((noinline)) void HostSteps(int steps) {
    for (int i = 0; i < steps; ++i) sim::Step(kStep);
}

extern "C" __attribute__((noinline)) void WalkingSteps(int steps) {
    for (int i = 0; i < steps; ++i) sim::Step(kStep);
}

extern "C" __attribute__((noinline)) long ProcLookups(HMODULE plugin, int rounds) {
    long found = 0;
    for (int round = 0; round < rounds; ++round)
        for (const char* name : kSoundExports) found += GetProcAddress(plugin, name) ? 1 : 0;
    return found;
}

// The least a reader of a file does: the file read in blocks of 64 KiB and every byte looked at,
// one after another (here its lines counted). -1 when the file cannot be read.
// Byte by byte: no vector instructions, which would look at many bytes at once.
#if defined(__clang__)
#define KELDRON_BYTE_LOOP _Pragma("clang loop vectorize(disable) interleave(disable)")
#define KELDRON_NO_VECTORS
#else
#define KELDRON_BYTE_LOOP
#define KELDRON_NO_VECTORS __attribute__((optimize("no-tree-vectorize")))
#endif
extern "C" __attribute__((noinline)) KELDRON_NO_VECTORS long ByteScan(const char* path) {
    FILE* file = fopen(path, "rb");
    if (!file) return -1;
    static unsigned char block[65536];
    long lines = 0;
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0)
        KELDRON_BYTE_LOOP for (size_t i = 0; i < got; ++i) lines += block[i] == '\n';
    fclose(file);
    return lines;
}

// The host's load and save as the runner measures them, whatever the host calls inside.
extern "C" __attribute__((noinline)) bool LoadMeasured(const char* path, std::string* error) {
    return sim::LoadScenario(path, error);
}
extern "C" __attribute__((noinline)) bool SaveMeasured(const char* path, std::string* error) {
    return sim::SaveScenario(path, error);
}

extern "C" __attribute__((noinline)) void FleetSteps(int steps) {
    for (int i = 0; i < steps; ++i) sim::Step(kStep);
}

// --- the phases ------------------------------------------------------------------------------

int StepPhases(int count) {
    TestTree tree;
    if (!tree.ClassConfig(kPlainClass, "") || !tree.ClassConfig(kWalkerClass, "") ||
        !StartOn(tree) || !LoadText(tree, Ships(count, kPlainClass)))
        return 1;
    HostSteps(kSteps);  // warm-up: what a first step does once is not the per-step path
    KELDRON_FORGET_SO_FAR();
    HostSteps(kSteps);
    KELDRON_END_PHASE("step-idle");
    printf("calls step-idle %d\n", kSteps);

    // One crew vessel walking 1 km in the frame of the first vessel: it walks all along.
    VESSELSTATUS status{};
    OBJHANDLE reference = sim::FindVessel("V0");
    std::string error;
    if (!sim::StatusAt(reference, _V(5, 0, 5), &status)) return 1;
    OBJHANDLE walker = sim::CreateVessel("Walker", kWalkerClass, status, &error);
    if (!walker || !sim::Walk(walker, reference, _V(5, 0, 1005), &error)) {
        fprintf(stderr, "bench_host_step: no walker: %s\n", error.c_str());
        return 1;
    }
    WalkingSteps(kSteps);
    KELDRON_FORGET_SO_FAR();
    WalkingSteps(kSteps);
    KELDRON_END_PHASE("step-walking");
    printf("calls step-walking %d\n", kSteps);
    if (!sim::Walking(walker)) {
        fprintf(stderr, "bench_host_step: the walker stopped early\n");
        return 1;
    }
    sim::Stop();
    return 0;
}

int ProcPhases() {
    TestTree tree;
    if (!InstallSoundPlugin(tree, SoundPluginBuild::Full) || !StartOn(tree)) return 1;
    HMODULE plugin = GetModuleHandleA("OrbiterSound.dll");
    const int exports = static_cast<int>(sizeof kSoundExports / sizeof kSoundExports[0]);
    if (!plugin || ProcLookups(plugin, 1) != exports) {
        fprintf(stderr, "bench_host_step: the sound plug-in lacks an export\n");
        return 1;
    }
    KELDRON_FORGET_SO_FAR();
    ProcLookups(plugin, kProcRounds);
    KELDRON_END_PHASE("proc-lookup");
    printf("calls proc-lookup %d\n", kProcRounds * exports);
    sim::Stop();
    return 0;
}

// The lines of one hangar as a save writes them: loaded from a scenario with its doors, saved,
// and cut out of the saved file.
bool SavedHangarLines(TestTree& tree, std::string* lines) {
    const std::string scenario =
        "BEGIN_SHIPS\nBase:" + std::string(kHangarClass) +
        "\n  STATUS Landed Earth\n  POS -80.6 28.5\n  HEADING 0\n  DOOR0 3 0.5000\n"
        "  DOOR4 1 1.0000\n  UMMUCREW Capt-Milo_Corvane-41-65-74\n"
        "  UMMUCREW Eng-Greta_Lumenora-27-67-55\n  UMMUCREW Doc-Oskar_Mendwelle-15-70-45\n"
        "  UMMUCREW -Ruben_Jr_Corvane-15-70-45\nEND\nEND_SHIPS\n";
    std::string error;
    if (!LoadText(tree, scenario) ||
        !sim::SaveScenario(tree.Path("Scenarios/saved.scn").c_str(), &error))
        return false;
    const std::string saved = tree.ReadFile("Scenarios/saved.scn");
    const std::string head = "Base:" + std::string(kHangarClass) + "\n";
    const size_t begin = saved.find(head);
    const size_t end = begin == std::string::npos ? begin : saved.find("\nEND\n", begin);
    if (end == std::string::npos) return false;
    *lines = saved.substr(begin + head.size(), end + 5 - begin - head.size());
    return lines->find("UMMUCREW") != std::string::npos &&
           lines->find("DOOR8") != std::string::npos;
}

// The hangar that gave its lines stays: the libraries are open and the mesh is read, as for
// every load but a run's first.
int LoadPhases(int count) {
    TestTree tree;
    std::string lines;
    if (!LayOutHangarTree(tree, CrewInstall()) ||
        !InstallSoundPlugin(tree, SoundPluginBuild::Full) || !StartOn(tree) ||
        !SavedHangarLines(tree, &lines)) {
        fprintf(stderr, "bench_host_step: no saved hangar\n");
        return 1;
    }
    std::string text = "BEGIN_SHIPS\n";
    for (int i = 0; i < count; ++i)
        text += "Saved" + std::to_string(i) + ":" + kHangarClass + "\n" + lines;
    text += "END_SHIPS\n";
    if (!tree.WriteFile("Scenarios/bench.scn", text)) return 1;
    KELDRON_FORGET_SO_FAR();
    std::string error;
    if (!LoadMeasured(tree.Path("Scenarios/bench.scn").c_str(), &error)) {
        fprintf(stderr, "bench_host_step: cannot load: %s\n", error.c_str());
        return 1;
    }
    KELDRON_END_PHASE("load-saved");
    printf("calls load-saved %d\n", count);
    const bool all = static_cast<int>(sim::Vessels().size()) == count + 1;
    KELDRON_FORGET_SO_FAR();
    const long loadedLines = ByteScan(tree.Path("Scenarios/bench.scn").c_str());
    KELDRON_END_PHASE("scan-loaded");
    KELDRON_FORGET_SO_FAR();
    const bool saved = SaveMeasured(tree.Path("Scenarios/saved.scn").c_str(), &error);
    KELDRON_END_PHASE("save-saved");
    KELDRON_FORGET_SO_FAR();
    const long savedLines = ByteScan(tree.Path("Scenarios/saved.scn").c_str());
    KELDRON_END_PHASE("scan-saved");
    sim::Stop();
    return all && saved && loadedLines > count && savedLines > count ? 0 : 1;
}

// Steps averaged over: 13 steps of 0.02 s make a hangar's scan period, so every hangar scans
// ten times.
constexpr int kFleetSteps = 130;

int FleetPhases(int count) {
    TestTree tree;
    std::string error;
    if (!StartFleet(tree, count, &error) || !SendFleetWalkers(count, 1000, &error)) {
        fprintf(stderr, "bench_host_step: no fleet: %s\n", error.c_str());
        return 1;
    }
    FleetSteps(kFleetSteps);  // warm-up, and every walker is out of the airlocks
    KELDRON_FORGET_SO_FAR();
    FleetSteps(kFleetSteps);
    KELDRON_END_PHASE("fleet-step");
    printf("calls fleet-step %d\n", kFleetSteps);
    sim::Stop();
    return 0;
}

int MemoryPhases(int count) {
    TestTree tree;
    std::string error;
    if (!StartFleet(tree, count, &error)) {
        fprintf(stderr, "bench_host_step: no fleet: %s\n", error.c_str());
        return 1;
    }
    sim::Step(kStep);
    sim::Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* phases = argc > 2 && strcmp(argv[1], "--phases") == 0 ? argv[2] : "";
    const int count = argc > 3 ? atoi(argv[3]) : 0;
    if (strcmp(phases, "step") == 0 && count > 0) return StepPhases(count);
    if (strcmp(phases, "proc") == 0) return ProcPhases();
    if (strcmp(phases, "load") == 0 && count > 0) return LoadPhases(count);
    if (strcmp(phases, "fleet") == 0 && count > 0) return FleetPhases(count);
    if (strcmp(phases, "memory") == 0 && count > 0) return MemoryPhases(count);
    fprintf(stderr,
            "usage: bench_host_step --phases step N | proc | load N | fleet N | memory N\n");
    return 2;
}
