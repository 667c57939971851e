#include "app/watch/door_watch.h"

#include <cstdlib>
#include <sstream>

#include "app/script/vessel_names.h"
#include "sim/face/sim.h"

namespace app {

namespace {

constexpr const char* kDoorKey = "DOOR";
constexpr size_t kDoorKeyLength = 4;
constexpr int kClosed = 0, kOpen = 1, kClosing = 2, kOpening = 3;

bool IsDoorKey(const std::string& key) {
    if (key.size() <= kDoorKeyLength || key.compare(0, kDoorKeyLength, kDoorKey) != 0) return false;
    for (size_t i = kDoorKeyLength; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

bool IsMoving(int state) {
    return state >= kClosing;
}

}  // namespace

std::vector<DoorLine> DoorLinesOf(const std::vector<std::string>& lines) {
    std::vector<DoorLine> doors;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        DoorLine door;
        if (!(words >> door.key) || !IsDoorKey(door.key)) continue;
        if (words >> door.state >> door.position) doors.push_back(door);
    }
    return doors;
}

std::vector<DoorLine> VesselDoors(OBJHANDLE vessel) {
    std::vector<std::string> lines;
    if (!sim::DumpVessel(vessel, &lines)) return {};
    return DoorLinesOf(lines);
}

const char* DoorStateName(int state) {
    if (state == kOpen) return "open";
    if (state == kClosing) return "closing";
    if (state >= kOpening) return "opening";
    return "closed";
}

namespace {

DoorWatch::Watched* Find(DoorWatch* watch, OBJHANDLE vessel) {
    for (DoorWatch::Watched& watched : watch->vessels)
        if (watched.vessel == vessel) return &watched;
    return nullptr;
}

void ReportRests(OBJHANDLE vessel, const std::vector<DoorLine>& before,
                 const std::vector<DoorLine>& now, EventOutput* output) {
    for (size_t i = 0; i < now.size() && i < before.size(); ++i) {
        if (!IsMoving(before[i].state) || IsMoving(now[i].state)) continue;
        std::string text = VesselName(vessel) + " " + now[i].key + " " +
                           DoorStateName(now[i].state == kOpen ? kOpen : kClosed);
        EmitEvent(output, sim::SimTime(), "DOOR", text.c_str());
    }
}

}  // namespace

void WatchDoors(DoorWatch* watch, EventOutput* output) {
    for (OBJHANDLE vessel : sim::Vessels()) {
        DoorWatch::Watched* watched = Find(watch, vessel);
        if (!watched) {
            watch->vessels.push_back(DoorWatch::Watched{vessel, VesselDoors(vessel)});
            continue;
        }
        if (watched->doors.empty()) continue;  // a vessel without doors never grows one
        std::vector<DoorLine> now = VesselDoors(vessel);
        ReportRests(vessel, watched->doors, now, output);
        watched->doors = now;
    }
}

}  // namespace app
