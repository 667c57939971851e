// Vessels made and ended: creation from a class (with its creation callbacks), deletion at the
// end of the step, and the end of every vessel when the run stops.
#pragma once

#include <string>
#include <vector>

#include "host/host_types.h"
#include "host/vessel.h"
#include "sim/world/vessel_record.h"

namespace sim {

struct CreationRequest {
    const char* name;
    const char* className;
    const VESSELSTATUS* status;                     // none: default state (scenario vessels)
    const std::vector<std::string>* scenarioLines;  // none: not from a scenario
    // Where scenarioLines stand, for messages: the file and each line's number (or none).
    const char* scenarioFile;
    const std::vector<int>* scenarioLineNumbers;
};
VesselRecord* CreateVesselRecord(const CreationRequest& request, std::string* error);
// Creates a vessel as oapiCreateVessel does, in a callback scope of its own (the deletions its
// creation asked for take effect before it returns); on failure, none and a message.
OBJHANDLE CreateVesselAt(const char* name, const char* className, const VESSELSTATUS& status,
                         std::string* error);

// From now on the vessel's step calls its callbacks (a vessel of a module), or nothing.
void SetStepper(const VesselRecord* record, VESSEL2* callbacks);
bool DeleteVesselRecord(OBJHANDLE vessel, OBJHANDLE alternative);
// The deletions requested so far take effect.
void FlushDeletions();
void EndAllVessels();  // ovcExit for every vessel, no events

}  // namespace sim
