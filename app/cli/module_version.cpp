/*
 * Starts the sim on the add-on tree just long enough to ask one module class for its version, then
 * prints that or reports why there is none.
 */
#include "app/cli/module_version.h"

#include <cstdio>
#include <string>

#include "app/cli/messages.h"
#include "sim/face/sim.h"

namespace app {

int PrintModuleVersion(const Arguments& args) {
    sim::Options options;
    options.root = args.root.path;
    options.holdsTree = false;  // only reads the tree
    std::string error;
    sim::ModuleVersion version;
    bool known =
        sim::Start(options, &error) && sim::ClassModuleVersion(kModuleClass, &version, &error);
    // Reached after a failed start or query too, and before either outcome is told.
    sim::Stop();
    if (!known) {
        ReportError("no module version from the tree " + args.root.given + ": " + error);
        return kExitBadInput;
    }
    printf("%s module version %d, date %s\n", kModuleClass, version.version, version.date.c_str());
    return kExitCompleted;
}

}  // namespace app
