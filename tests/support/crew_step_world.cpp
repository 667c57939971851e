/*
 * Builds a running host world step by step: it lays out the tree, starts the host, creates the
 * hangar's vessel, then the walkers, then plain vessels as filler, and ends with one step. Each
 * stage gives up at its first failure and the caller gets false. The hangar's state lives in the
 * caller's CrewStepWorld, and the hangar's own set-up functions are called on it directly, since
 * the class config written here names no module.
 */
#include "tests/support/crew_step_world.h"

#include "hangar/class_caps.h"
#include "hangar/doors.h"
#include "host/vessel.h"
#include "sim/face/sim.h"
#include "tests/support/crew_install.h"

namespace {

constexpr char kPlainClass[] = "PlainBase";
constexpr double kGroundRadius = 6371010.0;  // m from the planet's centre: altitude 0

// The result is false in every case, so that a check can set its message and fail in one
// expression, as in `ok || Fail(error, ...)`. A null `error` is accepted.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool LayOutTree(TestTree& tree) {
    return InstallCrewFiles(tree, CrewInstall()) &&
           tree.ClassConfig("UMmu", "UMmu", "ClassName = UMmu\n") &&
           tree.ClassConfig(kPlainClass, "", "ClassName = PlainBase\n") &&
           tree.CopyFromBuilt("Meshes/KELDRONBASE6.msh") &&
           tree.CopyFromBuilt("Meshes/UMmu/ummu.msh");
}

OBJHANDLE Create(const std::string& name, const char* className, const VECTOR3& rpos,
                 std::string* error) {
    VESSELSTATUS status{};
    status.rpos = rpos;
    return sim::CreateVessel(name.c_str(), className, status, error);
}

// The hangar's construction and class set-up, as the module runs them.
bool SetUpHangar(CrewStepWorld* world, std::string* error) {
    world->base = Create("Base", kPlainClass, _V(kGroundRadius, 0, 0), error);
    if (!world->base) return false;
    world->vessel = sim::Interface(world->base);
    InitDoors(world->hangar);
    DefineDoorAnimations(*world->vessel, world->hangar);
    SetHangarClassCaps(*world->vessel, world->hangar);
    // Readiness is asked only after the doors and the class set-up have worked on the same
    // HangarState.
    return world->hangar.crew.Ready() || Fail(error, "the hangar's crew is not ready");
}

// Walkers made near the airlock, then moved 5 m further, so that they carry "U-Mm" after the
// next host step: inside the hangar, outside the airlock box and within its reach, where every
// scan looks at them.
bool AddWalkers(const CrewStepWorld& world, std::string* error) {
    for (int i = 0; i < kWalkersOutside; ++i) {
        const std::string name = "UMmu_Walker" + std::to_string(i);
        VESSELSTATUS status{};
        // Walker 0 is made at z = -155 and moved to -160, walker 3 at -164 and moved to -169; the
        // 3 m spacing keeps them apart.
        if (!sim::StatusAt(world.base, _V(-98, 0, -155.0 - 3 * i), &status))
            return Fail(error, "no status at the airlock");
        OBJHANDLE walker = sim::CreateVessel(name.c_str(), "UMmu", status, error);
        if (!walker || !sim::PlaceVessel(walker, world.base, _V(-98, 0, -160.0 - 3 * i)))
            return false;
    }
    return true;
}

bool AddPlainVessels(int count, std::string* error) {
    for (int i = 0; i < count; ++i) {
        // A row 1 m apart, away from the hangar: i = 2 stands at x = 6372012, 1000 m further out
        // than the base and 500 m aside.
        const VECTOR3 at = _V(kGroundRadius + 1000.0 + i, 500.0, 0);
        if (!Create("Other" + std::to_string(i), kPlainClass, at, error)) return false;
    }
    return true;
}

}  // namespace

bool StartCrewStepWorld(TestTree& tree, int vessels, CrewStepWorld* world, std::string* error) {
    // With the smallest count, 5, the hangar and four walkers fill the world and AddPlainVessels
    // gets 0; a smaller one would make its count negative.
    if (vessels < 1 + kWalkersOutside) return Fail(error, "too few vessels");
    if (!LayOutTree(tree)) return Fail(error, "cannot lay out the tree");
    sim::Options options;
    options.root = tree.Root();
    if (!sim::Start(options, error)) return false;
    if (!SetUpHangar(world, error) || !AddWalkers(*world, error) ||
        !AddPlainVessels(vessels - 1 - kWalkersOutside, error))
        return false;
    sim::Step(kMeasuredStep);
    // Counted after the step, so a vessel that was added or lost during it also fails the set-up.
    return static_cast<int>(sim::Vessels().size()) == vessels ||
           Fail(error, "the world holds another number of vessels");
}
