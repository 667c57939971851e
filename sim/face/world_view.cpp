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

// The returned array belongs to the world and is overwritten by the next call that finds changes.
// Null means that no vessel is listed, yet *listChanged can still be true then, so it has to be
// looked at separately.
const ChangedVessel* TakeChanges(size_t* count, bool* listChanged) {
    World& world = gWorld;
    const size_t listed = world.changedVessels.size();
    *count = listed;
    *listChanged = world.vesselListChanged;
    world.vesselListChanged = false;
    if (listed == 0) return nullptr;  // the usual step: nothing to copy
    // The buffer grows but is not shrunk here, so after a step with 5 changes and then one with 2
    // it still holds 5 entries; *count is the bound to read by.
    if (world.takenChanges.size() < listed) world.takenChanges.resize(listed);
    ChangedVessel* taken = world.takenChanges.data();
    for (const ListedChange& change : world.changedVessels) {
        VesselRecord* record = change.record;
        // An entry without a record is still reported, by its token alone and with both change
        // fields zero.
        if (!record) {
            *taken++ = ChangedVessel{change.token, 0, 0};
            continue;
        }
        *taken++ = ChangedVessel{change.token, record->changes, record->animationsSet};
        // Reset together with the list below, so that no record stays marked as listed once the
        // list is empty.
        record->changeListed = false;
        record->changes = 0;
        record->animationsSet = 0;
    }
    world.changedVessels.clear();
    return world.takenChanges.data();
}

bool AnimationStateOf(OBJHANDLE vessel, UINT anim, double* state) {
    VesselRecord* record = RecordOf(vessel);
    // *state is left untouched on failure.
    if (!record || anim >= record->animationCount) return false;
    *state = record->animationStates[anim];
    return true;
}

// The pointer leads into the record's own storage, not to a copy, so it must not be kept beyond
// the life of that storage. An unknown vessel gives null and a count of 0.
const double* AnimationStates(OBJHANDLE vessel, UINT* count) {
    VesselRecord* record = RecordOf(vessel);
    *count = record ? record->animationCount : 0;
    return record ? record->animationStates.data() : nullptr;
}

// The lowest animation index wins when several move the group.
bool AnimationMovingGroup(OBJHANDLE vessel, UINT mesh, UINT group, UINT* anim) {
    VesselRecord* record = RecordOf(vessel);
    if (!record) return false;
    for (UINT a = 0; a < record->animations.size(); ++a)
        for (const AnimationComponent* c = record->animations[a].first; c; c = c->next) {
            const MGROUP_TRANSFORM* t = c->transform;
            // A transform without a group list is passed over, so it does not count as moving this
            // group.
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
    // Checked before the clear, so a failed call leaves the caller's lines as they were.
    if (!record || !lines) return false;
    lines->clear();
    SaveVesselLines(record, lines, false);
    return true;
}

// Looked up afresh at each call; null when the plug-in is not loaded or lacks the export.
const ActionAreaTable* ActionAreaTableOf() {
    LoadedLibrary* plugin = FindLibraryByFileName(CREW_PLUGIN_LIBRARY);
    if (!plugin) return nullptr;
    auto tableOf = reinterpret_cast<GetActionStructureAdressFn>(
        FindOwnExport(plugin->handle, CREW_PLUGIN_TABLE_EXPORT));
    return tableOf ? tableOf() : nullptr;
}

}  // namespace sim
