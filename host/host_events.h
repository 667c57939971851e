// The host's event output as a stand-in plug-in reaches it. After loading a plug-in that
// host.cfg activates, the host calls the plug-in's export HOST_EVENT_SINK_EXPORT, if it has
// one, with a function that puts one event line "KIND text" in the run's output, in order
// with the host's own events.
#pragma once

#define HOST_EVENT_SINK_EXPORT "KeldronSetHostEventSink"

// kind: one word such as "SOUND"; text: the rest of the event line.
typedef void (*HostEventFn)(const char* kind, const char* text);
typedef void (*SetHostEventSinkFn)(HostEventFn emit);
