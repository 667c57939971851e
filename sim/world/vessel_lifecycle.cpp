// Vessels coming and going: creation through the class's module (ovcInit, class set-up,
// scenario state, post-creation), deletion at the end of the step, and the end of the world.
#include "sim/world/vessel_lifecycle.h"

#include <algorithm>

#include "host/handle32.h"
#include "sim/world/callbacks.h"
#include "sim/world/class_loader.h"
#include "sim/world/events.h"
#include "sim/world/fail.h"
#include "sim/world/input_box.h"
#include "sim/world/scenario_streams.h"
#include "sim/world/vessel_record.h"
#include "sim/world/vessel_state.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// Stands in for a vessel that is no longer stepped: its post-step does nothing.
VESSEL2 gIdleStepper(nullptr, 1);

// Swapping this shared object in for a vessel's callbacks, instead of erasing the entry, keeps
// steppers and stepped the same length and shifts no index.
VESSEL2* IdleStepper() {
    return &gIdleStepper;
}

// A name that a scenario's NAME:CLASS line gives back as it was, so that every vessel of the
// world can be saved and loaded again.
bool NameAScenarioHolds(const std::string& name) {
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 names, pass instead of counting as
    // negative and so below 0x20. A ':' is refused because "A:B" of class C would be written as
    // "A:B:C".
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == ':') return false;
    // front and back need a name that is not empty; CheckRequest has turned empty ones away
    // before.
    return name.front() != ' ' && name.back() != ' ';
}

// Runs before anything is registered, so a refused request leaves the vessel lists as they were.
// The first failed check supplies the message.
bool CheckRequest(const CreationRequest& request, std::string* error) {
    World& world = gWorld;
    // A null name becomes an empty one here and is refused below; building a std::string from null
    // would be undefined.
    std::string name = request.name ? request.name : "";
    if (!world.running || world.stopping) return Fail(error, "the host is not running");
    if (name.empty()) return Fail(error, "a vessel needs a name");
    if (!request.className || !*request.className)
        return Fail(error, "vessel '" + name + "' needs a class");
    if (!NameAScenarioHolds(name))
        return Fail(error, "a vessel named '" + name +
                               "' could not be saved: a name holds no ':' and no control "
                               "character, and neither begins nor ends with a blank");
    if (FindRecordByName(request.name))
        return Fail(error, "a vessel named '" + name + "' exists already");
    const VESSELSTATUS* status = request.status;
    // A null status is allowed: CreateVesselRecord then places the vessel on the surface.
    if (status && !(WithinWorld(status->rpos) && WithinWorld(status->rvel) &&
                    WithinWorld(status->arot) && WithinWorld(status->vrot)))
        return Fail(error, "vessel '" + name + "': " + kOutsideWorld);
    return true;
}

// The plain copy of the list's slots that oapiGetVesselByIndex reads.
void NoteVesselList() {
    // Must run after each change to vesselTokens, since growth can move the vector's storage and
    // leave tokenList dangling.
    World& world = gWorld;
    world.tokenList = world.vesselTokens.data();
    world.vesselCount = static_cast<uint32_t>(world.vesselTokens.size());
    world.vesselListChanged = true;
}

VesselRecord* Register(std::unique_ptr<VesselRecord> record) {
    World& world = gWorld;
    VesselRecord* raw = record.get();
    const uint32_t slot = SlotOf(raw->token);
    // The slot is a direct index: slot 5 in a table of 3 grows it to 6 and leaves slots 3 and 4
    // empty.
    if (world.byToken.size() <= slot) world.byToken.resize(slot + 1);
    world.byToken[slot] = TokenSlot{raw, nullptr, &raw->className[0]};
    // The resize may have moved the table, so the pointer and limit that GetClassName reads are
    // taken again.
    world.tokenTable = world.byToken.data();
    world.tokenLimit = static_cast<uint32_t>(world.byToken.size());
    world.byName.emplace(raw->name, raw);
    // vessels and vesselTokens grow together, so one index serves both; Unregister relies on that.
    world.vessels.push_back(std::move(record));
    world.vesselTokens.push_back(raw->token);
    NoteVesselList();
    NoteChange(raw, kVesselCreated);
    return raw;
}

