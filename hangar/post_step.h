// What the hangar does after every simulation step.
#pragma once

class VESSEL;
struct HangarState;

// Below this altitude (m) the hangar refreshes its rotational drag once per second.
constexpr double kDragAltitude = 11;
// At or below this altitude (m) the drag holds the hangar; above it (up to kDragAltitude) the
// drag is off.
constexpr double kDragHoldAltitude = 5;
constexpr double kHoldingDrag = 240;
constexpr double kDragRefreshSeconds = 1;  // s of simulation time

// Arrivals, action areas (with the airlock interlock), the add-crew dialog, door motion, the
// crew plug-in notice and the low-altitude rotational drag, in this order.
void HangarPostStep(VESSEL& vessel, HangarState& h, double dt);
