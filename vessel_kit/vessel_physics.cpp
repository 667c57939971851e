/*
 * Passes one constant table to the host's setters with no checks or conversion, so the values must
 * already be in the host's units and in the vessel frame.
 */
#include "vessel_kit/vessel_physics.h"

#include "host/vessel.h"

void ApplyPhysics(const VESSEL& vessel, const VesselPhysics& p) {
    vessel.SetSize(p.size);
    vessel.SetEmptyMass(p.emptyMass);
    vessel.SetCW(p.cw.zPositive, p.cw.zNegative, p.cw.x, p.cw.y);
    vessel.SetWingAspect(p.wingAspect);
    vessel.SetWingEffectiveness(p.wingEffectiveness);
    vessel.SetCrossSections(p.crossSections);
    vessel.SetPMI(p.principalMoments);
    vessel.SetTrimScale(p.trimScale);
    vessel.SetCameraOffset(p.cameraOffset);
    vessel.SetTouchdownPoints(p.touchdown[0], p.touchdown[1], p.touchdown[2]);
    vessel.EnableTransponder(true);
}
