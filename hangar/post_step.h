// What the hangar does after every simulation step.
#pragma once

class VESSEL;
struct HangarState;

void HangarPostStep(VESSEL& vessel, HangarState& h, double dt);
