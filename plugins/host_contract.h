// What the stand-in plug-ins and the headless host agree on between themselves, beyond what
// host/ declares for every module: the host's event line that a plug-in may write to, and the
// crew plug-in's entry for a walking crew member's action. No vessel module sees this.
#pragma once

#include <cstdint>

// After loading a plug-in that host.cfg activates, the host calls the plug-in's export
// HOST_EVENT_SINK_EXPORT, if it has one, with a function that puts one event line "KIND text"
// in the run's output, in order with the host's own events.
#define HOST_EVENT_SINK_EXPORT "KeldronSetHostEventSink"

// kind: one word such as "SOUND"; text: the rest of the event line.
typedef void (*HostEventFn)(const char* kind, const char* text);
typedef void (*SetHostEventSinkFn)(HostEventFn emit);

// The crew plug-in's action entry, which the host calls when a walking crew member works the
// action area it stands in (the script's action): walker is the crew vessel's handle in its
// 32-bit form; on kCrewActionTriggered the owner's handle (32-bit form) and the area id are
// given back, and the plug-in has written the trigger into its table.
#define CREW_PLUGIN_ACTION_EXPORT "CrewPluginAction"
typedef int32_t (*CrewPluginActionFn)(uint32_t walker, uint32_t* owner, int32_t* areaId);

enum CrewActionResult : int32_t {
    kCrewActionTriggered = 1,  // an area was triggered
    kCrewActionNoArea = 0,     // the crew vessel stands in no area
    kCrewActionNotCrew = -1,   // the vessel is not one of the plug-in's crew vessels
};
