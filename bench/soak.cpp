// Scale and soak runs of the built modules through the host, as a command (not a timed test):
//
//   bench_soak scale [SECONDS]   200 hangars and 50 transports stepped together at 50 Hz for
//                                SECONDS of simulation time (default 3600), a member of each
//                                leaving on EVA and walking back in through its airlock in a
//                                loop
//   bench_soak day [SECONDS]     one hangar at 50 Hz for SECONDS (default 86400), its members
//                                going out and coming back every ten minutes
//   bench_soak transports [N]    a scenario of N transports (default 228,219: 16 MiB, within the
//                                host's input limit) loaded and stepped ten times: the wall time
//                                of the load and of each step, and the memory held
//
// After every simulated hour, and at the end, it prints the trips made and the memory the
// process holds (VmRSS) and has held at most (VmHWM, Linux), so that a run shows whether
// memory stays flat. The world is a copy of the built add-on tree in a temporary folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "host/keys.h"
#include "host/oapi.h"
#include "sim/face/motion.h"
#include "sim/face/sim.h"
#include "tests/support/test_tree.h"

namespace {

constexpr double kStep = 0.02;               // s: 50 Hz
constexpr double kHour = 3600;               // s
const VECTOR3 kHangarAirlock{-98, 0, -181};  // inside the hangar's airlock box, its frame
const VECTOR3 kTransportAirlock{-2, 0, 0};   // inside the transport's
// Where a member walks first, out of the airlock (the crew plug-in's vessel shows it carries a
// member only once it has walked away from where it appeared).
const VECTOR3 kHangarYard{-98, 0, -200};
const VECTOR3 kTransportYard{-2, 0, -20};

struct Home {
    std::string name;
    bool transport;
    double period;                 // s between trips
    double nextTrip;               // s
    OBJHANDLE outside = nullptr;   // the member out on a trip, while there is one
    std::string outsideName = {};  // that member's vessel
    bool homeward = false;         // walking back in
};

struct Tally {
    long trips = 0;    // members sent out
    long refused = 0;  // EVA keys that sent nobody out
    long walks = 0;    // walks back started
    long back = 0;     // members taken aboard again
};

// "VmRSS" or "VmHWM" of this process in kB; -1 when not known.
long MemoryKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line[length] == ':')
            return atol(line.c_str() + length + 1);
    return -1;
}

std::string CrewLine(const char* role, const std::string& name, int age) {
    return "  UMMUCREW " + std::string(role) + "-" + name + "-" + std::to_string(age) + "-70-70\n";
}

// Vessels side by side along the equator of the host's body, a kilometre apart.
std::string Scenario(const std::vector<Home>& homes) {
    std::string text = "BEGIN_FOCUS\n  Ship " + homes.front().name + "\nEND_FOCUS\nBEGIN_SHIPS\n";
    for (size_t i = 0; i < homes.size(); ++i) {
        const Home& home = homes[i];
        char pos[96];
        snprintf(pos, sizeof pos, "  POS %.7f 0.0000000\n", -80.0 + 0.01 * static_cast<double>(i));
        text += home.name + (home.transport ? ":KELDRONTRANSPORT\n" : ":KELDRONBASE2\n");
        text += "  STATUS Landed Earth\n" + std::string(pos) + "  HEADING 0.00\n";
        text += CrewLine("Capt", "Crew_" + home.name + "_A", 40);
        text += CrewLine("Eng", "Crew_" + home.name + "_B", 30);
        text += "END\n";
    }
    return text + "END_SHIPS\n";
}

OBJHANDLE NewestVessel() {
    std::vector<OBJHANDLE> vessels = sim::Vessels();
    return vessels.empty() ? nullptr : vessels.back();
}

// Whether the member's vessel is still in the world, found by its name (the arrival scan
// deletes it), without listing the world's vessels every step.
bool StillOutside(const Home& home) {
    return sim::FindVessel(home.outsideName.c_str()) == home.outside;
}

// A member of the home goes out (key E with the focus on it) and walks into the yard.
void StartTrip(Home* home, Tally* tally) {
    OBJHANDLE vessel = sim::FindVessel(home->name.c_str());
    if (!vessel || home->outside) return;
    sim::SetFocus(vessel);
    OBJHANDLE before = NewestVessel();
    sim::PressKey(OAPI_KEY_E, 0);
    OBJHANDLE out = NewestVessel();
    if (out == before || out == vessel) {
        ++tally->refused;
        return;
    }
    ++tally->trips;
    home->outside = out;
    char name[256] = {};
    oapiGetObjectName(out, name, sizeof name);
    home->outsideName = name;
    home->homeward = false;
    std::string error;
    sim::Walk(out, vessel, home->transport ? kTransportYard : kHangarYard, &error);
}

// Once in the yard the member walks back into the airlock, where the arrival scan takes them
// aboard again (and deletes their vessel).
void FollowTrip(Home* home, Tally* tally) {
    if (!home->outside) return;
    if (!StillOutside(*home)) {
        ++tally->back;
        home->outside = nullptr;
        return;
    }
    if (home->homeward || sim::Walking(home->outside)) return;
    OBJHANDLE vessel = sim::FindVessel(home->name.c_str());
    std::string error;
    if (vessel && sim::Walk(home->outside, vessel,
                            home->transport ? kTransportAirlock : kHangarAirlock, &error))
        ++tally->walks;
    home->homeward = true;
}

