// Animations: states per vessel, and the mesh-group translations their components apply.
#include "sim/world/animation.h"

#include <cmath>
#include <string>

#include "host/text.h"
#include "sim/formats/geometry.h"
#include "sim/world/events.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

namespace {

constexpr size_t kAnimationsAtOnce = 64;

// How far a component has run at this animation state: 0 before state0, 1 after state1.
double ComponentFraction(const AnimationComponent& component, double state) {
    double range = component.state1 - component.state0;
    if (range == 0.0) return state >= component.state0 ? 1.0 : 0.0;
    double f = (state - component.state0) / range;
    return f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f);
}

bool MovesGroup(const MGROUP_TRANSFORM& transform, UINT mesh, UINT group) {
    if (transform.mesh != mesh || !transform.grp) return false;
    for (UINT i = 0; i < transform.ngrp; ++i)
        if (transform.grp[i] == group) return true;
    return false;
}

// Tells, once per vessel, of a SetAnimation state that was refused as no finite number (NaN or
// infinite), which would carry into every group the animation moves.
void RefuseAnimationState(VesselRecord* record, UINT anim, double state) {
    if (record->animationStateRefused) return;
    record->animationStateRefused = true;
    char value[64];
    FormatText(value, sizeof value, "%g", state);
    Warn("vessel '" + record->name + "': SetAnimation(" + std::to_string(anim) + ", " + value +
         ") refused: an animation state is a finite number (told once per vessel)");
}

}  // namespace

VECTOR3 AnimatedGroupOffset(const VesselRecord& record, UINT mesh, UINT group) {
    VECTOR3 offset{0, 0, 0};
    ForEachTranslate(record, [&](size_t anim, const AnimationComponent& component,
                                 const MGROUP_TRANSLATE& translate) {
        if (!MovesGroup(translate, mesh, group)) return;
        double f = ComponentFraction(component, record.animationStates[anim]);
        offset = Add(offset, Scale(translate.shift, f));
    });
    return offset;
}

}  // namespace sim

UINT VESSEL::CreateAnimation(double initialState) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record) return 0;
    if (record->animations.empty()) {  // room for a vessel's usual few dozen at once
        record->animations.reserve(sim::kAnimationsAtOnce);
        record->animationStates.reserve(sim::kAnimationsAtOnce);
    }
    record->animations.emplace_back();
    record->animationStates.push_back(initialState);
    record->animationCount = static_cast<UINT>(record->animationStates.size());
    return static_cast<UINT>(record->animations.size() - 1);
}

// Parents are not kept: a component moves only its own groups.
ANIMATIONCOMPONENT_HANDLE VESSEL::AddAnimationComponent(UINT anim, double state0, double state1,
                                                        MGROUP_TRANSFORM* trans,
                                                        ANIMATIONCOMPONENT_HANDLE parent) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record || anim >= record->animations.size()) return nullptr;
    record->components.push_back(sim::AnimationComponent{state0, state1, trans, nullptr});
    sim::AnimationComponent* component = &record->components.back();
    sim::Animation& animation = record->animations[anim];
    (animation.last ? animation.last->next : animation.first) = component;
    animation.last = component;
    return component;
}

// On every door step of every hangar: no call and no lookup beyond the token's slot.
bool VESSEL::SetAnimation(UINT anim, double state) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record) return false;
    ++record->calls.setAnimation;
    if (anim >= record->animationCount) return false;
    if (!std::isfinite(state)) {
        sim::RefuseAnimationState(record, anim, state);
        return false;
    }
    record->animationStates[anim] = state;
    sim::NoteAnimationSet(record, anim);
    return true;
}
