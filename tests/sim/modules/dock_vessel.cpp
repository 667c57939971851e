// A vessel module for the host's docking tests: two docking ports declared at class set-up,
// port 0 at the nose (0, 0, 5) facing forward, port 1 on the right side (2, 0, 0) facing right.
// Every other callback keeps the host's default behaviour, so DOCKINFO lines go to the host.
#include "host/vessel.h"

#define DOCK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class DockVessel : public VESSEL2 {
  public:
    DockVessel(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
        CreateDock(_V(2, 0, 0), _V(1, 0, 0), _V(0, 1, 0));
    }
};

}  // namespace

DOCK_EXPORT VESSEL* ovcInit(OBJHANDLE vessel, int flightmodel) {
    return new DockVessel(vessel, flightmodel);
}

DOCK_EXPORT void ovcExit(VESSEL* vessel) {
    delete vessel;
}
