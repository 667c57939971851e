// A world in a fresh tree with the built module library installed, driven only through the
// host: keys, scenario lines, steps, dumps and the host's observation API. Nothing of the
// hangar's code is linked into these tests.
#pragma once

#include "tests/support/hangar_world_fixture.h"

class ModuleWorld : public HangarWorldFixture {};
