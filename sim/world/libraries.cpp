// Libraries loaded by file name, as the real host loads DLLs: dlopen once per file, the
// library's DllMain told of attach and detach, lookups limited to the library's own exports.
#include "sim/world/libraries.h"

#include <cstring>

#include "host/text.h"
#include "host/win_api.h"
#include "plugins/host_contract.h"
#include "sim/formats/text_lines.h"
#include "sim/platform/library_file.h"
#include "sim/platform/tree_file.h"
#include "sim/world/callbacks.h"
#include "sim/world/events.h"
#include "sim/world/fail.h"
#include "sim/world/world.h"

namespace sim {

namespace {

std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

DllEntryFn EntryOf(void* handle) {
#ifdef _WIN32
    return nullptr;  // the real loader calls a Windows library's DllMain itself
#else
    return reinterpret_cast<DllEntryFn>(FindOwnExport(handle, "DllMain"));
#endif
}

#ifdef _WIN32
// A library that something in the process loaded through the real loader (the module loads
// the crew plug-in itself), taken into the host's list with a reference of its own. None when
// no library of that file name is loaded.
LoadedLibrary* AdoptLoadedLibrary(const char* fileName) {
    HMODULE library = GetModuleHandleA(fileName);
    if (!library) return nullptr;
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(library, path, sizeof path);
    if (length == 0 || length >= sizeof path) return nullptr;
    return OpenLibrary(path, nullptr);
}
#endif

}  // namespace

LoadedLibrary* FindLibraryByHandle(void* handle) {
    if (!handle) return nullptr;
    for (auto& library : gWorld.libraries)
        if (library->handle == handle) return library.get();
    return nullptr;
}

// Matched by file name without regard to case; a name without an extension means ".dll".
LoadedLibrary* FindLibraryByFileName(const char* name) {
    if (!name) return nullptr;
    std::string wanted = FileNameOf(name);
    if (wanted.find('.') == std::string::npos) wanted += ".dll";
    for (auto& library : gWorld.libraries)
        if (EqualsIgnoreCase(library->fileName.c_str(), wanted.c_str())) return library.get();
#ifdef _WIN32
    return AdoptLoadedLibrary(wanted.c_str());  // loaded by a module through the real loader
#else
    return nullptr;
#endif
}

void* OwnExport(LoadedLibrary* library, const char* name) {
    if (!library || !name) return nullptr;
    for (const KnownExport& known : library->exports)
        if (known.asked == name && strcmp(known.name.c_str(), name) == 0) return known.symbol;
    for (KnownExport& known : library->exports)
        if (strcmp(known.name.c_str(), name) == 0) {
            known.asked = name;
            return known.symbol;
        }
    void* symbol = FindOwnExport(library->handle, name);
    library->exports.push_back(KnownExport{name, name, symbol});
    return symbol;
}

LoadedLibrary* OpenLibrary(const std::string& posixPath, std::string* error) {
    World& world = gWorld;
    for (auto& library : world.libraries)
        if (library->path == posixPath) return library.get();
    std::string reason;
    void* handle = OpenLibraryFile(posixPath, &reason);
    if (!handle) {
        if (error) *error = "cannot load " + posixPath + ": " + reason;
        return nullptr;
    }
    if (LoadedLibrary* same = FindLibraryByHandle(handle)) {  // the same file by another path
        CloseLibraryFile(handle);
        return same;
    }
    auto fresh = std::make_unique<LoadedLibrary>();
    fresh->path = posixPath;
    fresh->fileName = FileNameOf(posixPath);
    fresh->handle = handle;
    LoadedLibrary* library = fresh.get();
    world.libraries.push_back(std::move(fresh));  // listed first: DllMain may look itself up
    DllEntryFn entry = EntryOf(handle);
    if (!entry) return library;
    bool attached;
    {
        CallbackScope scope;
        attached = entry(static_cast<HINSTANCE>(handle), DLL_PROCESS_ATTACH, nullptr) != 0;
    }
    if (attached) return library;
    for (auto it = world.libraries.begin(); it != world.libraries.end(); ++it)
        if (it->get() == library) {
            world.libraries.erase(it);
            break;
        }
    CloseLibraryFile(handle);
    if (error) *error = "cannot load " + posixPath + ": its DllMain refused to attach";
    return nullptr;
}

void UnloadAllLibraries() {
    World& world = gWorld;
    world.classModules.clear();
    while (!world.libraries.empty()) {
        void* handle = world.libraries.back()->handle;
        if (DllEntryFn entry = EntryOf(handle)) {
            CallbackScope scope;
            entry(static_cast<HINSTANCE>(handle), DLL_PROCESS_DETACH, nullptr);
        }
        world.libraries.pop_back();
        CloseLibraryFile(handle);
    }
}

// A plug-in that cannot be loaded is a warning, as the real host carries on without it; a
// line that is not an ACTIVATE line is refused.
bool ActivatePlugins(std::string* error) {
    std::string config, reason;
    if (!ReadTreeText("host.cfg", &config, &reason)) {
        if (reason == kNoSuchTreeFile) return true;  // nothing to activate
        return Fail(error, "cannot read host.cfg: " + reason);
    }
    const std::vector<std::string> lines = TrimmedLines(config);
    constexpr const char* kActivate = "ACTIVATE";
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string where = "host.cfg:" + std::to_string(i + 1) + ": ";
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        size_t keyLength = strlen(kActivate);
        bool isActivate =
            StartsWithIgnoreCase(line.c_str(), kActivate) &&
            (line.size() == keyLength || line[keyLength] == ' ' || line[keyLength] == '\t');
        if (!isActivate) {
            return Fail(error, where + "unknown line " + QuotedLine(line));
        }
        std::string pluginPath = Trim(line.substr(keyLength));
        if (pluginPath.empty()) {
            return Fail(error, where + "ACTIVATE names no plug-in");
        }
        std::string posixPath;
        if (!FindTreeFile(pluginPath.c_str(), &posixPath, &reason)) {
            Warn(where + "plug-in '" + pluginPath + "' not loaded: " + reason);
            continue;
        }
        std::string message;
        LoadedLibrary* plugin = OpenLibrary(posixPath, &message);
        if (!plugin) {
            Warn(where + "plug-in '" + pluginPath + "' not loaded: " + message);
            continue;
        }
        // A stand-in plug-in that reports what it receives gets a line into the run's events.
        if (auto offer = reinterpret_cast<SetHostEventSinkFn>(
                FindOwnExport(plugin->handle, HOST_EVENT_SINK_EXPORT)))
            offer([](const char* kind, const char* text) {
                if (kind) EmitEvent(kind, text ? text : "");
            });
    }
    return true;
}

}  // namespace sim

