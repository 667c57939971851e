// Action areas: records this vessel declares in the crew plug-in's shared table, and the
// poll for a trigger that the plug-in left in the table's trailer.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "crew/crew_manager.h"
#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/oapi.h"
#include "host/text.h"
#include "host/win_api.h"

namespace {

constexpr size_t kVesselNameForNotice = 64;
// Room for one vessel's part of the notice: its name and, in brackets, how many areas it lacks.
constexpr size_t kRefusedVesselEntry = kVesselNameForNotice + 16;
// The latest vessels kept for the notice: more than the debug line can ever show.
constexpr int32_t kRefusedVesselsKept = OAPI_DEBUGSTRING_CAPACITY / 4;

// A text put together piece by piece in a fixed buffer, cut where it is full.
struct TextPieces {
    char* text;
    size_t capacity;
    size_t used;
};
void Add(TextPieces& t, const char* piece, size_t length) {
    const size_t room = t.capacity - 1 - t.used;
    if (length > room) length = room;
    memcpy(t.text + t.used, piece, length);
    t.used += length;
    t.text[t.used] = '\0';
}
void Add(TextPieces& t, const char* piece) {
    Add(t, piece, strlen(piece));
}
void AddNumber(TextPieces& t, int32_t number) {
    char reversed[12];
    char digits[12];
    uint32_t rest = number < 0 ? 0u - static_cast<uint32_t>(number) : number;
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    int at = 0;
    if (number < 0) digits[at++] = '-';
    while (count > 0) digits[at++] = reversed[--count];
    digits[at] = '\0';
    Add(t, digits);
}

// The vessels the shared table had no record left for: how many there were, and the latest of
// them with how many areas each was refused, oldest first in a ring.
struct RefusedVessel {
    char text[kRefusedVesselEntry];  // "name (areas)"
    size_t length;
};
struct AreaTableFullNotice {
    int32_t vessels;
    RefusedVessel latest[kRefusedVesselsKept];
};
AreaTableFullNotice g_areaTableFull;

RefusedVessel& Refused(int32_t vessel) {
    return g_areaTableFull.latest[vessel % kRefusedVesselsKept];
}

constexpr char kSeparator[] = ", ";
constexpr char kMore[] = "... ";  // before the names when older vessels do not fit

// The oldest of the latest vessels whose names fit in `room` characters, with their separators
// and the mark of the older ones left out; the latest vessel always counts as fitting.
int32_t OldestThatFits(int32_t vessels, size_t room) {
    const int32_t oldestKept = vessels > kRefusedVesselsKept ? vessels - kRefusedVesselsKept : 0;
    int32_t first = vessels;
    size_t width = 0;
    while (first > oldestKept) {
        const size_t entry =
            Refused(first - 1).length + (first < vessels ? sizeof kSeparator - 1 : 0);
        const size_t more = first - 1 > 0 ? sizeof kMore - 1 : 0;
        if (first < vessels && width + entry + more > room) break;
        width += entry;
        --first;
    }
    return first;
}

// The notice on the debug line: the count of all vessels told so far in the process, and as
// many of the latest as the line holds, so that the vessel told last is always named.
void ShowAreaTableFullNotice() {
    const int32_t vessels = g_areaTableFull.vessels;
    TextPieces line{oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, 0};
    Add(line, "UMmu action area table full, ");
    AddNumber(line, vessels);
    Add(line, " vessels lack action areas: ");
    const int32_t first = OldestThatFits(vessels, line.capacity - 1 - line.used);
    if (first > 0) Add(line, kMore);
    for (int32_t v = first; v < vessels; ++v) {
        if (v > first) Add(line, kSeparator, sizeof kSeparator - 1);
        Add(line, Refused(v).text, Refused(v).length);
    }
}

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

// What one walk over the table found for a batch of areas: for each area the first own record
// of its id (in use exactly 1, same owner), and the first free records in table order.
struct TableWalk {
    ActionArea* own[kActionAreaBatch];
    ActionArea* free[kActionAreaBatch];
    int32_t freeCount;
    int32_t freeTaken;
};

void WalkTable(ActionAreaTable& table, uint32_t owner, const ActionAreaDeclaration* areas,
               int32_t count, TableWalk* walk) {
    const uint64_t key = OwnerKeyOf(owner);
    ActionArea* const end = table.records + kActionAreaRecords;
    for (int32_t k = 0; k < count; ++k) walk->own[k] = nullptr;
    walk->freeCount = walk->freeTaken = 0;
    for (ActionArea* area = table.records;; ++area) {
        area = walk->freeCount == count ? NextWhere<Candidate>(area, end, key)
                                        : NextWhere<CandidateOrFree>(area, end, key);
        if (area == end) return;
        if (OwnerKey(*area) != key) {
            walk->free[walk->freeCount++] = area;  // the walk looks for both until it has enough
            continue;
        }
        for (int32_t k = 0; k < count; ++k)
            if (!walk->own[k] && areas[k].id == area->areaId) walk->own[k] = area;
    }
}

// The free records from `from` on, in table order, until the batch has enough: a vessel with no
// record of its own in the table has nothing else to look for.
void WalkFreeRecords(ActionAreaTable& table, int32_t from, int32_t count, TableWalk* walk) {
    ActionArea* const end = table.records + kActionAreaRecords;
    for (int32_t k = 0; k < count; ++k) walk->own[k] = nullptr;
    walk->freeCount = walk->freeTaken = 0;
    for (ActionArea* area = table.records + from; area != end && walk->freeCount < count; ++area)
        if (area->inUse == 0) walk->free[walk->freeCount++] = area;
}

// What this module knows of the shared table between its registrations. Vessel modules never
// free a record and the plug-in writes only the trailer, and every module counts each record it
// takes in the registration counter: while the counter reads what this module last left there,
// the records before `firstFree` are all still taken and the owners of records in use are still
// those noted. Any other count (another module took records, or the table is a fresh one) and
// the table is surveyed again.
constexpr uint32_t kOwnerSlots = 4096;  // a power of two above twice the records
struct TableSurvey {
    const ActionAreaTable* table;  // null: no survey holds
    int32_t registrations;
    int32_t firstFree;  // kActionAreaRecords: none free
    int32_t ownerCount;
    uint32_t owners[kOwnerSlots];  // of records in use exactly 1, open addressing; 0: empty slot
};
TableSurvey g_survey;

uint32_t* OwnerSlot(uint32_t owner) {
    uint32_t slot = (owner * 2654435761u) >> 20;  // the top 12 bits: kOwnerSlots slots
    while (g_survey.owners[slot] != 0 && g_survey.owners[slot] != owner)
        slot = (slot + 1) & (kOwnerSlots - 1);
    return &g_survey.owners[slot];
}
// A table holds at most one owner per record; more noted (records counted that were not
// there) and the survey no longer holds.
void NoteOwner(uint32_t owner) {
    if (owner == 0) return;
    uint32_t* slot = OwnerSlot(owner);
    if (*slot == owner) return;
    if (++g_survey.ownerCount > kActionAreaRecords) {
        g_survey.table = nullptr;
        return;
    }
    *slot = owner;
}
bool HasRecords(uint32_t owner) {
    return *OwnerSlot(owner) == owner;
}

void SurveyTable(const ActionAreaTable& table) {
    memset(g_survey.owners, 0, sizeof g_survey.owners);
    g_survey.ownerCount = 0;
    g_survey.table = &table;
    g_survey.registrations = table.registrations;
    g_survey.firstFree = kActionAreaRecords;
    for (int32_t r = kActionAreaRecords - 1; r >= 0; --r) {
        const ActionArea& area = table.records[r];
        if (area.inUse == 0) g_survey.firstFree = r;
        if (area.inUse == 1) NoteOwner(area.owner);
    }
}

// The walk a batch of `owner`'s areas needs: the whole table when the owner has records in
// it, else the free records from the first one that may be free.
void WalkForBatch(ActionAreaTable& table, uint32_t owner, const ActionAreaDeclaration* areas,
                  int32_t count, TableWalk* walk) {
    if (g_survey.table != &table || g_survey.registrations != table.registrations)
        SurveyTable(table);
    if (HasRecords(owner))
        WalkTable(table, owner, areas, count, walk);
    else
        WalkFreeRecords(table, g_survey.firstFree, count, walk);
}

// The survey after a batch took walk.freeTaken of the free records the walk found, in table
// order: the first it left is the first that may be free; when it took all, the record after
// the last (the walk stopped there) or none when the walk had reached the end.
void NoteBatch(const ActionAreaTable& table, uint32_t owner, const TableWalk& walk, int32_t count) {
    g_survey.registrations = table.registrations;
    if (walk.freeTaken > 0) NoteOwner(owner);
    if (walk.freeTaken < walk.freeCount)
        g_survey.firstFree = static_cast<int32_t>(walk.free[walk.freeTaken] - table.records);
    else if (walk.freeCount < count)
        g_survey.firstFree = kActionAreaRecords;
    else
        g_survey.firstFree =
            static_cast<int32_t>(walk.free[walk.freeCount - 1] - table.records) + 1;
}

// The record area k fills: the first own record of its id, counting the records that earlier
// areas of the batch took for the same id; null when it must take a free one.
ActionArea* OwnRecord(const ActionAreaDeclaration* areas, const TableWalk& walk,
                      ActionArea* const* taken, int32_t k) {
    ActionArea* own = walk.own[k];
    for (int32_t j = 0; j < k; ++j)
        if (taken[j] && areas[j].id == areas[k].id && (!own || taken[j] < own)) own = taken[j];
    return own;
}

}  // namespace

