// The crew set-up every crew-carrying vessel makes in its class set-up: the crew manager bound
// to the vessel, its airlock, EVA pose and seats, and the crew of a vessel made while the
// simulation runs (a scenario names its own).
#pragma once

#include <cstdint>

#include "host/host_types.h"

struct CrewManager;
class VESSEL;

// A box in the vessel's frame, metres, in single precision as the crew manager takes it.
struct AirlockBox {
    float xMin, xMax, yMin, yMax, zMin, zMax;
};

struct CrewSetUp {
    AirlockBox airlock;
    VECTOR3 evaPosition;  // where crew leaving on EVA appear, vessel frame
    VECTOR3 evaRotation;  // how they are turned, radians about x, y, z
    int32_t seats;
};

struct DefaultMember {
    const char* name;
    int32_t age, pulse, weight;
    const char* role;  // null: no role
};

// Binds the crew manager to the vessel (Attach), makes sure the crew plug-in's version is
// known, opens the airlock and sets the EVA pose and the seats. The crew calls report their
// own refusals; the set-up goes on whatever they answer.
void BindCrew(const VESSEL& vessel, CrewManager& crew, const CrewSetUp& setUp);
// Opens (1) or closes (0) the airlock with this box; the crew manager's answer, 1 done.
int32_t SetAirlock(CrewManager& crew, int32_t state, const AirlockBox& box);
// Enrols the members in order.
void EnrolDefaultCrew(CrewManager& crew, const DefaultMember* members, int32_t count);

template <int32_t N>
void EnrolDefaultCrew(CrewManager& crew, const DefaultMember (&members)[N]) {
    EnrolDefaultCrew(crew, members, N);
}
