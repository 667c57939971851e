// A log file at the root of the add-on tree, for what happens while a library is going away
// (its in-memory log goes with it).
#pragma once

#include <string>

#include "host/win_api.h"

#define TREE_LOG_FILE "lifecycle.log"

void AppendTreeLog(const char* line);
// File name of the library that holds `address` ("Probe.dll").
const char* LibraryFileName(const void* address);
// The line for a call of a library's entry routine: "attach <file>" for a process attach,
// "detach <file>" otherwise, <file> being the library that holds `entry`. The line of a process
// detach also goes to the tree log.
std::string RecordEntryCall(DWORD reason, const void* entry);
