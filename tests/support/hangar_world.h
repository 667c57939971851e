// The hangar's world without the test framework: the tree with the built hangar module, a
// scenario with a landing pad, and hangars created at the pad. Shared by the hangar tests and
// the benchmarks.
#pragma once

#include <string>

#include "sim/face/sim.h"
#include "tests/support/crew_install.h"
#include "tests/support/test_tree.h"

// Class (and module) name of the hangar.
constexpr char kHangarClass[] = "KELDRONBASE2";

// Installs the built module (unless withModule is false: the caller puts its own library at
// Modules/KELDRONBASE2.dll), its mesh and class config, a class "Pad" without a module and the
// crew plug-in's files as asked (with a class config "UMmu" when the plug-in is there). False
// when a step fails.
bool LayOutHangarTree(TestTree& tree, const CrewInstall& crew, bool withModule = true);

// A scenario holding one plain vessel "Pad", landed.
extern const char kPadScenario[];

// A status standing at the pad's origin; false when there is no vessel "Pad".
bool PadStatus(VESSELSTATUS* status);
// Creates a hangar with this status while the simulation runs (no scenario lines); none and a
// message on failure.
OBJHANDLE CreateHangarAt(const char* name, const VESSELSTATUS& status, std::string* error);
