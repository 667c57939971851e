// The definition a vessel's class set-up gives it, and the calls it has made since.
#pragma once

#include "host/host_types.h"

namespace sim {

constexpr DWORD kDefaultADCtrlMode = 7;  // elevator, rudder and ailerons on

struct VesselDefinition {
    double size = 0.0;
    double cw[4] = {0.0, 0.0, 0.0, 0.0};  // z positive, z negative, x, y
    double wingAspect = 0.0;
    double wingEffectiveness = 0.0;
    VECTOR3 crossSections{0, 0, 0};
    VECTOR3 pmi{0, 0, 0};
    double trimScale = 0.0;
    VECTOR3 cameraOffset{0, 0, 0};
    VECTOR3 touchdown[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    bool transponder = false;
    DWORD adCtrlMode = kDefaultADCtrlMode;
    VECTOR3 rotDrag{0, 0, 0};
};

// Calls a vessel made since it was created.
struct CallCounts {
    long setAnimation = 0;  // VESSEL::SetAnimation, whatever its arguments
    long setRotDrag = 0;    // VESSEL::SetRotDrag
};

}  // namespace sim
