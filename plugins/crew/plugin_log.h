// The plug-in's record of every call it receives, one line per call, for tests to read back.
#pragma once

#include <cstddef>

#include "plugin_export.h"

constexpr size_t kPluginLogCapacity = 32768;  // bytes; the oldest lines go when it is full
constexpr size_t kPluginLogLineCapacity = 512;

// Appends one line (without its '\n').
void LogLine(const char* line);

// The whole log, each line ending in '\n'.
CREW_PLUGIN_EXPORT const char* CrewPluginLog();
CREW_PLUGIN_EXPORT void CrewPluginClearLog();
