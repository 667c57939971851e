#include "transport/class_caps.h"

#include "crew/crew_manager.h"
#include "host/vessel.h"
#include "transport/transport_state.h"

namespace {

constexpr int32_t kAirlockOpen = 1;

struct DefaultMember {
    const char* name;
    int32_t age, pulse, weight;
    const char* role;
};

// The crew of a transport made while the simulation runs; a scenario names its own crew.
const DefaultMember kDefaultCrew[] = {
    {"Ida Brannock", 34, 68, 62, "Capt"},
    {"Teo Marlow", 29, 72, 70, "Eng"},
};

void SetPhysics(const VESSEL& v) {
    v.SetSize(6);
    v.SetEmptyMass(2500);
    v.SetCW(0.3, 0.3, 0.6, 0.9);
    v.SetWingAspect(0.1);
    v.SetWingEffectiveness(0.1);
    v.SetCrossSections(_V(9, 9, 4));
    v.SetPMI(_V(2.2, 2.2, 1.1));
    v.SetTrimScale(0.05);
    v.SetCameraOffset(_V(0, 1.2, 2));
    v.SetTouchdownPoints(_V(0, 0.001, 2), _V(-1.5, 0.001, -1.5), _V(1.5, 0.001, -1.5));
    v.EnableTransponder(true);
}

// Port 0 at the nose, facing forward: the port transfers go through.
void SetDockingPort(const VESSEL& v) {
    v.CreateDock(_V(0, 0, 3), _V(0, 0, 1), _V(0, 1, 0));
}

// The crew calls report their own refusals; the set-up goes on whatever they answer.
void SetUpCrew(const VESSEL& v, CrewManager& crew) {
    crew.Attach(v.GetHandle());
    InstalledCrewVersion();
    crew.SetAirlockBox(kAirlockOpen, kAirlockXMin, kAirlockXMax, kAirlockYMin, kAirlockYMax,
                       kAirlockZMin, kAirlockZMax);
    crew.SetEvaPose(_V(-2, 0, 0), _V(0, 0, 0));
    crew.SetSeatLimit(kTransportSeats);
    for (const DefaultMember& m : kDefaultCrew)
        crew.EnrolMember(m.name, m.age, m.pulse, m.weight, m.role);
}

}  // namespace

void SetTransportClassCaps(VESSEL& vessel, TransportState& t) {
    SetPhysics(vessel);
    SetDockingPort(vessel);
    SetUpCrew(vessel, t.crew);
    t.selectedSlot = 0;
    PutMessage(t.message, "%s", kTransportWelcomeText);
}

int32_t SetTransportAirlock(TransportState& t, int32_t state) {
    return t.crew.SetAirlockBox(state, kAirlockXMin, kAirlockXMax, kAirlockYMin, kAirlockYMax,
                                kAirlockZMin, kAirlockZMax);
}
