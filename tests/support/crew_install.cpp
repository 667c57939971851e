/*
 * Prepares the crew plug-in's folder, module and version file in that order, stopping at the first
 * failure.
 */
#include "tests/support/crew_install.h"

bool InstallCrewFiles(TestTree& tree, const CrewInstall& install) {
    if (!tree.MakeFolder("Config/UMMUIdConfig")) return false;
    if (install.pluginFile && !tree.InstallModule("UMmu.dll", "UMmu.dll")) return false;
    if (install.version && !tree.WriteFile("Meshes/UMmu/ver.dtf", install.version)) return false;
    return true;
}
