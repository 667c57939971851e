// What those who show the world read of it step by step: which vessels changed, their
// animations, the heading their save writes, and the crew plug-in's action areas.
#include "host/crew_plugin.h"
#include "sim/face/sim.h"
#include "sim/platform/library_file.h"
#include "sim/world/libraries.h"
#include "sim/world/scenario_lines.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

const uint32_t* ChangedVessels(size_t* count) {
    *count = gWorld.changedVessels.size();
    return gWorld.changedVessels.data();
}

uint32_t ChangesOf(OBJHANDLE vessel) {
    VesselRecord* record = RecordOf(vessel);
    return record ? record->changes : 0;
}

void ForgetChanges() {
    World& world = gWorld;
    for (uint32_t token : world.changedVessels)
        if (VesselRecord* record = RecordOf(HandleFromU32(token))) {
            record->changeListed = false;
            record->changes = 0;
        }
    world.changedVessels.clear();
}

bool AnimationStateOf(OBJHANDLE vessel, UINT anim, double* state) {
    VesselRecord* record = RecordOf(vessel);
    if (!record || anim >= record->animationCount) return false;
    *state = record->animationStates[anim];
    return true;
}

bool AnimationMovingGroup(OBJHANDLE vessel, UINT mesh, UINT group, UINT* anim) {
    VesselRecord* record = RecordOf(vessel);
    if (!record) return false;
    for (UINT a = 0; a < record->animations.size(); ++a)
        for (const AnimationComponent* c = record->animations[a].first; c; c = c->next) {
            const MGROUP_TRANSFORM* t = c->transform;
            if (!t || t->mesh != mesh || !t->grp) continue;
            for (UINT i = 0; i < t->ngrp; ++i)
                if (t->grp[i] == group) {
                    *anim = a;
                    return true;
                }
        }
    return false;
}

bool SavedHeading(OBJHANDLE vessel, double* degrees) {
    VesselRecord* record = RecordOf(vessel);
    return record && WrittenHeadingOf(*record, degrees);
}

bool SavedLines(OBJHANDLE vessel, std::vector<std::string>* lines) {
    VesselRecord* record = RecordOf(vessel);
    if (!record || !lines) return false;
    lines->clear();
    SaveVesselLines(record, lines, false);
    return true;
}

const ActionAreaTable* ActionAreaTableOf() {
    LoadedLibrary* plugin = FindLibraryByFileName(CREW_PLUGIN_LIBRARY);
    if (!plugin) return nullptr;
    auto tableOf = reinterpret_cast<GetActionStructureAdressFn>(
        FindOwnExport(plugin->handle, CREW_PLUGIN_TABLE_EXPORT));
    return tableOf ? tableOf() : nullptr;
}

}  // namespace sim
