// The plug-in's record of every call it receives, one line per call, for tests to read back.
#pragma once

#include <cstddef>

#include "plugin_export.h"

constexpr size_t kPluginLogCapacity = 32768;  // bytes; the oldest lines go when it is full
constexpr size_t kPluginLogLineCapacity = 512;

// Formats one line (without its '\n'), cut to the line capacity, and appends it.
__attribute__((format(printf, 1, 2))) void LogLine(const char* format, ...);

// The whole log, each line ending in '\n'.
CREW_PLUGIN_EXPORT const char* CrewPluginLog();
CREW_PLUGIN_EXPORT void CrewPluginClearLog();
