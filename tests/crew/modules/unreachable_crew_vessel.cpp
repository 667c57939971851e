// A crew vessel class for one test: once created, the host gives no vessel interface any more
// (the fault switched on from its post-creation callback), so its creator cannot reach it.
#include "host/vessel.h"
#include "sim/face/probe.h"

#define UNREACHABLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class UnreachableCrewVessel : public VESSEL2 {
  public:
    UnreachableCrewVessel(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) {}
    void clbkPostCreation() override { sim::SetFault(sim::Fault::NoVesselInterface, true); }
};

}  // namespace

UNREACHABLE_EXPORT VESSEL* ovcInit(OBJHANDLE vessel, int flightmodel) {
    return new UnreachableCrewVessel(vessel, flightmodel);
}

UNREACHABLE_EXPORT void ovcExit(VESSEL* vessel) {
    delete vessel;
}
