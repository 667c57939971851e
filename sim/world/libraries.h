// Libraries loaded by file name, as the real host loads DLLs: once per file, the library's
// DllMain told of attach and detach; and the plug-ins that host.cfg activates.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace sim {

struct LoadedLibrary {
    std::string path;      // POSIX path it was opened from
    std::string fileName;  // last part of the path
    void* handle = nullptr;
    // The library's own exports asked for so far, by name (none: not one of its own). A
    // library's exports do not change while it is loaded.
    std::map<std::string, void*, std::less<>> exports;
};

// Opened once per path, DllMain attach. None with a message on failure.
LoadedLibrary* OpenLibrary(const std::string& posixPath, std::string* error);
LoadedLibrary* FindLibraryByHandle(void* handle);
LoadedLibrary* FindLibraryByFileName(const char* name);
// A symbol defined by the library itself (FindOwnExport), answered from the library's
// table of exports after the first time.
void* OwnExport(LoadedLibrary* library, const char* name);
void UnloadAllLibraries();
bool ActivatePlugins(std::string* error);  // host.cfg

}  // namespace sim
