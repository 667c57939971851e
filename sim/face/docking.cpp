// The script's dock and undock: two vessels' ports put together, the second vessel moved (without
// turning) so that the ports meet, and taken apart again.
#include <string>

#include "sim/face/motion.h"
#include "sim/formats/geometry.h"
#include "sim/world/docking.h"
#include "sim/world/fail.h"
#include "sim/world/vessel_record.h"
#include "sim/world/vessel_state.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// A port that exists and is free, or none with a message.
DockPort* FreePort(VesselRecord* record, UINT port, std::string* error) {
    DockPort* found = PortOf(record, port);
    if (!found) {
        Fail(error, "'" + record->name + "' has no docking port " + std::to_string(port) +
                        " (it has " + std::to_string(record->docks.size()) + ")");
        return nullptr;
    }
    if (!PortFree(*found)) {
        Fail(error, PortName(*record, port) + " is docked to '" + MateOf(*found)->name + "'");
        return nullptr;
    }
    return found;
}

}  // namespace

bool Dock(OBJHANDLE vessel, UINT port, OBJHANDLE other, UINT otherPort, std::string* error) {
    VesselRecord* a = RecordOf(vessel);
    VesselRecord* b = RecordOf(other);
    if (!a || !b) return Fail(error, "no such vessel");
    if (a == b) return Fail(error, "a vessel cannot dock to itself");
    DockPort* portA = FreePort(a, port, error);
    DockPort* portB = portA ? FreePort(b, otherPort, error) : nullptr;
    if (!portB) return false;
    // Bring b's port onto a's: move b by the difference of the two ports' global positions.
    VECTOR3 meetAt = Add(Mul(Rotation(*a), portA->pos), a->pos);
    VECTOR3 theirs = Add(Mul(Rotation(*b), portB->pos), b->pos);
    MovePosition(b, Add(b->pos, Sub(meetAt, theirs)));
    LinkPorts(a, port, b, otherPort);
    return true;
}

bool Undock(OBJHANDLE vessel, UINT port, std::string* error) {
    VesselRecord* record = RecordOf(vessel);
    if (!record) return Fail(error, "no such vessel");
    DockPort* own = PortOf(record, port);
    if (!own)
        return Fail(error, "'" + record->name + "' has no docking port " + std::to_string(port));
    VesselRecord* mate = MateOf(*own);
    if (!mate) return Fail(error, "nothing is docked at " + PortName(*record, port));
    if (DockPort* theirs = PortOf(mate, own->matePort)) theirs->mate = 0;
    own->mate = 0;
    return true;
}

}  // namespace sim
