// File access with host paths: relative to the simulator's working folder, '\' or '/' as the
// separator, each part matched without regard to letter case. A path that leaves the working
// folder (absolute, or with a ".." part) opens nothing.
#pragma once

#include <cstdio>

#include "host_types.h"

// fopen with a host path; the mode may carry the text flag 't'. Null when it cannot be opened.
HOSTAPI FILE* HostOpenFile(const char* path, const char* mode);

// remove with a host path; 0 when the file was removed.
HOSTAPI int HostRemoveFile(const char* path);
