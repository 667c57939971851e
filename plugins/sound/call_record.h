// The plug-in's record of every call it receives, one line per call in the form of the run's
// SOUND event: the export's name, then its arguments separated by blanks (a vessel as its
// name, a text in quotes). Each line goes to the host's event output, when the host offered
// one, and to a log that tests read back.
#pragma once

#include <cstddef>

#include "host/host_types.h"
#include "plugin_export.h"
#include "plugins/host_contract.h"

constexpr size_t kCallLogCapacity = 262144;  // bytes; calls beyond it go to the events only
constexpr size_t kCallLineCapacity = 512;
constexpr size_t kQuotedTextCapacity = 400;  // a text argument, quoted and escaped
constexpr size_t kVesselNameCapacity = 256;

// Formats one call line, cut to the line capacity, and records it.
__attribute__((format(printf, 1, 2))) void RecordCall(const char* format, ...);

// The text in double quotes, '"' and line ends escaped, control characters as \xNN; a null
// text as "". Cut to the capacity.
void QuoteText(char* quoted, size_t capacity, const char* text);
// The vessel's name, or "-" for a handle that names no vessel.
void VesselNameText(char* name, size_t capacity, OBJHANDLE vessel);

// Empties the log and forgets the host's event output (the plug-in is being loaded).
void ResetCallRecord();

// The host hands its event output here after loading the plug-in.
SOUND_PLUGIN_EXPORT void KeldronSetHostEventSink(HostEventFn emit);
// The whole log, each line ending in '\n'.
SOUND_PLUGIN_EXPORT const char* SoundPluginLog();
SOUND_PLUGIN_EXPORT void SoundPluginClearLog();