void Report(double simTime, long steps, const Tally& tally) {
    printf(
        "%10.0f s  %9ld steps  %4zu vessels  out %6ld  back %6ld  refused %ld  VmRSS %ld kB  "
        "VmHWM %ld kB\n",
        simTime, steps, sim::Vessels().size(), tally.trips, tally.back, tally.refused,
        MemoryKb("VmRSS"), MemoryKb("VmHWM"));
    fflush(stdout);
}

// The built add-on tree copied into `tree`; false, saying which part, when a part is missing.
bool CopyBuiltParts(TestTree* tree) {
    std::string why;
    if (CopyBuiltTree(tree, &why)) return true;
    fprintf(stderr, "bench_soak: %s\n", why.c_str());
    return false;
}

int Run(std::vector<Home> homes, double seconds) {
    TestTree tree;
    if (!CopyBuiltParts(&tree)) return 1;
    sim::Options options;
    options.root = tree.Root();
    std::string error;
    if (!sim::Start(options, &error) || !tree.WriteFile("Scenarios/soak.scn", Scenario(homes)) ||
        !sim::LoadScenario(tree.Path("Scenarios/soak.scn").c_str(), &error)) {
        fprintf(stderr, "bench_soak: %s\n", error.c_str());
        return 1;
    }
    Tally tally;
    long steps = 0;
    double nextReport = kHour;
    Report(0, 0, tally);
    while (sim::SimTime() + 1e-9 < seconds) {
        const double now = sim::SimTime();
        for (Home& home : homes) {
            FollowTrip(&home, &tally);
            if (now >= home.nextTrip) {
                StartTrip(&home, &tally);
                home.nextTrip += home.period;
            }
        }
        sim::Step(kStep);
        ++steps;
        if (sim::SimTime() + 1e-9 >= nextReport) {
            Report(sim::SimTime(), steps, tally);
            nextReport += kHour;
        }
    }
    Report(sim::SimTime(), steps, tally);
    sim::Stop();
    return 0;
}

std::vector<Home> ScaleHomes() {
    std::vector<Home> homes;
    for (int i = 0; i < 200; ++i)
        homes.push_back(Home{"Base" + std::to_string(i), false, 120, 1.0 + 0.5 * i});
    for (int i = 0; i < 50; ++i)
        homes.push_back(Home{"Ferry" + std::to_string(i), true, 60, 2.0 + 0.5 * i});
    return homes;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time this process has used since `start`, in the kernel too: on a shared
// machine the wall time of a load says more about the others' work than about the load.
double CpuSecondsSince(std::clock_t start) {
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// A small block per transport: its name and class, landed at one spot.
std::string TransportScenario(long count) {
    std::string text = "BEGIN_SHIPS\n";
    for (long i = 0; i < count; ++i) {
        char name[32];
        snprintf(name, sizeof name, "Ferry%06ld", i);
        text +=
            std::string(name) + ":KELDRONTRANSPORT\n  STATUS Landed Earth\n  POS -80.6 28.5\nEND\n";
    }
    return text + "END_SHIPS\n";
}

int RunTransports(long count) {
    TestTree tree;
    if (!CopyBuiltParts(&tree)) return 1;
    const std::string scenario = TransportScenario(count);
    sim::Options options;
    options.root = tree.Root();
    std::string error;
    if (!sim::Start(options, &error) || !tree.WriteFile("Scenarios/transports.scn", scenario)) {
        fprintf(stderr, "bench_soak: %s\n", error.c_str());
        return 1;
    }
    printf("%ld transports, %zu bytes (%.2f MiB)\n", count, scenario.size(),
           static_cast<double>(scenario.size()) / (1024.0 * 1024.0));
    const Clock::time_point loadStart = Clock::now();
    const std::clock_t loadCpu = std::clock();
    if (!sim::LoadScenario(tree.Path("Scenarios/transports.scn").c_str(), &error)) {
        fprintf(stderr, "bench_soak: cannot load: %s\n", error.c_str());
        return 1;
    }
    printf("loaded in %.2f s (processor time %.2f s): %zu vessels, VmRSS %ld kB, VmHWM %ld kB\n",
           SecondsSince(loadStart), CpuSecondsSince(loadCpu), sim::Vessels().size(),
           MemoryKb("VmRSS"), MemoryKb("VmHWM"));
    fflush(stdout);
    for (int step = 1; step <= 10; ++step) {
        const Clock::time_point stepStart = Clock::now();
        const std::clock_t stepCpu = std::clock();
        sim::Step(kStep);
        printf("step %2d: %.3f s (processor time %.3f s)\n", step, SecondsSince(stepStart),
               CpuSecondsSince(stepCpu));
        fflush(stdout);
    }
    printf("VmRSS %ld kB, VmHWM %ld kB\n", MemoryKb("VmRSS"), MemoryKb("VmHWM"));
    sim::Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    const double seconds = argc > 2 ? atof(argv[2]) : (what == "day" ? 86400 : kHour);
    if (what == "scale" && seconds > 0) return Run(ScaleHomes(), seconds);
    if (what == "day" && seconds > 0) return Run({Home{"Base", false, 600, 1.0}}, seconds);
    if (what == "transports") return RunTransports(argc > 2 ? atol(argv[2]) : 228219);
    fprintf(stderr, "usage: bench_soak scale|day [SECONDS] | transports [N]\n");
    return 2;
}