void Unregister(VesselRecord* record) {
    World& world = gWorld;
    world.byToken[SlotOf(record->token)] = TokenSlot{};
    // A null record marks the vessel as gone. An entry already listed is reused, so its earlier
    // changes give way to the deletion; otherwise a new entry carries the token.
    if (record->changeListed)  // gone
        world.changedVessels[record->changeSlot].record = nullptr;
    else
        world.changedVessels.push_back(ListedChange{record->token, nullptr});
    world.byName.erase(record->name);
    auto stepped = std::find(world.stepped.begin(), world.stepped.end(), record);
    if (stepped != world.stepped.end()) {
        // Both arrays share one index. steppers goes first because the index is worked out from
        // the iterator that erasing from stepped invalidates.
        world.steppers.erase(world.steppers.begin() + (stepped - world.stepped.begin()));
        world.stepped.erase(stepped);
    }
    auto found = std::find_if(world.vessels.begin(), world.vessels.end(),
                              [record](const auto& r) { return r.get() == record; });
    if (found == world.vessels.end()) return;
    world.vesselTokens.erase(world.vesselTokens.begin() + (found - world.vessels.begin()));
    // Destroys the record, so `record` must not be used after this; the token was erased first,
    // while `found` was still valid.
    world.vessels.erase(found);
    NoteVesselList();
}

// Each step only while the vessel has not asked for its own deletion meanwhile.
void RunCreationCallbacks(VesselRecord* record, const std::vector<std::string>& configLines,
                          const CreationRequest& request) {
    const std::vector<std::string>* scenarioLines = request.scenarioLines;
    VESSEL2* callbacks = record->callbacks;
    if (!callbacks) return;
    CallbackScope scope(record);
    ScenarioStream config;
    config.lines = &configLines;
    {
        // The handle is live only within this block, so one that the module keeps from
        // clbkSetClassCaps names nothing later.
        StreamScope live(&config);
        callbacks->clbkSetClassCaps(&config);
    }
    if (scenarioLines && Callable(record)) {
        ScenarioStream lines;
        lines.lines = scenarioLines;
        lines.file = request.scenarioFile;
        lines.lineNumbers = request.scenarioLineNumbers;
        StreamScope live(&lines);
        // Room for every line once: a module hands most of them to the default parser.
        record->parsed.reserve(record->parsed.size() + scenarioLines->size());
        record->dropped.reserve(record->dropped.size() + scenarioLines->size());
        VESSELSTATUS status;
        FillStatus(*record, &status);
        // Points at a stream on this stack frame, so it is set just for the load callback and
        // cleared before the stream goes.
        record->loading = &lines;
        callbacks->clbkLoadStateEx(&lines, &status);
        record->loading = nullptr;
    }
    if (Callable(record)) callbacks->clbkPostCreation();
}

void ExitInterface(VesselRecord* record) {
    World& world = gWorld;
    // Set before the module's exit code runs, so that a request from there to delete this same
    // vessel is refused.
    record->ending = true;
    // Takes the interface out of stepping before it is freed; the steppers would otherwise hold a
    // dangling pointer.
    SetStepper(record, nullptr);
    // With the depth raised, deletions that the exit code asks for are queued instead of running
    // inside it.
    ++world.callbackDepth;
    if (record->exitFn)
        record->exitFn(record->iface);
    else
        delete record->iface;
    --world.callbackDepth;
    record->iface = nullptr;
    NoteInterface(*record);
    record->callbacks = nullptr;
}

void MoveFocusAway(uint32_t token, OBJHANDLE alternative) {
    World& world = gWorld;
    if (world.focus != token) return;
    world.focus = 0;
    // Runs after Unregister, so the deleted vessel cannot be picked. The alternative wins if it is
    // callable, then the first callable vessel in list order; with neither, the focus stays 0.
    VesselRecord* next = RecordOf(alternative);
    if (!Callable(next)) {
        next = nullptr;
        for (auto& record : world.vessels)
            if (Callable(record.get())) {
                next = record.get();
                break;
            }
    }
    if (next) SetFocusToken(next->token);
}

void EndVessel(VesselRecord* record, OBJHANDLE alternative) {
    CloseInputBoxOf(record->token);  // its answer would call into a vessel that is gone
    ExitInterface(record);
    // Name and token are copied because Unregister frees the record, while the event and the focus
    // still need them.
    std::string name = record->name;
    uint32_t token = record->token;
    Unregister(record);
    EmitEvent("DELETE", name);
    MoveFocusAway(token, alternative);
}

}  // namespace

void SetStepper(const VesselRecord* record, VESSEL2* callbacks) {
    World& world = gWorld;
    // The test comes before the decrement, so size 3 visits 2, 1, 0 and an empty list is skipped
    // without wrapping the unsigned index.
    for (size_t i = world.stepped.size(); i-- > 0;)  // the newest first
        if (world.stepped[i] == record) {
            world.steppers[i] = callbacks ? callbacks : IdleStepper();
            return;
        }
    // A vessel with no entry has nothing to silence.
    if (!callbacks) return;
    world.steppers.push_back(callbacks);
    world.stepped.push_back(record);
}

