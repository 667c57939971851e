// A walker made at the EVA position carries no crew-data point until it has moved a few
// metres: this takes it out of the airlock for one host step and puts it at `inside`.
#pragma once

#include <gtest/gtest.h>

#include "sim/face/sim.h"

inline void StepOutAndBackTo(OBJHANDLE walker, OBJHANDLE reference, const VECTOR3& inside) {
    ASSERT_TRUE(sim::PlaceVessel(walker, reference, _V(inside.x, inside.y, inside.z + 10)));
    sim::Step(0.02);
    ASSERT_TRUE(sim::PlaceVessel(walker, reference, inside));
}
