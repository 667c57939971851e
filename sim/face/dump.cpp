// What `dump` and `areas` print: a vessel as the host knows it, and the crew plug-in's table
// of action areas in use.
#include <cstring>

#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/text.h"
#include "sim/face/sim.h"
#include "sim/formats/event_text.h"
#include "sim/platform/library_file.h"
#include "sim/world/events.h"
#include "sim/world/libraries.h"
#include "sim/world/scenario_lines.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// Builds the text lines that show a vessel's state and the crew plug-in's areas. DumpVessel reads
// the host's own record, while DumpActionAreas reads a table reached through a function that the
// plug-in exports, looked up afresh on each call. Both empty the caller's list before they fill
// it, so nothing from an earlier dump stays in it. Single lines are formatted in a stack buffer of
// this size and then copied into strings.
constexpr size_t kDumpLineCapacity = 512;

std::string AttachmentLine(const AttachmentPoint& point) {
    char line[kDumpLineCapacity];
    FormatText(line, sizeof line, "ATTACH %s %s %.6g %.6g %.6g %.6g %.6g %.6g %.6g %.6g %.6g",
               point.id, point.toParent ? "toparent" : "tochild", point.pos.x, point.pos.y,
               point.pos.z, point.dir.x, point.dir.y, point.dir.z, point.rot.x, point.rot.y,
               point.rot.z);
    return line;
}

// A fixed-size text field of the table, which need not be terminated.
std::string FieldText(const char* field, size_t capacity) {
    return std::string(field, strnlen(field, capacity));
}

// An owner token with no vessel record behind it is printed as a decimal number, so its area still
// gets a line.
std::string OwnerName(uint32_t token) {
    VesselRecord* owner = RecordOf(HandleFromU32(token));
    return owner ? owner->name : std::to_string(token);
}

std::string AreaLine(int index, const ActionArea& area) {
    char line[kDumpLineCapacity];
    std::string sound = FieldText(area.sound, kActionAreaSoundCapacity);
    std::string text = FieldText(area.text, kActionAreaTextCapacity);
    FormatText(line, sizeof line, "AREA %d %s %d %.6g %.6g %.6g %.6g %d %s %s", index,
               OwnerName(area.owner).c_str(), area.areaId, area.centreX, area.centreY, area.centreZ,
               area.radius, area.option, QuotedEventText(sound).c_str(),
               QuotedEventText(text).c_str());
    return line;
}

}  // namespace

// The order is fixed: the saved lines, the empty mass, the attachment points, then one ANIM line
// per state, numbered from 0. An unknown vessel returns false before the list is touched.
bool DumpVessel(OBJHANDLE vessel, std::vector<std::string>* lines) {
    VesselRecord* record = RecordOf(vessel);
    if (!record || !lines) return false;
    lines->clear();
    SaveVesselLines(record, lines, false);
    char line[kDumpLineCapacity];
    FormatText(line, sizeof line, "EMPTYMASS %.3f", record->emptyMass);
    lines->push_back(line);
    for (const auto& point : record->attachments) lines->push_back(AttachmentLine(*point));
    for (size_t i = 0; i < record->animationStates.size(); ++i) {
        FormatText(line, sizeof line, "ANIM %zu %.4f", i, record->animationStates[i]);
        lines->push_back(line);
    }
    return true;
}

void DumpActionAreas(std::vector<std::string>* lines) {
    if (!lines) return;
    lines->clear();
    LoadedLibrary* plugin = FindLibraryByFileName(CREW_PLUGIN_LIBRARY);
    if (!plugin) return;
    auto tableOf = reinterpret_cast<GetActionStructureAdressFn>(
        FindOwnExport(plugin->handle, CREW_PLUGIN_TABLE_EXPORT));
    if (!tableOf) return;
    const ActionAreaTable* table = tableOf();
    if (!table) return;
    // The slot index is printed, not a running count: with only slots 0 and 3 in use, the lines
    // read AREA 0 and AREA 3.
    for (int i = 0; i < kActionAreaRecords; ++i)
        if (table->records[i].inUse == 1) lines->push_back(AreaLine(i, table->records[i]));
}

}  // namespace sim
