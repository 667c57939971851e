// The module boundary: the exports the host calls.
#include <new>

#include "transport/transport_vessel.h"
#include "vessel_kit/module_export.h"

KELDRON_EXPORT VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) {
    return new (std::nothrow) KELDRONTRANSPORT(hVessel, flightModel);
}

KELDRON_EXPORT void ovcExit(VESSEL* vessel) {
    delete static_cast<KELDRONTRANSPORT*>(vessel);
}
