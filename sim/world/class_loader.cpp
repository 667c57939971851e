// Vessel classes: Config/Vessels/<CLASS>.cfg names the module (`Module = NAME`), which the
// host opens as Modules\NAME.dll, once per file, and asks for ovcInit and ovcExit.
#include "sim/world/class_loader.h"

#include <cstring>

#include "host/text.h"
#include "sim/formats/text_lines.h"
#include "sim/platform/library_file.h"
#include "sim/platform/tree_file.h"
#include "sim/world/events.h"
#include "sim/world/fail.h"
#include "sim/world/libraries.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// Turns a class name into a VesselClass by reading its config and then loading the module named
// there. Results are kept at two levels: finished classes by class name, and module entry points
// by the module's resolved path, so classes that name the same module share them. A failure in
// either step passes up with a message naming the class. A class that names no module still
// succeeds, with its module functions left unset.
constexpr const char* kModuleKey = "Module";

// "Module = NAME" -> NAME; the key is matched without regard to case.
bool ModuleLineValue(const std::string& line, std::string* value) {
    size_t keyLength = strlen(kModuleKey);
    if (!StartsWithIgnoreCase(line.c_str(), kModuleKey)) return false;
    std::string rest = Trim(line.substr(keyLength));
    // Requiring the equals sign right after the key rejects longer keys that merely begin with it:
    // "Modules = A" leaves "s = A" and fails, while "module = A" leaves "= A" and yields "A".
    if (rest.empty() || rest[0] != '=') return false;
    *value = Trim(rest.substr(1));
    return true;
}

}  // namespace

namespace {

// Reads Config/Vessels/<className>.cfg; moduleName is empty when the class names none.
bool ReadClassConfig(const std::string& className, std::vector<std::string>* lines,
                     std::string* moduleName, std::string* error) {
    std::string hostPath = "Config\\Vessels\\" + className + ".cfg";
    std::string text, reason;
    if (!ReadTreeText(hostPath.c_str(), &text, &reason)) {
        // The reason text tells a missing file, reported as an unknown class, from one that exists
        // but could not be read.
        if (reason == kNoSuchTreeFile)
            return Fail(error,
                        "unknown vessel class '" + className + "': no class file " + hostPath);
        return Fail(error,
                    "vessel class '" + className + "': cannot read " + hostPath + ": " + reason);
    }
    *lines = TrimmedLines(text);
    // Cleared first, so that a config without a module line gives an empty name whatever the
    // caller passed in.
    moduleName->clear();
    // The first matching line decides, even with an empty value: "Module =" ends the search and
    // counts as naming no module.
    for (const std::string& line : *lines)
        if (ModuleLineValue(line, moduleName)) break;
    if (moduleName->empty())
        Warn("vessel class '" + className + "': " + hostPath +
             " names no module; its vessels get the host's default behaviour");
    return true;
}

bool LoadClassModule(const std::string& className, const std::string& moduleName,
                     ClassModule* module, std::string* error) {
    std::string hostPath = "Modules\\" + moduleName + ".dll";
    std::string posixPath, reason;
    if (!FindTreeFile(hostPath.c_str(), &posixPath, &reason)) {
        if (reason == kNoSuchTreeFile)
            return Fail(error,
                        "vessel class '" + className + "': module file " + hostPath + " not found");
        return Fail(error,
                    "vessel class '" + className + "': module file " + hostPath + ": " + reason);
    }
    // A module already opened for another class is answered from here, without opening the library
    // or looking up its exports again.
    for (const auto& known : gWorld.classModules)
        if (known.first == posixPath) {
            *module = known.second;
            return true;
        }
    std::string message;
    LoadedLibrary* library = OpenLibrary(posixPath, &message);
    if (!library) return Fail(error, "vessel class '" + className + "': " + message);
    ClassModule found;
    found.library = library->handle;
    found.init = reinterpret_cast<OvcInitFn>(FindOwnExport(library->handle, "ovcInit"));
    found.exit = reinterpret_cast<OvcExitFn>(FindOwnExport(library->handle, "ovcExit"));
    // Only ovcInit is required; without an ovcExit the exit pointer simply stays null, so callers
    // must check it before use.
    if (!found.init)
        return Fail(error,
                    "vessel class '" + className + "': module " + hostPath + " has no ovcInit");
    // Recorded only after the check above, so an entry in this list has a usable ovcInit.
    gWorld.classModules.emplace_back(posixPath, found);
    *module = found;
    return true;
}

}  // namespace

// A class that cannot be made is not remembered: its files may be mended during the run.
const VesselClass* FindVesselClass(const std::string& className, std::string* error) {
    auto known = gWorld.classes.find(className);
    if (known != gWorld.classes.end()) return &known->second;
    VesselClass fresh;
    std::string moduleName;
    if (!ReadClassConfig(className, &fresh.configLines, &moduleName, error)) return nullptr;
    // The class is built in a local, so returning early here leaves the table of classes untouched
    // and the next request starts afresh.
    if (!moduleName.empty() && !LoadClassModule(className, moduleName, &fresh.module, error))
        return nullptr;
    return &gWorld.classes.emplace(className, std::move(fresh)).first->second;
}

}  // namespace sim
