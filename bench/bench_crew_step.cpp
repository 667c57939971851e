// Cost of the hangar's per-step driver (what its clbkPostStep runs) with 10 to 10,000 vessels
// in the world, the airlock open and four crew vessels standing near the airlock, beside its floor:
// a plain step in this same binary that makes only the host calls and checks a step cannot do
// without.
//
//   bench_crew_step              Google Benchmark times of both steps at every size
//   bench_crew_step --phases N   the phases that tools/bench_table.py measures under callgrind
//                                with N vessels: whole steps (HangarStep, FloorOneStep), steps
//                                with no scan due (QuietHangarSteps, QuietFloorSteps) and, in a
//                                run of their own, the arrival scans alone
//                                (AirlockLink::ScanVessels, FloorScan) and what they spend on
//                                each walker (AirlockLink::LookAtCrewVessel, FloorLookAtWalker)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/callgrind_phase.h"
#include "hangar/post_step.h"
#include "host/handle32.h"
#include "host/oapi.h"
#include "host/vessel.h"
#include "sim/face/sim.h"
#include "tests/support/crew_step_world.h"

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
    const uint32_t* movingDoors = nullptr;  // bit d: door d moving
    ActionAreaTable* areas = nullptr;
    uint32_t self32 = 0;
    const unsigned char* dialogStage = nullptr;
    const double* noticeDeadline = nullptr;
    double dragTimer = 0;
    int arrivals = 0;                  // walkers found inside (none here)
    const char* walkerName = nullptr;  // of the last walker looked at
    VECTOR3 ownLocal{};                // the floor vessel's position in its frame, this scan
};

// A walker's position in the floor vessel's frame, strictly inside the box: the floor vessel's
// own position in its frame is read once per scan (FloorScan).
bool Inside(const Floor& f, OBJHANDLE h) {
    VECTOR3 other{}, otherLocal{};
    oapiGetGlobalPos(h, &other);
    f.vessel->Global2Local(other, otherLocal);
    const double d[3] = {otherLocal.x - f.ownLocal.x, otherLocal.y - f.ownLocal.y,
                         otherLocal.z - f.ownLocal.z};
    for (int axis = 0; axis < 3; ++axis)
        if (!(f.box[2 * axis] < d[axis] && d[axis] < f.box[2 * axis + 1])) return false;
    return true;
}

// What a scan must ask of one walking crew vessel within reach: its count of points for
// parents, its name (a transfer ends the scan), its last point's id, where it stands against
// the owner's and, once inside, its vectors and its name.
extern "C" __attribute__((noinline)) bool FloorLookAtWalker(Floor& f, OBJHANDLE h, VESSEL* v) {
    const DWORD points = v->AttachmentCount(true);
    if (points < 2) return false;
    const char* name = v->GetName();
    if (strncmp(name, "UMmuT", 5) == 0) return true;
    ATTACHMENTHANDLE point = v->GetAttachmentHandle(true, points - 1);
    const char* id = point ? v->GetAttachmentId(point) : nullptr;
    if (!id || strcmp(id, "U-Mm") != 0) return false;
    if (!Inside(f, h)) return false;
    VECTOR3 vitals{}, direction{}, rotation{};
    v->GetAttachmentParams(point, vitals, direction, rotation);
    f.walkerName = v->GetName();
    ++f.arrivals;
    return false;
}

