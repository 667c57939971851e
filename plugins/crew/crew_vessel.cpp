#include "crew_vessel.h"

#include <cstdio>

#include "host/handle32.h"
#include "host/host_files.h"
#include "host/oapi.h"
#include "host/text.h"
#include "plugin_export.h"
#include "plugin_log.h"

namespace {

const char* NameOrEmpty(const char* name) {
    return name ? name : "";
}

void LogVesselCall(const char* call, OBJHANDLE vessel) {
    LogLine("%s %u", call, static_cast<unsigned>(HandleToU32(vessel)));
}

}  // namespace

CrewVessel::CrewVessel(OBJHANDLE vessel, int flightModel) : VESSEL2(vessel, flightModel) {}

// The file holds one record laid out exactly as EvaHandoffRecord (little-endian).
void CrewVessel::ReadIdentity() {
    fromHandoffFile = false;
    if (FILE* file = HostOpenFile(CREW_HANDOFF_FILE, "rb")) {
        EvaHandoffRecord record;
        fromHandoffFile = fread(&record, 1, sizeof record, file) == sizeof record;
        fclose(file);
        if (fromHandoffFile) identity = record;
    }
    if (!fromHandoffFile) {
        identity = EvaHandoffRecord{};
        CopyText(identity.name, sizeof identity.name, GetName());
        CopyText(identity.mesh, sizeof identity.mesh, kFallbackMesh);
        identity.age = kFallbackAge;
        identity.pulse = kFallbackPulse;
        identity.weight = kFallbackWeight;
    }
    identity.name[sizeof identity.name - 1] = '\0';
    identity.mesh[sizeof identity.mesh - 1] = '\0';
}

void CrewVessel::LogIdentity() const {
    LogLine(
        "clbkSetClassCaps %u \"%s\" record \"%s\" mesh \"%s\" age %d pulse %d weight %d "
        "ejected %d%s",
        static_cast<unsigned>(HandleToU32(GetHandle())), NameOrEmpty(GetName()), identity.name,
        identity.mesh, static_cast<int>(identity.age), static_cast<int>(identity.pulse),
        static_cast<int>(identity.weight), static_cast<int>(identity.ejected),
        fromHandoffFile ? "" : " (no hand-off record)");
}

void CrewVessel::clbkSetClassCaps(FILEHANDLE cfg) {
    ReadIdentity();
    LogIdentity();
    SetSize(kCrewVesselSize);
    SetEmptyMass(identity.weight);
    if (MESHHANDLE mesh = oapiLoadMeshGlobal(identity.mesh)) AddMesh(mesh);
    const VECTOR3 none = _V(0, 0, 0);
    CreateAttachment(true, none, none, none, kCrewCarryPointId, false);
    const VECTOR3 vitals = _V(identity.age, identity.pulse, identity.weight);
    CreateAttachment(true, vitals, none, none, kCrewDataPointId, false);
}

void CrewVessel::clbkPostCreation() {
    LogVesselCall("clbkPostCreation", GetHandle());
}

CREW_PLUGIN_EXPORT VESSEL* ovcInit(OBJHANDLE vessel, int flightModel) {
    LogVesselCall("ovcInit", vessel);
    return new CrewVessel(vessel, flightModel);
}

CREW_PLUGIN_EXPORT void ovcExit(VESSEL* vessel) {
    LogVesselCall("ovcExit", vessel ? vessel->GetHandle() : nullptr);
    delete vessel;
}
