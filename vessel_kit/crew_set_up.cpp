/*
 * Hands a vessel's constants to its crew manager. BindCrew attaches the manager to the vessel's
 * handle before it sets the airlock, pose and seats; enrolling the default crew is a separate
 * step, which the class set-up runs afterwards.
 */
#include "vessel_kit/crew_set_up.h"

#include "crew/crew_manager.h"
#include "host/vessel.h"

namespace {
constexpr int32_t kAirlockOpen = 1;
}  // namespace

void BindCrew(const VESSEL& vessel, CrewManager& crew, const CrewSetUp& setUp) {
    crew.Attach(vessel.GetHandle());
    InstalledCrewVersion();
    SetAirlock(crew, kAirlockOpen, setUp.airlock);
    crew.SetEvaPose(setUp.evaPosition, setUp.evaRotation);
    crew.SetSeatLimit(setUp.seats);
}

int32_t SetAirlock(CrewManager& crew, int32_t state, const AirlockBox& box) {
    return crew.SetAirlockBox(state, box.xMin, box.xMax, box.yMin, box.yMax, box.zMin, box.zMax);
}

void EnrolDefaultCrew(CrewManager& crew, const DefaultMember* members, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const DefaultMember& m = members[i];
        // No answer is checked here, so the loop goes on to the remaining members.
        crew.EnrolMember(m.name, m.age, m.pulse, m.weight, m.role);
    }
}
