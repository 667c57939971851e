// The crew vessels of the simulation at this step, shared by the arrival scans of every crew
// manager of the module: one pass over the vessels collects them, the first time a scan asks
// in a step, and every scan due in that step looks only at them.
//
// A step is known by the host's clocks and its vessels: the system clock, which advances with
// every step, the number of vessels and the last of them (a vessel made since is the last; one
// deleted goes at a step's end). Within one step no vessel moves, so the positions read at the
// collection hold for every scan of that step; what can change within a step (a crew vessel's
// points) is read by each scan itself.
#pragma once

#include <cstdint>

#include "host/host_types.h"

class VESSEL;

// Crew vessels one step can list; with more, the scans walk every vessel themselves.
constexpr int32_t kMaxListedCrewVessels = 4096;

struct CrewVesselEntry {
    OBJHANDLE handle;
    VESSEL* vessel;
    VECTOR3 global;    // global position, metres, at the collection
    int32_t transfer;  // 1: a transfer vessel ("UMmuT" + the receiver's name)
};

struct CrewVesselList {
    double sysTime;        // the step's system time
    DWORD vesselCount;     // vessels of the simulation at the collection
    OBJHANDLE lastVessel;  // the last of them
    bool collected;        // the fields above name the step collected
    bool overflow;         // more crew vessels than kMaxListedCrewVessels: the list is not used
    int32_t count;         // entries, in the host's vessel order
    CrewVesselEntry entries[kMaxListedCrewVessels];
    int32_t placedCount;                 // entries in byX
    int32_t byX[kMaxListedCrewVessels];  // entry numbers of the other vessels by global x, rising
    // Entry numbers, rising, of the crew vessels every scan looks at wherever they stand:
    // transfer vessels, and any vessel whose position is not a finite number.
    int32_t everyScanCount;
    int32_t everyScan[kMaxListedCrewVessels];
};

// The list for the step under way, collected now if it is not yet.
const CrewVesselList& CurrentCrewVessels();

// Entry numbers of the listed crew vessels whose position lies within `reach` metres of
// `centre` (global), rising, into `out` (room for `capacity`); -1 when more would be found.
int32_t CrewVesselsNear(const CrewVesselList& list, const VECTOR3& centre, double reach,
                        int32_t* out, int32_t capacity);