int32_t CrewManager::RegisterActionArea(int32_t id, double x, double y, double z, double radius,
                                        int32_t option, const char* soundFile, const char* text) {
    const ActionAreaDeclaration area{id, x, y, z, radius, option, soundFile, text};
    return RegisterActionAreas(&area, 1, nullptr);
}

int32_t CrewManager::RegisterActionAreas(const ActionAreaDeclaration* areas, int32_t count,
                                         int32_t* results) {
    int32_t registered = 0;
    for (int32_t first = 0; areas && first < count; first += kActionAreaBatch) {
        const int32_t n = count - first < kActionAreaBatch ? count - first : kActionAreaBatch;
        registered += RegisterAreaBatch(areas + first, n, results ? results + first : nullptr);
    }
    return registered;
}

int32_t CrewManager::RegisterAreaBatch(const ActionAreaDeclaration* areas, int32_t count,
                                       int32_t* results) {
    TableWalk walk;
    bool walked = false;
    ActionArea* taken[kActionAreaBatch] = {};  // the new record each area took, if any
    int32_t registered = 0;
    int32_t refusedForFullTable = 0;  // areas refused because no record was free
    for (int32_t k = 0; k < count; ++k) {
        const ActionAreaDeclaration& a = areas[k];
        int32_t result = 0;
        if (Ready() && a.radius >= kMinActionAreaRadius &&
            actionAreaCount < kMaxActionAreasPerManager &&
            InstalledCrewVersion() >= kRequiredCrewVersion) {
            if (!actionAreas) actionAreas = LoadActionAreaTable();
            if (actionAreas) {
                const uint32_t owner = HandleToU32(ownerVessel);
                if (!walked) WalkForBatch(*actionAreas, owner, areas, count, &walk);
                walked = true;
                const AreaRequest request{owner,    a.id,     a.x,         a.y,   a.z,
                                          a.radius, a.option, a.soundFile, a.text};
                if (ActionArea* own = OwnRecord(areas, walk, taken, k)) {
                    FillArea(*own, request, kOverwriteAreaSoundMaxChars,
                             kOverwriteAreaTextMaxChars);
                    result = 1;
                } else if (walk.freeTaken < walk.freeCount) {
                    taken[k] = walk.free[walk.freeTaken++];
                    FillArea(*taken[k], request, kNewAreaSoundMaxChars, kNewAreaTextMaxChars);
                    actionAreaCount += 1;
                    actionAreas->registrations += 1;
                    result = 1;
                } else {
                    refusedForFullTable += 1;
                }
            }
        }
        if (results) results[k] = result;
        registered += result;
    }
    if (walked) NoteBatch(*actionAreas, HandleToU32(ownerVessel), walk, count);
    if (refusedForFullTable > 0) TellAreaTableFull(refusedForFullTable);
    return registered;
}

void CrewManager::TellAreaTableFull(int32_t refused) {
    if (areaTableFullTold) return;
    areaTableFullTold = 1;
    char name[kVesselNameForNotice] = {};
    oapiGetObjectName(ownerVessel, name, sizeof name);
    char told[kVesselNameForNotice + 80];
    TextPieces err{told, sizeof told, 0};
    Add(err, "UMmu action area table full: ");
    Add(err, name);
    Add(err, " is without ");
    AddNumber(err, refused);
    Add(err, " of its action areas\n");
    fputs(told, stderr);
    // The debug line holds one text, and vessels are often set up together: the notice names
    // the vessels told so far in the process, the latest always among them.
    RefusedVessel& entry = Refused(g_areaTableFull.vessels);
    TextPieces text{entry.text, sizeof entry.text, 0};
    Add(text, name);
    Add(text, " (");
    AddNumber(text, refused);
    Add(text, ")");
    entry.length = text.used;
    g_areaTableFull.vessels += 1;
    ShowAreaTableFullNotice();
}

int32_t CrewManager::TakeActionTrigger() {
    const int32_t id = actionAreas->triggerId;
    actionAreas->triggerVessel = 0;
    actionAreas->triggerId = 0;
    return id;
}
