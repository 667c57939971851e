// Cost of the hangar's per-step driver (what its clbkPostStep runs) with 10 to 10,000 vessels
// in the world, the airlock open and four crew members walking outside, beside its floor: a
// plain step in this same binary that makes only the host calls and checks a step cannot do
// without.
//
//   bench_crew_step               Google Benchmark times of both steps at every size
//   bench_crew_step --callgrind   instructions per step under callgrind, as a table
//   bench_crew_step --measure KIND VESSELS STEPS   (run by --callgrind under valgrind)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/crew_step_world.h"
#include "hangar/post_step.h"
#include "host/handle32.h"
#include "host/oapi.h"
#include "host/vessel.h"
#include "sim/runner/sim.h"

namespace {

const int kSizes[] = {10, 100, 1000, 10000};

// --- the floor -----------------------------------------------------------------------------

constexpr double kScanPeriod = 0.25;     // s of simulation time between arrival scans
constexpr double kDragAltitude = 11;     // m
constexpr double kDragHoldAltitude = 5;  // m
constexpr double kDragPeriod = 1;        // s

// What the floor step reads and keeps: the same facts the hangar keeps, as plain fields.
struct Floor {
    OBJHANDLE self = nullptr;
    VESSEL* vessel = nullptr;
    double scanTimer = 0;
    int airlockOpen = 1;
    float box[6] = {-99, -97, -10, 10, -183, -179};
    const DoorState* doors = nullptr;  // nine
    ActionAreaTable* areas = nullptr;
    uint32_t self32 = 0;
    const unsigned char* dialogStage = nullptr;
    const double* noticeDeadline = nullptr;
    double dragTimer = 0;
    int arrivals = 0;                  // walkers found inside (none here)
    const char* walkerName = nullptr;  // of the last walker looked at
};

// A walker's position in the floor vessel's frame, strictly inside the box.
bool Inside(const Floor& f, OBJHANDLE h) {
    VECTOR3 own{}, other{}, ownLocal{}, otherLocal{};
    oapiGetGlobalPos(f.self, &own);
    oapiGetGlobalPos(h, &other);
    f.vessel->Global2Local(own, ownLocal);
    f.vessel->Global2Local(other, otherLocal);
    const double d[3] = {otherLocal.x - ownLocal.x, otherLocal.y - ownLocal.y,
                         otherLocal.z - ownLocal.z};
    for (int axis = 0; axis < 3; ++axis)
        if (!(f.box[2 * axis] < d[axis] && d[axis] < f.box[2 * axis + 1])) return false;
    return true;
}

// Every vessel by index, its interface, its class-name prefix and its count of points for
// parents; for a walking crew vessel also the host calls the scan makes of it: its object name
// (a transfer ends the scan), its last point's id, where it stands and, once inside, its
// vectors and its name.
void FloorScan(Floor& f) {
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (!h || h == f.self) continue;
        VESSEL* v = oapiGetVesselInterface(h);
        if (!v) continue;
        const char* className = v->GetClassName();
        if (!className || strncmp(className, "UMmu", 4) != 0) continue;
        const DWORD points = v->AttachmentCount(true);
        if (points < 2) continue;
        char name[95];
        oapiGetObjectName(h, name, sizeof name);
        if (strncmp(name, "UMmuT", 5) == 0) return;
        ATTACHMENTHANDLE point = v->GetAttachmentHandle(true, points - 1);
        const char* id = point ? v->GetAttachmentId(point) : nullptr;
        if (!id || strcmp(id, "U-Mm") != 0) continue;
        if (!Inside(f, h)) continue;
        VECTOR3 vitals{}, direction{}, rotation{};
        v->GetAttachmentParams(point, vitals, direction, rotation);
        f.walkerName = v->GetName();
        ++f.arrivals;
    }
}

extern "C" __attribute__((noinline)) void FloorStep(Floor& f, double dt) {
    f.scanTimer += oapiGetSimStep();
    if (f.scanTimer > kScanPeriod) {
        f.scanTimer = 0;
        if (f.airlockOpen) FloorScan(f);
    }
    if (f.areas && f.areas->triggerVessel == f.self32) f.areas->triggerVessel = 0;
    if (*f.dialogStage != 0) ++f.arrivals;
    for (int door = 0; door < 9; ++door)
        if (f.doors[door] >= 2) ++f.arrivals;
    if (*f.noticeDeadline > 0) ++f.arrivals;
    if (!(f.vessel->GetAltitude() < kDragAltitude)) return;
    f.dragTimer += dt;
    if (f.dragTimer < kDragPeriod) return;
    f.dragTimer = 0;
    double longitude = 0, latitude = 0, radius = 0;
    f.vessel->GetEquPos(longitude, latitude, radius);
    const double drag = f.vessel->GetAltitude() > kDragHoldAltitude ? 0 : 240;
    f.vessel->SetRotDrag(_V(drag, drag, drag));
}

