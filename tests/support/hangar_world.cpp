/*
 * Lays out the hangar's tree and creates hangars by hand. PadStatus finds its vessel only after
 * kPadScenario has been loaded, and the status it fills in is what places a hangar from
 * CreateHangarAt at the pad.
 */
#include "tests/support/hangar_world.h"

bool LayOutHangarTree(TestTree& tree, const CrewInstall& crew, bool withModule) {
    // Without the module this first test passes at once, yet the class config below still names
    // KELDRONBASE2, so the library must be there before a hangar is created.
    return (!withModule || tree.InstallModule("KELDRONBASE2.dll", "KELDRONBASE2.dll")) &&
           tree.ClassConfig(kHangarClass, kHangarClass) &&
           tree.CopyFromBuilt("Meshes/KELDRONBASE6.msh") && tree.ClassConfig("Pad", "") &&
           InstallCrewFiles(tree, crew) && (!crew.pluginFile || tree.ClassConfig("UMmu", "UMmu"));
}

const char kPadScenario[] =
    "BEGIN_SHIPS\n"
    "Pad:Pad\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6 28.5\n"
    "  HEADING 0\n"
    "END\n"
    "END_SHIPS\n";

bool PadStatus(VESSELSTATUS* status) {
    return sim::StatusAt(sim::FindVessel("Pad"), _V(0, 0, 0), status);
}

OBJHANDLE CreateHangarAt(const char* name, const VESSELSTATUS& status, std::string* error) {
    return sim::CreateVessel(name, kHangarClass, status, error);
}
