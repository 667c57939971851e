// Crew in motion, as the command line and the tests drive it: docking ports put together and
// apart, crew vessels walking on the ground, and a walking crew member working an action area.
#pragma once

#include <string>

#include "host/host_types.h"
#include "sim/world/walkers.h"

namespace sim {

// Docks port `otherPort` of `other` to port `port` of `vessel`: `other` is moved (without
// turning) so that the two ports meet, and each side then reports the other with
// GetDockStatus. False with a message when a vessel or port is unknown, a port is taken, or
// the two are the same vessel.
bool Dock(OBJHANDLE vessel, UINT port, OBJHANDLE other, UINT otherPort, std::string* error);
// Frees port `port` of `vessel` and its mate's port. False with a message when nothing is
// docked there.
bool Undock(OBJHANDLE vessel, UINT port, std::string* error);

// Starts a crew vessel (class name beginning "UMmu") walking to `target`, a point in the
// reference vessel's frame, at kWalkSpeed (walkers.h). From now on it stands on the ground
// (landed).
// The host moves it in the steps that follow, the target following the reference; a new walk
// replaces the old one. False with a message when it cannot walk.
bool Walk(OBJHANDLE walker, OBJHANDLE reference, const VECTOR3& target, std::string* error);
bool Walking(OBJHANDLE walker);  // true until it has reached its target

// The crew member works the action area it stands in: the crew plug-in picks the area (of any
// vessel, the nearest centre within its radius, in the owner's frame), writes the trigger for
// the owner, and the host emits "ACTION owner id". False with a message when the crew plug-in
// is not loaded, the vessel is not one of its crew vessels, or it stands in no area.
bool WorkActionArea(OBJHANDLE walker, std::string* error);

}  // namespace sim