Floor FloorOf(CrewStepWorld& w) {
    Floor f;
    f.self = w.base;
    f.vessel = w.vessel;
    f.scanTimer = w.hangar.crew.Link().scanTimer;
    f.doors = w.hangar.doorState;
    f.areas = w.hangar.crew.actionAreas;
    f.self32 = HandleToU32(w.base);
    f.dialogStage = &w.hangar.dialog.stage;
    f.noticeDeadline = &w.hangar.crew.noticeDeadline;
    f.dragTimer = w.hangar.rotDragTimer;
    return f;
}

// --- the measured runs -----------------------------------------------------------------------

extern "C" __attribute__((noinline)) void HangarSteps(CrewStepWorld& w, long steps) {
    for (long i = 0; i < steps; ++i) HangarPostStep(*w.vessel, w.hangar, kMeasuredStep);
}

extern "C" __attribute__((noinline)) void FloorSteps(Floor& f, long steps) {
    for (long i = 0; i < steps; ++i) FloorStep(f, kMeasuredStep);
}

// Runs that scan and refresh the drag nowhere: the timers start at 0 and stay below due.
extern "C" __attribute__((noinline)) void QuietHangarSteps(CrewStepWorld& w, long steps) {
    for (long i = 0; i < steps; ++i) HangarPostStep(*w.vessel, w.hangar, kMeasuredStep);
}

extern "C" __attribute__((noinline)) void QuietFloorSteps(Floor& f, long steps) {
    for (long i = 0; i < steps; ++i) FloorStep(f, kMeasuredStep);
}

bool Start(TestTree& tree, int vessels, CrewStepWorld* world) {
    std::string error;
    if (StartCrewStepWorld(tree, vessels, world, &error)) return true;
    fprintf(stderr, "cannot start the world of %d vessels: %s\n", vessels, error.c_str());
    return false;
}

// --- Google Benchmark ------------------------------------------------------------------------

// One world per size, kept while both steps are measured on it.
struct SharedWorld {
    TestTree* tree = nullptr;
    CrewStepWorld* world = nullptr;
    int vessels = 0;
};
SharedWorld g_shared;

CrewStepWorld* WorldOf(int vessels) {
    if (g_shared.vessels == vessels) return g_shared.world;
    sim::Stop();
    delete g_shared.world;
    delete g_shared.tree;
    g_shared.tree = new TestTree;
    g_shared.world = new CrewStepWorld;
    g_shared.vessels = Start(*g_shared.tree, vessels, g_shared.world) ? vessels : 0;
    return g_shared.vessels ? g_shared.world : nullptr;
}

void BM_Step(benchmark::State& state) {
    CrewStepWorld* w = WorldOf(static_cast<int>(state.range(0)));
    if (!w) return state.SkipWithError("cannot start the world");
    const bool floor = state.range(1) == 1;
    state.SetLabel(floor ? "floor" : "hangar");
    Floor f = FloorOf(*w);
    for (auto _ : state) {
        if (floor)
            FloorStep(f, kMeasuredStep);
        else
            HangarPostStep(*w->vessel, w->hangar, kMeasuredStep);
    }
    state.SetItemsProcessed(state.iterations());
}

void RegisterBenchmarks() {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark("BM_Step", BM_Step);
    b->ArgNames({"vessels", "floor"});
    for (int vessels : kSizes) b->Args({vessels, 0})->Args({vessels, 1});
}

// --- callgrind -------------------------------------------------------------------------------

// Steps averaged over: 13 steps of 0.02 s make a scan period, 50 a drag period; 650 hold both
// a whole number of times.
constexpr long kAveragedSteps = 650;
constexpr long kQuietSteps = 10;