#ifndef _WIN32  // Windows: the real loader
using sim::Fault;
using sim::Refused;

namespace {

// Host paths are matched as the platform matches them: without regard to case, either slash.
bool SameHostPath(const std::string& known, const char* asked) {
    size_t i = 0;
    for (; i < known.size() && asked[i]; ++i) {
        char a = known[i] == '/' ? '\\' : known[i];
        char b = asked[i] == '/' ? '\\' : asked[i];
        if (AsciiLower(a) != AsciiLower(b)) return false;
    }
    return i == known.size() && !asked[i];
}

sim::LoadedLibrary* LoadedAs(const char* path) {
    for (auto& library : sim::gWorld.libraries)
        for (const std::string& name : library->askedAs)
            if (SameHostPath(name, path)) return library.get();
    return nullptr;
}

}  // namespace

HMODULE LoadLibraryA(const char* path) {
    if (Refused(Fault::LibraryAbsent) || !path) return nullptr;
    if (sim::LoadedLibrary* loaded = LoadedAs(path)) return loaded->handle;
    std::string posixPath, reason;
    if (!sim::FindTreeFile(path, &posixPath, &reason)) return nullptr;
    sim::LoadedLibrary* library = sim::OpenLibrary(posixPath, nullptr);
    if (!library) return nullptr;
    library->askedAs.emplace_back(path);
    return library->handle;
}

HMODULE GetModuleHandleA(const char* name) {
    if (Refused(Fault::LibraryAbsent)) return nullptr;
    sim::LoadedLibrary* library = sim::FindLibraryByFileName(name);
    return library ? library->handle : nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    return reinterpret_cast<FARPROC>(sim::OwnExport(sim::FindLibraryByHandle(module), name));
}
#endif
