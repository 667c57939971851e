// Action areas: records this vessel declares in the crew plug-in's shared table, and the
// poll for a trigger that the plug-in left in the table's trailer.
#include <cstdint>
#include <cstring>

#include "crew/crew_manager.h"
#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/text.h"
#include "host/win_api.h"

namespace {

// The plug-in's table, or null when its library or export cannot be had.
ActionAreaTable* LoadActionAreaTable() {
    HMODULE library = LoadLibraryA(CREW_PLUGIN_LIBRARY);  // never released
    if (!library) return nullptr;
    FARPROC export_ = GetProcAddress(library, CREW_PLUGIN_TABLE_EXPORT);
    if (!export_) return nullptr;
    auto tableAddress = reinterpret_cast<GetActionStructureAdressFn>(export_);
    return tableAddress();
}

struct AreaRequest {
    uint32_t owner;
    int32_t id;
    double x, y, z, radius;
    int32_t option;
    const char* soundFile;
    const char* text;
};

// Fills one record; the plug-in's 284 bytes at its end stay as they are.
void FillArea(ActionArea& area, const AreaRequest& request, size_t soundMaxChars,
              size_t textMaxChars) {
    memset(area.sound, 0, sizeof area.sound);
    memset(area.text, 0, sizeof area.text);
    area.inUse = 1;
    area.owner = request.owner;
    area.centreX = request.x;
    area.centreY = request.y;
    area.centreZ = request.z;
    area.radius = request.radius;
    area.areaId = request.id;
    area.option = request.option;
    if (request.soundFile)
        CopyTextPrefix(area.sound, sizeof area.sound, request.soundFile, soundMaxChars);
    if (request.text) CopyTextPrefix(area.text, sizeof area.text, request.text, textMaxChars);
}

// The in-use word and the owner side by side, as one 64-bit key: a record is this vessel's
// candidate when its in-use field is exactly 1 and its owner matches.
uint64_t OwnerKey(const ActionArea& area) {
    uint64_t key;
    memcpy(&key, &area, sizeof key);
    return key;
}
uint64_t OwnerKeyOf(uint32_t owner) {
    const struct {
        int32_t inUse;
        uint32_t owner;
    } words = {1, owner};
    uint64_t key;
    memcpy(&key, &words, sizeof key);
    return key;
}

// Whether a record is this vessel's candidate (in use exactly 1, same owner), or free.
bool Candidate(const ActionArea& area, uint64_t key) {
    return OwnerKey(area) == key;
}
bool CandidateOrFree(const ActionArea& area, uint64_t key) {
    return OwnerKey(area) == key || area.inUse == 0;
}

// The first record at or after `area` for which `test` holds, or `end`. Every registration
// walks the whole shared table, so the walk looks at four records a round.
template <bool (*test)(const ActionArea&, uint64_t)>
ActionArea* NextWhere(ActionArea* area, ActionArea* const end, uint64_t key) {
    for (ActionArea* const rounds = area + (end - area) / 4 * 4; area != rounds; area += 4) {
        if (test(area[0], key)) return area;
        if (test(area[1], key)) return area + 1;
        if (test(area[2], key)) return area + 2;
        if (test(area[3], key)) return area + 3;
    }
    for (; area != end; ++area)
        if (test(*area, key)) return area;
    return end;
}

// The first own record (in use, same owner, same id) if there is one, else the first free
// record (null when none): both found in one pass over the table.
struct AreaSlot {
    ActionArea* area;
    bool own;
};
AreaSlot FindAreaSlot(ActionAreaTable& table, uint32_t owner, int32_t id) {
    const uint64_t key = OwnerKeyOf(owner);
    ActionArea* const end = table.records + kActionAreaRecords;
    ActionArea* free = nullptr;
    for (ActionArea* area = table.records;; ++area) {
        area = free ? NextWhere<Candidate>(area, end, key)
                    : NextWhere<CandidateOrFree>(area, end, key);
        if (area == end) return {free, false};
        if (OwnerKey(*area) == key) {
            if (area->areaId == id) return {area, true};
        } else {
            free = area;  // until the first free record, the walk looks for both
        }
    }
}

}  // namespace

int32_t CrewManager::RegisterActionArea(int32_t id, double x, double y, double z, double radius,
                                        int32_t option, const char* soundFile, const char* text) {
    if (!Ready() || radius < kMinActionAreaRadius) return 0;
    if (actionAreaCount >= kMaxActionAreasPerManager) return 0;
    if (InstalledCrewVersion() < kRequiredCrewVersion) return 0;
    if (!actionAreas) actionAreas = LoadActionAreaTable();
    if (!actionAreas) return 0;

    const AreaRequest request{
        HandleToU32(ownerVessel), id, x, y, z, radius, option, soundFile, text};
    const AreaSlot slot = FindAreaSlot(*actionAreas, request.owner, id);
    if (slot.own) {
        FillArea(*slot.area, request, kOverwriteAreaSoundMaxChars, kOverwriteAreaTextMaxChars);
        return 1;
    }
    if (!slot.area) return 0;
    FillArea(*slot.area, request, kNewAreaSoundMaxChars, kNewAreaTextMaxChars);
    actionAreaCount += 1;
    actionAreas->registrations += 1;
    return 1;
}

int32_t CrewManager::PollActionArea() {
    if (!actionAreas) return -1;
    if (actionAreas->triggerVessel != HandleToU32(ownerVessel)) return -1;
    const int32_t id = actionAreas->triggerId;
    actionAreas->triggerVessel = 0;
    actionAreas->triggerId = 0;
    return id;
}
