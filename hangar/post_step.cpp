#include "hangar/post_step.h"

#include "hangar/add_crew_dialog.h"
#include "hangar/doors.h"
#include "hangar/hangar_state.h"
#include "host/vessel.h"
#include "vessel_kit/arrival_message.h"

namespace {

constexpr char kHangarClassName[] = "KELDRONBASE2";

constexpr int kInnerAirlockDoor = 3;  // DOOR3
constexpr int kOuterAirlockDoor = 4;  // DOOR4

// The door each action area works, by area id.
constexpr int kAreaDoor[] = {
    kInnerAirlockDoor, kOuterAirlockDoor, 5, 5, 6, 6, 7, 7, 8, 8, 2, 2, 0, 0,
};
constexpr int kAreaCount = sizeof kAreaDoor / sizeof kAreaDoor[0];

// One airlock door may move only while the other is fully closed.
bool AirlockDoorFree(const HangarState& h, int door) {
    if (door == kInnerAirlockDoor) return DoorPosition(h, kOuterAirlockDoor) == 0;
    if (door == kOuterAirlockDoor) return DoorPosition(h, kInnerAirlockDoor) == 0;
    return true;
}

void WorkTriggeredArea(HangarState& h) {
    const int32_t area = h.crew.PollActionArea();
    if (area < 0 || area >= kAreaCount) return;
    const int door = kAreaDoor[area];
    if (AirlockDoorFree(h, door)) ToggleDoor(h, door);
}

// The drag acts about all three axes alike (x and y follow z): a base standing on the ground
// must not turn about any of them. The equatorial position is still read right before the
// update, but its longitude and latitude are angles, not drag coefficients, and negative ones
// would feed a spin instead of damping it, so they are not passed on.
__attribute__((noinline)) void RefreshLowAltitudeDrag(const VESSEL& vessel, HangarState& h) {
    h.rotDragTimer = 0;
    double longitude = 0, latitude = 0, radius = 0;
    vessel.GetEquPos(longitude, latitude, radius);
    double drag = kHoldingDrag;
    if (vessel.GetAltitude() > kDragHoldAltitude) drag = 0;
    vessel.SetRotDrag(_V(drag, drag, drag));
}

void UpdateLowAltitudeDrag(const VESSEL& vessel, HangarState& h, double dt) {
    if (!(vessel.GetAltitude() < kDragAltitude)) return;
    h.rotDragTimer += dt;
    if (h.rotDragTimer < kDragRefreshSeconds) return;
    RefreshLowAltitudeDrag(vessel, h);
}

}  // namespace

// Nearly every step nothing is due but the timers: each part that has work to do is tested
// here first, so that a quiet step makes no call it does not need.
void HangarPostStep(VESSEL& vessel, HangarState& h, double dt) {
    AnnounceArrival(h.crew, h.message);
    WorkTriggeredArea(h);
    if (h.dialog.stage != kAddCrewIdle) AdvanceAddCrew(h);
    if (h.movingDoors != 0) AdvanceDoors(vessel, h, dt);
    h.crew.ShowInstallNotice(kHangarClassName);
    UpdateLowAltitudeDrag(vessel, h, dt);
}
