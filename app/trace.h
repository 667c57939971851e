// --trace: every event of the run as one JSON object per line,
// {"t":12.34,"kind":"HUD","text":"\"Welcome aboard ...\""}; DUMP and AREAS add "lines".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace app {

struct TraceFile {
    FILE* file = nullptr;   // none: tracing is off
    std::string shownPath;  // names the file in messages
    int failure = 0;        // errno of the first write that failed; 0 none
};

// Creates the file at path; shownPath names it in the message when that fails.
bool OpenTrace(const std::string& path, const std::string& shownPath, TraceFile* trace,
               std::string* error);
// lines may be none; when given they go into a "lines" array.
void TraceEvent(TraceFile* trace, double simTime, const char* kind, const char* text,
                const std::vector<std::string>* lines);
// False with a message when something could not be written.
bool CloseTrace(TraceFile* trace, std::string* error);

// text as a JSON string, quotes included. Bytes from 0x80 up are taken as Latin-1, so the
// result is plain ASCII and valid whatever the text holds.
std::string JsonString(const char* text);

}  // namespace app
