#include "transport/class_caps.h"

#include "crew/crew_manager.h"
#include "host/vessel.h"
#include "transport/transport_state.h"
#include "vessel_kit/crew_set_up.h"
#include "vessel_kit/vessel_physics.h"

namespace {

// The crew of a transport made while the simulation runs; a scenario names its own crew.
const DefaultMember kDefaultCrew[] = {
    {"Ida Brannock", 34, 68, 62, "Capt"},
    {"Teo Marlow", 29, 72, 70, "Eng"},
};

// Physics of a small craft (metres, kilograms, transport frame).
// clang-format off
constexpr VesselPhysics kPhysics = {
    6, 2500, {0.3, 0.3, 0.6, 0.9},                              // size, empty mass, drag
    0.1, 0.1, {9, 9, 4}, {2.2, 2.2, 1.1},                       // wing, cross sections, moments
    0.05, {0, 1.2, 2},                                          // trim scale, camera offset
    {{0, 0.001, 2}, {-1.5, 0.001, -1.5}, {1.5, 0.001, -1.5}}};  // touchdown points
// clang-format on

// The airlock box, a hatch on the left side; crew leaving on EVA appear 2 m out on that side.
constexpr AirlockBox kAirlock = {-3, -1, -1.5f, 1.5f, -1, 1};
constexpr CrewSetUp kCrewSetUp = {kAirlock, {-2, 0, 0}, {0, 0, 0}, kTransportSeats};

// Port 0 at the nose, facing forward: the port transfers go through.
void SetDockingPort(const VESSEL& v) {
    v.CreateDock(_V(0, 0, 3), _V(0, 0, 1), _V(0, 1, 0));
}

}  // namespace

void SetTransportClassCaps(VESSEL& vessel, TransportState& t) {
    ApplyPhysics(vessel, kPhysics);
    SetDockingPort(vessel);
    BindCrew(vessel, t.crew, kCrewSetUp);
    EnrolDefaultCrew(t.crew, kDefaultCrew);
    t.selectedSlot = 0;
    ShowMessage(t.message, kTransportWelcomeText);
}

int32_t SetTransportAirlock(TransportState& t, int32_t state) {
    return SetAirlock(t.crew, state, kAirlock);
}
