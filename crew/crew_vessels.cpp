/*
 * Gathers the simulation's crew-class vessels into one static list and answers distance queries on
 * it. CurrentCrewVessels compares the host's time, vessel count and last vessel with the stored
 * ones and runs Collect when any differs. Collect files each entry either in an index sorted by x
 * or in everyScan; CrewVesselsNear searches the index alone, so a scan has to walk everyScan as
 * well. The returned reference points at shared storage that the next collection overwrites.
 */
#include "crew/crew_vessels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/crew_plugin.h"
#include "host/oapi.h"
#include "host/vessel.h"

namespace {

CrewVesselList g_crewVessels;

// Whether the class name begins with "UMmu", letter case as written.
bool HasCrewClassPrefix(const char* className) {
    // The size of 5 counts the terminator. The && chain stops at the first mismatch, so a class
    // name shorter than four letters is not read past its end.
    static_assert(sizeof kCrewClassPrefix == 5, "four letters");
    return className[0] == kCrewClassPrefix[0] && className[1] == kCrewClassPrefix[1] &&
           className[2] == kCrewClassPrefix[2] && className[3] == kCrewClassPrefix[3];
}

bool HasTransferPrefix(const char* name) {
    return name && strncmp(name, kTransferVesselPrefix, sizeof kTransferVesselPrefix - 1) == 0;
}

// One pass over the vessels of the simulation: each vessel of a crew class, in the host's order.
void Collect(CrewVesselList& list) {
    list.count = 0;
    list.placedCount = 0;
    list.everyScanCount = 0;
    list.overflow = false;
    // CurrentCrewVessels must have stored the new count before this pass starts.
    const DWORD vessels = list.vesselCount;
    for (DWORD i = 0; i < vessels; ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        VESSEL* v = h ? oapiGetVesselInterface(h) : nullptr;
        if (!v) continue;
        const char* className = v->GetClassName();
        if (!className || !HasCrewClassPrefix(className)) continue;
        // One crew vessel too many ends the pass before byX is sorted, so overflow has to be
        // tested before any search.
        if (list.count == kMaxListedCrewVessels) {
            list.overflow = true;
            return;
        }
        CrewVesselEntry& e = list.entries[list.count];
        e.handle = h;
        e.vessel = v;
        oapiGetGlobalPos(h, &e.global);
        e.transfer = HasTransferPrefix(v->GetName()) ? 1 : 0;
        // A NaN among the sort keys would break the ordering that std::sort and lower_bound depend
        // on, so such positions stay out of byX.
        const bool placed =
            std::isfinite(e.global.x) && std::isfinite(e.global.y) && std::isfinite(e.global.z);
        if (e.transfer || !placed)
            list.everyScan[list.everyScanCount++] = list.count;
        else
            list.byX[list.placedCount++] = list.count;
        ++list.count;
    }
    const CrewVesselEntry* entries = list.entries;
    std::sort(list.byX, list.byX + list.placedCount, [entries](int32_t a, int32_t b) {
        return entries[a].global.x < entries[b].global.x;
    });
}

}  // namespace

const CrewVesselList& CurrentCrewVessels() {
    CrewVesselList& list = g_crewVessels;
    const double now = oapiGetSysTime();
    const DWORD vessels = oapiGetVesselCount();
    const OBJHANDLE last =
        vessels > 0 ? oapiGetVesselByIndex(static_cast<int>(vessels - 1)) : nullptr;
    if (list.collected && list.sysTime == now && list.vesselCount == vessels &&
        list.lastVessel == last)
        return list;
    list.sysTime = now;
    list.vesselCount = vessels;
    list.lastVessel = last;
    list.collected = true;
    Collect(list);
    return list;
}

int32_t CrewVesselsNear(const CrewVesselList& list, const VECTOR3& centre, double reach,
                        int32_t* out, int32_t capacity) {
    const CrewVesselEntry* entries = list.entries;
    const double low = centre.x - reach, high = centre.x + reach;
    const int32_t* const end = list.byX + list.placedCount;
    const int32_t* first = std::lower_bound(
        list.byX, end, low, [entries](int32_t e, double x) { return entries[e].global.x < x; });
    const double reach2 = reach * reach;
    int32_t found = 0;
    for (const int32_t* at = first; at != end; ++at) {
        const CrewVesselEntry& e = entries[*at];
        // With centre.x 100 and reach 30, entries at x 60, 80, 120 and 140 are walked from 80 and
        // the loop ends at 140.
        if (!(e.global.x <= high)) break;
        const double dx = e.global.x - centre.x, dy = e.global.y - centre.y,
                     dz = e.global.z - centre.z;
        if (!(dx * dx + dy * dy + dz * dz <= reach2)) continue;
        // Exactly `capacity` matches still succeed; only one more gives -1, with `out` already
        // filled but unsorted.
        if (found == capacity) return -1;
        out[found++] = *at;
    }
    // Matches were found in x order; sorting the entry numbers restores the host's vessel order.
    std::sort(out, out + found);
    return found;
}
