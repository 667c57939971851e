// The host's pieces that only Windows needs: there the module's own calls into the operating
// system are the real ones, so the host works on the real file system and loader too.
#pragma once

#ifdef _WIN32

#include <string>

// No platform header here: the host's TextOutA (sim/world/hud_text_win32.cpp) must not see the
// platform's TextOutA.

namespace sim {

// Makes the tree root the working folder, as the simulator runs in its installation folder,
// so that relative host paths resolve there. Returns the root as an absolute path; when the
// folder cannot be entered, says why in *problem.
std::string EnterWorkingFolder(const std::string& root, std::string* problem);

// A host path names a place below the working folder: not absolute, no drive or stream
// (no ':'), no ".." part.
bool StaysBelowWorkingFolder(const char* path);

// The platform's own TextOutA, for device contexts that are not the host's.
int PlatformTextOut(void* hdc, int x, int y, const char* text, int count);

}  // namespace sim

#endif
