// What a vessel class's module says of itself, for the command line's --version.
#include <string>

#include "sim/face/sim.h"
#include "sim/platform/library_file.h"
#include "sim/world/class_loader.h"
#include "sim/world/fail.h"

namespace sim {

namespace {

// Asks the module behind a vessel class for its version number and date through two functions it
// exports. The class is found first, then its library, then both exports, and each step that fails
// ends the call with false before *version is written.
typedef int (*ModuleVersionFn)();
typedef const char* (*ModuleDateFn)();

}  // namespace

bool ClassModuleVersion(const char* className, ModuleVersion* version, std::string* error) {
    const VesselClass* vesselClass = FindVesselClass(className, error);
    if (!vesselClass) return false;
    void* library = vesselClass->module.library;
    if (!library) return Fail(error, std::string("vessel class '") + className + "' has no module");
    auto versionOf = reinterpret_cast<ModuleVersionFn>(FindOwnExport(library, "GetModuleVersion"));
    auto dateOf = reinterpret_cast<ModuleDateFn>(FindOwnExport(library, "ModuleDate"));
    if (!versionOf || !dateOf)
        return Fail(error, std::string("the module of vessel class '") + className +
                               "' exports no GetModuleVersion or no ModuleDate");
    version->version = versionOf();
    // A module may return no date; a std::string must not be assigned a null pointer, so it
    // becomes empty text.
    const char* date = dateOf();
    version->date = date ? date : "";
    return true;
}

}  // namespace sim
