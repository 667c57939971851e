// Libraries loaded by file name, as the real host loads DLLs: once per file, the library's
// DllMain told of attach and detach; and the plug-ins that host.cfg activates.
#pragma once

#include <string>
#include <vector>

namespace sim {

// An export asked for by name. `asked` is where the name was last passed from: a module asks
// with the same text from the same place each time, so that is looked at first (and only
// compared, never read).
struct KnownExport {
    const char* asked;
    std::string name;
    void* symbol;
};

struct LoadedLibrary {
    std::string path;      // POSIX path it was opened from
    std::string fileName;  // last part of the path
    void* handle = nullptr;
    // The library's own exports asked for so far (symbol none: not one of its own), in the
    // order first asked. A library's exports do not change while it is loaded.
    std::vector<KnownExport> exports;
    // The host paths LoadLibraryA was given for it, as given: asked again by one of them, the
    // loaded library is handed back without the file being looked at, as the platform's loader
    // finds a loaded module by its name before it goes to the disk.
    std::vector<std::string> askedAs;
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
