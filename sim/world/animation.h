// Animations as the host keeps them for a vessel (vessel_record.h).
#pragma once

#include "host/host_types.h"
#include "host/vessel.h"
#include "sim/world/vessel_record.h"

namespace sim {

// Translation that the vessel's animations currently apply to a mesh group (vessel frame).
VECTOR3 AnimatedGroupOffset(const VesselRecord& record, UINT mesh, UINT group);

// Calls visit(animation id, component, its translation) for every translate component of the
// vessel's animations, by animation id and then in the order they were added.
template <typename Visit>
void ForEachTranslate(const VesselRecord& record, Visit visit) {
    for (size_t anim = 0; anim < record.animations.size(); ++anim)
        for (const AnimationComponent* component = record.animations[anim].first; component;
             component = component->next) {
            const MGROUP_TRANSFORM* transform = component->transform;
            if (!transform || transform->type != MGROUP_TRANSFORM::TRANSLATE) continue;
            visit(anim, *component, *static_cast<const MGROUP_TRANSLATE*>(transform));
        }
}

}  // namespace sim
