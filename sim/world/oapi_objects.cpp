// The oapi object functions: vessels and the body by handle and by name.
#include "host/handle32.h"
#include "host/text.h"
#include "sim/world/events.h"
#include "sim/world/vessel_lifecycle.h"
#include "sim/world/vessel_record.h"
#include "sim/world/vessel_state.h"
#include "sim/world/world.h"

using sim::Fault;
using sim::RecordOf;
using sim::Refused;
using sim::TheWorld;
using sim::VesselRecord;

// A module's request that the host cannot carry out is a warning: the module sees only none.
OBJHANDLE oapiCreateVessel(const char* name, const char* classname, const VESSELSTATUS& status) {
    if (Refused(Fault::RefuseVesselCreation, name, classname)) return nullptr;
    std::string error;
    OBJHANDLE vessel = sim::CreateVesselAt(name, classname, status, &error);
    if (!vessel) sim::Warn("vessel '" + std::string(name ? name : "") + "' not created: " + error);
    return vessel;
}

bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget) {
    return sim::DeleteVesselRecord(hVessel, hAlternativeCameraTarget);
}

OBJHANDLE oapiGetObjectByName(const char* name) {
    if (EqualsIgnoreCase(name, sim::kBodyName)) return sim::BodyHandle();
    VesselRecord* record = sim::FindRecordByName(name);
    return record ? sim::HandleOf(*record) : nullptr;
}

void oapiGetObjectName(OBJHANDLE hObj, char* name, int n) {
    if (!name || n <= 0) return;
    const char* objectName = "";
    if (VesselRecord* record = RecordOf(hObj))
        objectName = record->name.c_str();
    else if (hObj && hObj == sim::BodyHandle())
        objectName = sim::kBodyName;
    CopyText(name, static_cast<size_t>(n), objectName);
}

DWORD oapiGetVesselCount() {
    return static_cast<DWORD>(TheWorld().vessels.size());
}

namespace {

VESSEL* InterfaceUnlessRefused(const VesselRecord* record) {
    if (!record || Refused(Fault::NoVesselInterface, record->name.c_str())) return nullptr;
    return record->iface;
}

}  // namespace

// These two run for every vessel an arrival scan looks at: a bounds test and a load or two.
OBJHANDLE oapiGetVesselByIndex(int index) {
    const sim::World& world = TheWorld();
    if (static_cast<uint32_t>(index) >= world.vesselCount) return nullptr;  // a negative one too
    return HandleFromU32(world.tokenList[index]);
}

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) {
    const uint32_t slot = sim::SlotOf(HandleToU32(hVessel));
    const sim::World& world = TheWorld();
    if (slot >= world.tokenLimit) return nullptr;
    if (world.hooks.refuses) return InterfaceUnlessRefused(RecordOf(hVessel));
    return world.tokenTable[slot].iface;  // none for a vessel that is gone
}

void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos) {
    if (!pos) return;
    VesselRecord* record = RecordOf(hObj);
    *pos = record ? record->pos : VECTOR3{0, 0, 0};
}

OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel) {
    const uint32_t previous = TheWorld().focus;
    if (!sim::SetFocusToken(HandleToU32(hVessel))) return nullptr;
    return previous ? HandleFromU32(previous) : nullptr;
}

double oapiGetEmptyMass(OBJHANDLE hVessel) {
    VesselRecord* record = RecordOf(hVessel);
    return record ? record->emptyMass : 0.0;
}

void oapiSetEmptyMass(OBJHANDLE hVessel, double mass) {
    if (VesselRecord* record = RecordOf(hVessel)) {
        record->emptyMass = mass;
        NoteChange(record, sim::kEmptyMassSet);
    }
}
