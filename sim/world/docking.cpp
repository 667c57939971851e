// Docking ports: declared by the vessels' modules, reported on both sides, and kept in
// scenarios as one standard line per docked port: "DOCKINFO PORT:OTHERPORT,OTHER" (OTHER: the
// rest of the line). The face puts them together and apart (face/docking.cpp).
#include <cstdlib>

#include "sim/world/docking.h"

#include <memory>

#include "host/handle32.h"
#include "host/text.h"
#include "host/vessel.h"
#include "sim/formats/text_lines.h"
#include "sim/world/fail.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// Keeps each docking as a pair of links, one in each vessel's port, holding the other vessel's
// token and port number. Since a token is looked up afresh on every use, a port whose mate is gone
// counts as free without any cleanup. On loading, DOCKINFO lines are first only stored with their
// vessel, then linked once the vessels exist, because a line may name a vessel that comes later.
// Saving turns the links back into lines.
constexpr size_t kDockLineCapacity = 512;

// Reads "N:" or "N," from text, leaving `at` after the separator.
bool ReadPortNumber(const char*& at, char separator, UINT* port) {
    char* end = nullptr;
    long value = strtol(at, &end, 10);
    // No digits, a wrong separator or a number outside 0 to 65535 fails before `at` and `port` are
    // touched; a number too long for strtol comes back as its limit and fails here too.
    if (end == at || *end != separator || value < 0 || value > 0xFFFF) return false;
    *port = static_cast<UINT>(value);
    at = end + 1;
    return true;
}

bool LinkEntry(VesselRecord* record, const DockInfoEntry& entry, std::string* error) {
    VesselRecord* mate = FindRecordByName(entry.mate.c_str());
    const std::string where = "vessel '" + record->name + "': DOCKINFO " +
                              std::to_string(entry.port) + ":" + std::to_string(entry.matePort) +
                              "," + entry.mate + ": ";
    if (!mate || mate == record) return Fail(error, where + "no other vessel of that name");
    DockPort* own = PortOf(record, entry.port);
    DockPort* theirs = PortOf(mate, entry.matePort);
    if (!own || !theirs) return Fail(error, where + "no such docking port");
    // A docking is normally written by both vessels: once "0:1,B" of A is linked, "1:0,A" of B
    // finds its own port already pointing back and succeeds instead of being refused as taken.
    if (own->mate == mate->token && own->matePort == entry.matePort) return true;  // both said
    if (!PortFree(*own) || !PortFree(*theirs))
        return Fail(error, where + "the port is docked to another vessel");
    LinkPorts(record, entry.port, mate, entry.matePort);
    return true;
}

}  // namespace

DockPort* PortOf(VesselRecord* record, UINT port) {
    // Taking a null record lets callers pass the result of a lookup straight in.
    if (!record || port >= record->docks.size()) return nullptr;
    return record->docks[port].get();
}

VesselRecord* MateOf(const DockPort& port) {
    return port.mate ? RecordOf(HandleFromU32(port.mate)) : nullptr;
}

bool PortFree(const DockPort& port) {
    return MateOf(port) == nullptr;
}

// Checks nothing and overwrites what the ports held: both port numbers must exist, and the caller
// makes sure that both ports are free.
void LinkPorts(VesselRecord* a, UINT portA, VesselRecord* b, UINT portB) {
    a->docks[portA]->mate = b->token;
    a->docks[portA]->matePort = portB;
    b->docks[portB]->mate = a->token;
    b->docks[portB]->matePort = portA;
}

std::string PortName(const VesselRecord& record, UINT port) {
    return "port " + std::to_string(port) + " of '" + record.name + "'";
}

bool ReadDockInfoLine(VesselRecord* record, const std::string& value) {
    DockInfoEntry entry;
    const char* at = value.c_str();
    // For "0:1,B" the first call reads 0 and moves past the colon, the second reads 1 and moves
    // past the comma, which leaves "B" as the name.
    if (!ReadPortNumber(at, ':', &entry.port) || !ReadPortNumber(at, ',', &entry.matePort))
        return false;
    entry.mate = Trim(at);
    if (entry.mate.empty()) return false;
    record->dockInfo.push_back(entry);
    return true;
}

void WriteDockInfoLines(const VesselRecord& record, std::vector<std::string>* out) {
    char line[kDockLineCapacity];
    for (size_t i = 0; i < record.docks.size(); ++i) {
        const VesselRecord* mate = MateOf(*record.docks[i]);
        if (!mate) continue;
        FormatText(line, sizeof line, "DOCKINFO %zu:%u,%s", i, record.docks[i]->matePort,
                   mate->name.c_str());
        out->push_back(line);
    }
}

bool LinkScenarioDocks(const std::vector<uint32_t>& loaded, std::string* error) {
    bool linked = true;
    for (uint32_t token : loaded) {
        VesselRecord* record = RecordOf(HandleFromU32(token));
        if (!record) continue;
        // After the first failure no further entry is tried, so the error keeps the first message,
        // but links already made stay and every loaded vessel's entries are still dropped.
        for (const DockInfoEntry& entry : record->dockInfo)
            if (linked && !LinkEntry(record, entry, error)) linked = false;
        record->dockInfo.clear();
    }
    return linked;
}

}  // namespace sim

DOCKHANDLE VESSEL::CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record) return nullptr;
    auto port = std::make_unique<sim::DockPort>();
    port->pos = pos;
    port->dir = dir;
    port->rot = rot;
    // The handle is the address of the port itself, which the vector owns through a pointer, so it
    // stays valid when later ports make the vector grow.
    DOCKHANDLE handle = port.get();
    record->docks.push_back(std::move(port));
    return handle;
}

UINT VESSEL::DockCount() const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    return record ? static_cast<UINT>(record->docks.size()) : 0;
}

DOCKHANDLE VESSEL::GetDockHandle(UINT n) const {
    return sim::PortOf(sim::RecordOf(hVessel_), n);
}

// Only this vessel's own ports answer; a handle of another vessel's port gives none.
OBJHANDLE VESSEL::GetDockStatus(DOCKHANDLE dock) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record || !dock) return nullptr;
    // The handle is only compared with addresses, not followed, until it proves to be one of this
    // vessel's ports.
    for (const auto& port : record->docks)
        if (port.get() == dock) {
            sim::VesselRecord* mate = sim::MateOf(*port);
            return mate ? sim::HandleOf(*mate) : nullptr;
        }
    return nullptr;
}
