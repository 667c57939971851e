// The physical definition a vessel gives itself in its class set-up (metres, kilograms,
// vessel frame).
#pragma once

#include "host/host_types.h"

class VESSEL;

struct DragCoefficients {
    double zPositive, zNegative, x, y;
};

struct VesselPhysics {
    double size;  // mean radius
    double emptyMass;
    DragCoefficients cw;
    double wingAspect;
    double wingEffectiveness;
    VECTOR3 crossSections;     // m^2 along x, y, z
    VECTOR3 principalMoments;  // per unit mass
    double trimScale;
    VECTOR3 cameraOffset;
    VECTOR3 touchdown[3];
};

// Sets all of it, in this order, and turns the transponder on.
void ApplyPhysics(const VESSEL& vessel, const VesselPhysics& p);
