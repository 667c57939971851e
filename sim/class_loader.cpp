// Vessel classes: Config/Vessels/<CLASS>.cfg names the module (`Module = NAME`), which the
// host opens as Modules\NAME.dll, once per file, and asks for ovcInit and ovcExit.
#include <cstring>

#include "host/text.h"
#include "sim/host_path.h"
#include "sim/text_lines.h"
#include "sim/world.h"

namespace sim {

namespace {

constexpr const char* kModuleKey = "Module";

// "Module = NAME" -> NAME; the key is matched without regard to case.
bool ModuleLineValue(const std::string& line, std::string* value) {
    size_t keyLength = strlen(kModuleKey);
    if (!StartsWithIgnoreCase(line.c_str(), kModuleKey)) return false;
    std::string rest = Trim(line.substr(keyLength));
    // The key test is only a prefix test. "Modules = X" passes it, but leaves "s = X", which is
    // rejected here for not starting with '='.
    if (rest.empty() || rest[0] != '=') return false;
    *value = Trim(rest.substr(1));
    return true;
}

}  // namespace

// The first Module line wins, even one with an empty value. A class file without such a line is no
// failure: the result is true and moduleName is empty, so the caller has to check it. error may be
// null, the other two pointers may not.
bool ReadClassConfig(const std::string& className, std::vector<std::string>* lines,
                     std::string* moduleName, std::string* error) {
    std::string hostPath = "Config\\Vessels\\" + className + ".cfg";
    std::string posixPath;
    if (!ResolveHostPath(hostPath.c_str(), true, &posixPath)) {
        if (error) *error = "unknown vessel class '" + className + "': no class file " + hostPath;
        return false;
    }
    if (!ReadTrimmedLines(posixPath, lines)) {
        if (error) *error = "vessel class '" + className + "': cannot read " + posixPath;
        return false;
    }
    moduleName->clear();
    for (const std::string& line : *lines)
        if (ModuleLineValue(line, moduleName)) break;
    return true;
}

// On false, *module is left untouched and the reason goes to error, unless that is null.
bool LoadClassModule(const std::string& className, const std::string& moduleName,
                     ClassModule* module, std::string* error) {
    World& world = TheWorld();
    std::string hostPath = "Modules\\" + moduleName + ".dll";
    std::string posixPath;
    if (!ResolveHostPath(hostPath.c_str(), true, &posixPath)) {
        if (error)
            *error = "vessel class '" + className + "': module file " + hostPath + " not found";
        return false;
    }
    // Compared by resolved path, not by class or module name, so classes that share a module file
    // get the same entry points and it is opened once.
    for (const auto& known : world.classModules)
        if (known.first == posixPath) {
            *module = known.second;
            return true;
        }
    std::string message;
    LoadedLibrary* library = OpenLibrary(posixPath, &message);
    if (!library) {
        if (error) *error = "vessel class '" + className + "': " + message;
        return false;
    }
    ClassModule found;
    found.init = reinterpret_cast<OvcInitFn>(FindOwnExport(library->handle, "ovcInit"));
    found.exit = reinterpret_cast<OvcExitFn>(FindOwnExport(library->handle, "ovcExit"));
    // Only ovcInit is required. exit may stay null in the stored entry, so it needs a test before
    // it is called.
    if (!found.init) {
        if (error)
            *error = "vessel class '" + className + "': module " + hostPath + " has no ovcInit";
        return false;
    }
    // Remembered only once ovcInit is found, so a module that failed is tried again at the next
    // request.
    world.classModules.emplace_back(posixPath, found);
    *module = found;
    return true;
}

}  // namespace sim
