/*
 * Builds a crew vessel's identity, carries it through scenario save and load, and decides when the
 * vessel shows its crew data as an attachment point. clbkSetClassCaps picks the record file by the
 * vessel's name and fills the identity. If a scenario is loaded, clbkLoadStateEx starts again from
 * fallback values and applies the saved lines. clbkPostCreation then turns the result into mass
 * and mesh and notes the starting position, from which clbkPostStep measures how far the walker
 * has gone. PublishDataPoint is reached from either of these last two.
 */
#include "crew_vessel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/handle32.h"
#include "host/host_files.h"
#include "host/oapi.h"
#include "host/text.h"
#include "plugin_export.h"
#include "plugin_log.h"

namespace {

// The walker's own scenario lines.
constexpr char kNameKey[] = "UMMU_NAME";            // record name, the rest of the line
constexpr char kMeshKey[] = "UMMU_MESH";            // mesh name, the rest of the line
constexpr char kVitalsKey[] = "UMMU_VITALS";        // age pulse weight resource ejected
constexpr char kDataPointKey[] = "UMMU_DATAPOINT";  // 1 while it carries "U-Mm"
// Holds the vitals line at its longest: five ints of up to 11 characters, four blanks and the
// terminator make 60.
constexpr size_t kValueCapacity = 64;

const char* NameOrEmpty(const char* name) {
    return name ? name : "";
}

void LogVesselCall(const char* call, OBJHANDLE vessel) {
    LogLine("%s %u", call, static_cast<unsigned>(HandleToU32(vessel)));
}

// The value after `key` and its blanks when the line begins with the key as a whole word.
const char* ValueOf(const char* line, const char* key) {
    const size_t length = strlen(key);
    if (!StartsWithIgnoreCase(line, key)) return nullptr;
    const char* at = line + length;
    // Rejects a longer word that merely starts with the key, such as UMMU_NAMES. A key with
    // nothing after it passes and yields an empty value, not null.
    if (*at != '\0' && *at != ' ' && *at != '\t') return nullptr;
    while (*at == ' ' || *at == '\t') ++at;
    return at;
}

// The value cut to the field's capacity, without the blanks a cut may leave at its end: a save
// writes the field as the rest of its line, and a load trims a line's trailing blanks, so the
// field reads back as it was.
void CopyValue(char* field, size_t capacity, const char* value) {
    size_t length = CopyText(field, capacity, value);
    // With a capacity of 6, "Crew One" is cut to "Crew " and then trimmed to "Crew".
    while (length > 0 && (field[length - 1] == ' ' || field[length - 1] == '\t'))
        field[--length] = '\0';
}

VECTOR3 GlobalPosition(OBJHANDLE vessel) {
    VECTOR3 pos{0, 0, 0};
    oapiGetGlobalPos(vessel, &pos);
    return pos;
}

double Distance(const VECTOR3& a, const VECTOR3& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

CrewVessel::CrewVessel(OBJHANDLE vessel, int flightModel) : VESSEL2(vessel, flightModel) {}

bool CrewVessel::IsTransfer() const {
    // The size less one leaves out the prefix's terminator, so any name that begins with the
    // prefix matches, in the same letter case.
    return strncmp(NameOrEmpty(GetName()), kTransferVesselPrefix,
                   sizeof kTransferVesselPrefix - 1) == 0;
}

bool CrewVessel::CarriesDataPoint() const {
    for (DWORD i = 0; i < AttachmentCount(true); ++i) {
        const char* id = GetAttachmentId(GetAttachmentHandle(true, i));
        if (id && strcmp(id, kCrewDataPointId) == 0) return true;
    }
    return false;
}

// The file holds one record laid out exactly as EvaHandoffRecord (little-endian). A transfer
// vessel reads the transfer file, which the receiving crew module consumes later.
void CrewVessel::ReadIdentity() {
    fromHandoffFile = false;
    const char* path = transfer_ ? CREW_TRANSFER_FILE : CREW_HANDOFF_FILE;
    if (FILE* file = HostOpenFile(path, "rb")) {
        EvaHandoffRecord record;
        // Read into a local record first, so a short file leaves no half-filled identity behind
        // and the fallback applies instead.
        fromHandoffFile = fread(&record, 1, sizeof record, file) == sizeof record;
        fclose(file);
        if (fromHandoffFile) identity = record;
    }
    if (!fromHandoffFile) UseFallbackIdentity();
    // The bytes come straight from a file and may fill the arrays, so both texts are terminated
    // before anything reads them as strings.
    identity.name[sizeof identity.name - 1] = '\0';
    identity.mesh[sizeof identity.mesh - 1] = '\0';
    if (identity.mesh[0] == '\0') CopyText(identity.mesh, sizeof identity.mesh, kFallbackMesh);
}

void CrewVessel::UseFallbackIdentity() {
    // Clearing the whole record also zeroes resource and ejected, which get no fallback of their
    // own.
    identity = EvaHandoffRecord{};
    CopyText(identity.name, sizeof identity.name, GetName());
    CopyText(identity.mesh, sizeof identity.mesh, kFallbackMesh);
    identity.age = kFallbackAge;
    identity.pulse = kFallbackPulse;
    identity.weight = kFallbackWeight;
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

void CrewVessel::PublishDataPoint() {
    // Set even when the point already exists, so clbkPostStep stops measuring and no second data
    // point is added.
    published_ = true;
    if (CarriesDataPoint()) return;
    const VECTOR3 none = _V(0, 0, 0);
    // The attachment's position vector serves as the data carrier here: x is age, y pulse and z
    // weight.
    const VECTOR3 vitals = _V(identity.age, identity.pulse, identity.weight);
    CreateAttachment(true, vitals, none, none, kCrewDataPointId, false);
    LogLine("publish %u %s", static_cast<unsigned>(HandleToU32(GetHandle())), kCrewDataPointId);
}

void CrewVessel::clbkSetClassCaps(FILEHANDLE cfg) {
    // Must come before ReadIdentity, which chooses the file by this flag.
    transfer_ = IsTransfer();
    ReadIdentity();
    LogIdentity();
    SetSize(kCrewVesselSize);
    const VECTOR3 none = _V(0, 0, 0);
    // Created here, ahead of any data point, so that the data point comes after it in the list.
    CreateAttachment(true, none, none, none, kCrewCarryPointId, false);
}

bool CrewVessel::ReadVitals(const char* value) {
    int age, pulse, weight, resource, ejected;
    // All five numbers must parse before any is stored. Otherwise the identity stays as it was,
    // and the line goes on to ParseScenarioLineEx through ReadOwnLine's false result.
    if (sscanf(value, "%d %d %d %d %d", &age, &pulse, &weight, &resource, &ejected) != 5)
        return false;
    identity.age = age;
    identity.pulse = pulse;
    identity.weight = weight;
    identity.resource = resource;
    identity.ejected = ejected;
    return true;
}

bool CrewVessel::ReadOwnLine(const char* line) {
    const char* value = nullptr;
    if ((value = ValueOf(line, kNameKey))) {
        CopyValue(identity.name, sizeof identity.name, value);
        return true;
    }
    if ((value = ValueOf(line, kMeshKey))) {
        CopyValue(identity.mesh, sizeof identity.mesh, value);
        return true;
    }
    if ((value = ValueOf(line, kVitalsKey))) return ReadVitals(value);
    if ((value = ValueOf(line, kDataPointKey))) {
        publishOnLoad_ = strcmp(value, "1") == 0;
        return true;
    }
    return false;
}

void CrewVessel::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    // Drops what clbkSetClassCaps took from the hand-off file, so a value missing from the
    // scenario falls back to a default and not to another walker's record.
    UseFallbackIdentity();
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line))
        if (!ReadOwnLine(line)) ParseScenarioLineEx(line, status);
    fromHandoffFile = false;
}