VesselRecord* CreateVesselRecord(const CreationRequest& request, std::string* error) {
    if (!CheckRequest(request, error)) return nullptr;
    std::string className = request.className;
    const VesselClass* vesselClass = FindVesselClass(className, error);
    if (!vesselClass) return nullptr;
    const ClassModule module = vesselClass->module;

    auto fresh = std::make_unique<VesselRecord>();
    fresh->token = NewToken();
    fresh->name = request.name;
    fresh->className = className;
    if (request.status)
        ApplyStatus(fresh.get(), *request.status);
    else
        PlaceOnSurface(fresh.get(), SurfaceSpot{});
    // Registered before the module's init, so that the handle passed to ovcInit already finds its
    // record.
    VesselRecord* record = Register(std::move(fresh));

    CallbackScope scope(record);
    OBJHANDLE handle = HandleOf(*record);
    record->iface = module.init ? module.init(handle, 1) : new VESSEL2(handle, 1);
    NoteInterface(*record);
    // Unregister frees the record, so the message is built from the request and the local class
    // name.
    if (!record->iface) {
        Unregister(record);
        Fail(error, "class '" + className + "': the module's ovcInit gave no vessel for '" +
                        std::string(request.name) + "'");
        return nullptr;
    }
    // Null when the module's object is not a VESSEL2; such a vessel exists but gets no creation
    // callbacks and is not added to the steppers here.
    record->callbacks = dynamic_cast<VESSEL2*>(record->iface);
    World& world = gWorld;
    if (module.init && record->callbacks) {  // the host's own vessels do nothing after a step
        world.steppers.push_back(record->callbacks);
        world.stepped.push_back(record);
    }
    // Null for the host's own vessels, which ExitInterface then deletes, matching the `new` above.
    record->exitFn = module.init ? module.exit : nullptr;
    // Reported once the vessel exists, so that what its creation callbacks do comes after it.
    EmitEvent("CREATE", record->name + " " + record->className);
    RunCreationCallbacks(record, vesselClass->configLines, request);
    return record;
}

OBJHANDLE CreateVesselAt(const char* name, const char* className, const VESSELSTATUS& status,
                         std::string* error) {
    CallbackScope scope;
    VesselRecord* record = CreateVesselRecord(
        CreationRequest{name, className, &status, nullptr, nullptr, nullptr}, error);
    return record ? HandleOf(*record) : nullptr;
}

bool DeleteVesselRecord(OBJHANDLE vessel, OBJHANDLE alternative) {
    World& world = gWorld;
    VesselRecord* record = RecordOf(vessel);
    if (!record || world.stopping || record->ending) return false;
    // A second request succeeds without queueing again, so the first one's alternative stands.
    if (record->deletePending) return true;
    // While a callback is running, the vessel's own code may still be on the stack, so freeing it
    // waits for FlushDeletions; until then it is stepped idly.
    if (world.callbackDepth > 0) {
        record->deletePending = true;
        SetStepper(record, nullptr);
        world.pendingDeletions.push_back(PendingDeletion{record->token, alternative});
        return true;
    }
    EndVessel(record, alternative);
    FlushDeletions();  // those that its ovcExit asked for
    return true;
}

void FlushDeletions() {
    World& world = gWorld;
    // A call made during a flush returns at once; the loop already running reaches whatever was
    // added.
    if (world.flushing || world.pendingDeletions.empty()) return;
    world.flushing = true;
    // The size is read anew each round: if the exit of the only entry queues another vessel, the
    // size becomes 2 and both are ended here. Iterators would not survive that growth.
    for (size_t i = 0; i < world.pendingDeletions.size(); ++i) {
        PendingDeletion pending = world.pendingDeletions[i];  // the list may grow meanwhile
        VesselRecord* record = RecordOf(HandleFromU32(pending.token));
        if (record && !record->ending) EndVessel(record, pending.alternative);
    }
    world.pendingDeletions.clear();
    world.flushing = false;
}

void EndAllVessels() {
    World& world = gWorld;
    // While this is set, CheckRequest refuses creation and DeleteVesselRecord refuses deletion, so
    // exit code cannot change the vessel list through them during the loop.
    world.stopping = true;
    world.steppers.clear();  // no step runs again: no exit needs to look for its stepper
    world.stepped.clear();
    // All interfaces end before any record is destroyed, so one vessel's exit code can still look
    // up the others. No DELETE events are sent on this path.
    for (auto& record : world.vessels) ExitInterface(record.get());
    world.vessels.clear();
    world.vesselTokens.clear();
    NoteVesselList();
    world.byToken.clear();
    world.tokenTable = nullptr;
    world.tokenLimit = 0;
    world.byName.clear();
    world.pendingDeletions.clear();
    world.focus = 0;
    world.stopping = false;
}

}  // namespace sim
