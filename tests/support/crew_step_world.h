// A world for measuring the hangar's per-step driver: a hangar set up on a vessel without
// module (its class set-up, doors and crew run in this process), its airlock open, four crew
// vessels standing within reach of the airlock box but outside it, and plain vessels up to the
// asked number. Shared by the step benchmark and the test that counts the step's allocations.
#pragma once

#include <string>

#include "hangar/hangar_state.h"
#include "host/host_types.h"
#include "tests/support/test_tree.h"

class VESSEL;

constexpr double kMeasuredStep = 0.02;  // s, the command line's default step
constexpr int kWalkersOutside = 4;

struct CrewStepWorld {
    OBJHANDLE base = nullptr;
    VESSEL* vessel = nullptr;
    HangarState hangar{};
};

// Starts the host on `tree` with `vessels` vessels in all (at least 1 + kWalkersOutside): the
// hangar first, then the walkers, then plain vessels. After one host step the walkers carry
// their crew-data points and the host's step length is kMeasuredStep. False with a message.
bool StartCrewStepWorld(TestTree& tree, int vessels, CrewStepWorld* world, std::string* error);
