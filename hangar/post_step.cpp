#include "hangar/post_step.h"

#include "hangar/doors.h"
#include "hangar/hangar_state.h"

void HangarPostStep(VESSEL& vessel, HangarState& h, double dt) {
    AdvanceDoors(vessel, h, dt);
}
