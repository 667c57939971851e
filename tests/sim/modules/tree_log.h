// A log file at the root of the add-on tree, for what happens while a library is going away
// (its in-memory log goes with it).
#pragma once

#define TREE_LOG_FILE "lifecycle.log"

void AppendTreeLog(const char* line);
// File name of the library that holds `address` ("Probe.dll").
const char* LibraryFileName(const void* address);