// Every vessel by index, its interface and the first four letters of its class name (the
// owner is no crew vessel); each walking crew vessel as FloorLookAtWalker looks at it.
extern "C" __attribute__((noinline)) void FloorScan(Floor& f) {
    VECTOR3 own{};
    oapiGetGlobalPos(f.self, &own);
    f.vessel->Global2Local(own, f.ownLocal);
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        VESSEL* v = oapiGetVesselInterface(h);
        if (!v) continue;
        const char* c = v->GetClassName();
        if (c[0] != 'U' || c[1] != 'M' || c[2] != 'm' || c[3] != 'u' || h == f.self) continue;
        if (FloorLookAtWalker(f, h, v)) return;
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
    if (*f.movingDoors != 0) ++f.arrivals;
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
    f.scanTimer = w.hangar.crew.Link()->scanTimer;
    f.movingDoors = &w.hangar.movingDoors;
    f.areas = w.hangar.crew.actionAreas;
    f.self32 = HandleToU32(w.base);
    f.dialogStage = &w.hangar.dialog.stage;
    f.noticeDeadline = &w.hangar.crew.noticeDeadline;
    f.dragTimer = w.hangar.rotDragTimer;
    return f;
}

// --- the measured runs -----------------------------------------------------------------------

// One step of the driver, after the host's own step (not measured), so that each step is a new
// one for the crew module's shared list of crew vessels, as in a run.
extern "C" __attribute__((noinline)) void HangarStep(CrewStepWorld& w) {
    HangarPostStep(*w.vessel, w.hangar, kMeasuredStep);
}
void HangarSteps(CrewStepWorld& w, long steps) {
    for (long i = 0; i < steps; ++i) {
        sim::Step(kMeasuredStep);
        HangarStep(w);
    }
}

extern "C" __attribute__((noinline)) void FloorOneStep(Floor& f) {
    FloorStep(f, kMeasuredStep);
}
void FloorSteps(Floor& f, long steps) {
    for (long i = 0; i < steps; ++i) {
        sim::Step(kMeasuredStep);
        FloorOneStep(f);
    }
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

// Scans that `steps` steps run from a scan timer at `timer`, as the hangar's timer counts.
long ScansIn(double timer, long steps) {
    long scans = 0;
    for (long i = 0; i < steps; ++i) {
        timer += kMeasuredStep;
        if (timer > 0.25) {
            timer = 0;
            ++scans;
        }
    }
    return scans;
}

// Each measured run follows a warm-up run of the same steps, so that the lazy binding of the
// host's functions is not counted. The hangar and its floor keep their own timers.
int RunPhases(int vessels) {
    TestTree tree;
    CrewStepWorld w;
    if (!Start(tree, vessels, &w)) return 1;
    Floor f = FloorOf(w);
    for (long i = 0; i < kAveragedSteps; ++i) HangarPostStep(*w.vessel, w.hangar, kMeasuredStep);
    for (long i = 0; i < kAveragedSteps; ++i) FloorStep(f, kMeasuredStep);
    const long hangarScans = ScansIn(w.hangar.crew.Link()->scanTimer, kAveragedSteps);
    const long floorScans = ScansIn(f.scanTimer, kAveragedSteps);
    KELDRON_FORGET_SO_FAR();
    HangarSteps(w, kAveragedSteps);
    KELDRON_END_PHASE("hangar-step");
    FloorSteps(f, kAveragedSteps);
    KELDRON_END_PHASE("floor-step");
    printf("calls hangar-step %ld\ncalls floor-step %ld\n", kAveragedSteps, kAveragedSteps);
    printf("scans hangar-step %ld\nscans floor-step %ld\n", hangarScans, floorScans);

    // No scan due and no drag refresh: the timers start at 0 and stay below due.
    w.hangar.crew.Link()->scanTimer = 0;
    w.hangar.rotDragTimer = 0;
    f.scanTimer = 0;
    f.dragTimer = 0;
    KELDRON_FORGET_SO_FAR();
    QuietHangarSteps(w, kQuietSteps);
    KELDRON_END_PHASE("hangar-quiet");
    QuietFloorSteps(f, kQuietSteps);
    KELDRON_END_PHASE("floor-quiet");
    printf("calls hangar-quiet %ld\ncalls floor-quiet %ld\n", kQuietSteps, kQuietSteps);
    sim::Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "--phases") == 0) return RunPhases(atoi(argv[2]));
    RegisterBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sim::Stop();
    return 0;
}
