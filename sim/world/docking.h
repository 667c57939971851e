// Docking ports as the host keeps them: ports, their mates, and the DOCKINFO lines that carry
// them through a scenario.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host_types.h"
#include "sim/world/vessel_record.h"

namespace sim {

// None when the vessel has no such port.
DockPort* PortOf(VesselRecord* record, UINT port);
// The vessel docked at a port; none when the port is free or its mate is gone.
VesselRecord* MateOf(const DockPort& port);
bool PortFree(const DockPort& port);
// Docks port portA of a to port portB of b, both sides.
void LinkPorts(VesselRecord* a, UINT portA, VesselRecord* b, UINT portB);
std::string PortName(const VesselRecord& record, UINT port);  // "port N of 'NAME'"

// A DOCKINFO line's value ("PORT:OTHERPORT,OTHER"): kept for LinkScenarioDocks. False when it
// is not one.
bool ReadDockInfoLine(VesselRecord* record, const std::string& value);
// One DOCKINFO line per docked port, in port order.
void WriteDockInfoLines(const VesselRecord& record, std::vector<std::string>* out);
// Links the DOCKINFO entries of the vessels just loaded. False with a message naming the vessel
// when an entry names no vessel or port, or a port already taken by another.
bool LinkScenarioDocks(const std::vector<uint32_t>& loaded, std::string* error);

}  // namespace sim