// Each measured run follows a warm-up run of the same steps, so that the lazy binding of the
// host's functions is not counted.
int Measure(const char* kind, int vessels, long steps) {
    TestTree tree;
    CrewStepWorld w;
    if (!Start(tree, vessels, &w)) return 1;
    if (strcmp(kind, "hangar") == 0) {
        for (long i = 0; i < steps; ++i) HangarPostStep(*w.vessel, w.hangar, kMeasuredStep);
        HangarSteps(w, steps);
    } else if (strcmp(kind, "floor") == 0) {
        Floor f = FloorOf(w);
        for (long i = 0; i < steps; ++i) FloorStep(f, kMeasuredStep);
        FloorSteps(f, steps);
    } else if (strcmp(kind, "quiet-hangar") == 0) {
        for (int run = 0; run < 2; ++run) {
            w.hangar.crew.Link().scanTimer = 0;
            w.hangar.rotDragTimer = 0;
            if (run == 0)
                for (long i = 0; i < steps; ++i) HangarPostStep(*w.vessel, w.hangar, kMeasuredStep);
            else
                QuietHangarSteps(w, steps);
        }
    } else {
        Floor f = FloorOf(w);
        for (int run = 0; run < 2; ++run) {
            f.scanTimer = 0;
            f.dragTimer = 0;
            if (run == 0)
                for (long i = 0; i < steps; ++i) FloorStep(f, kMeasuredStep);
            else
                QuietFloorSteps(f, steps);
        }
    }
    sim::Stop();
    return 0;
}

// Instructions that callgrind counted inside `function` for one run of this program.
double CountedInstructions(const std::string& self, const char* function, const char* kind,
                           int vessels, long steps) {
    char folder[] = "/tmp/keldron-callgrind-XXXXXX";
    if (!mkdtemp(folder)) return -1;
    const std::string out = std::string(folder) + "/callgrind.out";
    const std::string command =
        "valgrind --tool=callgrind --collect-atstart=no --toggle-collect=" + std::string(function) +
        " --callgrind-out-file=" + out + " '" + self + "' --measure " + kind + " " +
        std::to_string(vessels) + " " + std::to_string(steps) + " >/dev/null 2>&1";
    double total = -1;
    if (std::system(command.c_str()) == 0) {
        if (FILE* file = fopen(out.c_str(), "r")) {
            char line[256];
            while (fgets(line, sizeof line, file))
                if (strncmp(line, "totals:", 7) == 0) total = atof(line + 7);
            fclose(file);
        }
    }
    remove(out.c_str());
    rmdir(folder);
    return total;
}

int CallgrindTable() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = '\0';
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) {
        printf("valgrind is not installed: no instruction counts\n");
        return 0;
    }
    printf("Instructions per step (callgrind), averaged over %ld steps of %.2f s\n", kAveragedSteps,
           kMeasuredStep);
    printf("%8s %12s %12s %8s %16s\n", "vessels", "hangar", "floor", "ratio", "hangar/vessel");
    double previous = 0;
    int previousVessels = 0;
    for (int vessels : kSizes) {
        const double hangar =
            CountedInstructions(self, "HangarSteps", "hangar", vessels, kAveragedSteps);
        const double floor =
            CountedInstructions(self, "FloorSteps", "floor", vessels, kAveragedSteps);
        if (hangar < 0 || floor < 0) {
            fprintf(stderr, "callgrind failed at %d vessels (is valgrind installed?)\n", vessels);
            return 1;
        }
        const double perStep = hangar / kAveragedSteps;
        // Growth: instructions per step that each added vessel costs since the last size.
        char growth[32] = "";
        if (previousVessels)
            snprintf(growth, sizeof growth, "%.2f",
                     (perStep - previous) / (vessels - previousVessels));
        printf("%8d %12.1f %12.1f %8.3f %16s\n", vessels, perStep, floor / kAveragedSteps,
               hangar / floor, growth);
        previous = perStep;
        previousVessels = vessels;
    }
    const double quietHangar =
        CountedInstructions(self, "QuietHangarSteps", "quiet-hangar", 10, kQuietSteps);
    const double quietFloor =
        CountedInstructions(self, "QuietFloorSteps", "quiet-floor", 10, kQuietSteps);
    printf(
        "step with no scan due, no door moving, manager ready: hangar %.1f, floor %.1f "
        "instructions\n",
        quietHangar / kQuietSteps, quietFloor / kQuietSteps);
    return quietHangar < 0 || quietFloor < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && strcmp(argv[1], "--measure") == 0)
        return Measure(argv[2], atoi(argv[3]), atol(argv[4]));
    if (argc == 2 && strcmp(argv[1], "--callgrind") == 0) return CallgrindTable();
    RegisterBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sim::Stop();
    return 0;
}
