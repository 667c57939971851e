// The crew plug-in's files in a test tree, as far as a test wants them installed.
#pragma once

#include "tests/support/test_tree.h"

struct CrewInstall {
    bool pluginFile = true;       // Modules/UMmu.dll present
    const char* version = "2.0";  // text of Meshes/UMmu/ver.dtf; null: no version file
};

// Makes Config/UMMUIdConfig, copies the built plug-in to Modules/UMmu.dll when asked and writes
// the version file when it has a text. False when a step fails.
bool InstallCrewFiles(TestTree& tree, const CrewInstall& install);
