// What tests read of the host's records (probe.h): a vessel's definition, meshes, animations,
// mass and calls, the HUD frame and debug line and the open input box. What the recorder keeps
// is read in recorded.cpp.
#include "sim/face/probe.h"

#include <string>
#include <vector>

#include "host/handle32.h"
#include "host/oapi.h"
#include "sim/world/input_box.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

// Gives tests read access to what the host holds about vessels, the display and the input box.
// Most vessel queries look up the record from the handle and fall back to a zero or empty value
// when there is none, so such a result can also mean an unknown vessel.
double EmptyMass(OBJHANDLE vessel) {
    return oapiGetEmptyMass(vessel);
}

// The definition pointer may be null, in which case the call only tells whether the vessel exists.
bool DefinitionOf(OBJHANDLE vessel, VesselDefinition* definition) {
    VesselRecord* record = RecordOf(vessel);
    if (!record) return false;
    if (definition) *definition = record->definition;
    return true;
}

CallCounts CallsOf(OBJHANDLE vessel) {
    VesselRecord* record = RecordOf(vessel);
    return record ? record->calls : CallCounts();
}

WORD MeshVisibility(OBJHANDLE vessel, UINT meshIndex) {
    VesselRecord* record = RecordOf(vessel);
    if (!record || meshIndex >= record->meshes.size()) return 0;
    return record->meshes[meshIndex].visibility;
}

UINT AnimationCount(OBJHANDLE vessel) {
    VesselRecord* record = RecordOf(vessel);
    return record ? static_cast<UINT>(record->animations.size()) : 0;
}

// Components form a linked list, so the index is reached by walking: component 2 follows next
// twice from first. A list that ends earlier gives null.
const MGROUP_TRANSFORM* AnimationTransform(OBJHANDLE vessel, UINT anim, UINT component) {
    VesselRecord* record = RecordOf(vessel);
    if (!record || anim >= record->animations.size()) return nullptr;
    const AnimationComponent* found = record->animations[anim].first;
    for (UINT i = 0; found && i < component; ++i) found = found->next;
    return found ? found->transform : nullptr;
}

double AnimationState(OBJHANDLE vessel, UINT anim) {
    VesselRecord* record = RecordOf(vessel);
    if (!record || anim >= record->animationStates.size()) return 0.0;
    return record->animationStates[anim];
}

const std::vector<TextCall>& HudCalls() {
    return gWorld.hud.calls;
}

// The last byte is set to zero on each read, so text that fills the whole buffer still ends. The
// pointer leads to the live buffer, and later writes show through it.
const char* DebugLine() {
    World& world = gWorld;
    world.debugLine[OAPI_DEBUGSTRING_CAPACITY - 1] = '\0';
    return world.debugLine;
}

std::vector<std::string> DefaultParserLines(OBJHANDLE vessel) {
    VesselRecord* record = RecordOf(vessel);
    return record ? record->parsed : std::vector<std::string>();
}

// Closing a box only clears its open flag, so the fields of a closed one are not copied and the
// defaults are returned.
InputBoxInfo InputBoxState() {
    const InputBox& box = gWorld.inputBox;
    InputBoxInfo info;
    if (!box.open) return info;
    info.open = true;
    info.title = box.title;
    info.initialText = box.initialText;
    info.width = box.width;
    info.owner = box.owner ? HandleFromU32(box.owner) : nullptr;
    return info;
}

}  // namespace sim