void CrewVessel::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    char value[kValueCapacity];
    oapiWriteScenario_string(scn, kNameKey, identity.name);
    oapiWriteScenario_string(scn, kMeshKey, identity.mesh);
    // The order must match the one ReadVitals scans.
    FormatText(value, sizeof value, "%d %d %d %d %d", static_cast<int>(identity.age),
               static_cast<int>(identity.pulse), static_cast<int>(identity.weight),
               static_cast<int>(identity.resource), static_cast<int>(identity.ejected));
    oapiWriteScenario_string(scn, kVitalsKey, value);
    // Asks for the point itself and not published_, so one added by a sender is saved too.
    oapiWriteScenario_string(scn, kDataPointKey, CarriesDataPoint() ? "1" : "0");
}

// After the scenario lines, if any: the identity is final here.
void CrewVessel::clbkPostCreation() {
    LogVesselCall("clbkPostCreation", GetHandle());
    SetEmptyMass(identity.weight);
    // If the mesh cannot be loaded, the vessel simply goes without one.
    if (MESHHANDLE mesh = oapiLoadMeshGlobal(identity.mesh)) AddMesh(mesh);
    origin_ = GlobalPosition(GetHandle());
    // A walker saved with the point gets it back at once, without walking the distance again;
    // transfer_ is not tested here.
    if (publishOnLoad_) PublishDataPoint();
}

void CrewVessel::clbkPostStep(double simt, double simdt, double mjd) {
    if (transfer_ || published_) return;
    // A move of (2, 0, 2) is about 2.83 m and publishes nothing; (2, 0, 2.5) is about 3.2 m and
    // does.
    if (Distance(GlobalPosition(GetHandle()), origin_) >= kPublishDistance) PublishDataPoint();
}

CREW_PLUGIN_EXPORT VESSEL* ovcInit(OBJHANDLE vessel, int flightModel) {
    LogVesselCall("ovcInit", vessel);
    return new CrewVessel(vessel, flightModel);
}

CREW_PLUGIN_EXPORT void ovcExit(VESSEL* vessel) {
    // The handle is read before the delete, while the object still exists. A null vessel is logged
    // with a null handle, and deleting it does nothing.
    LogVesselCall("ovcExit", vessel ? vessel->GetHandle() : nullptr);
    delete vessel;
}
