// A world in a fresh tree whose hangar class runs this test program's own copy of the hangar's
// code (through the module shim, tests/hangar/shim), and a landing pad to put hangars on. The
// module library itself is never loaded here, so the hangar records the host holds are this
// program's objects and can be read directly.
#pragma once

#include "module/keldronbase2.h"
#include "tests/support/hangar_world_fixture.h"

// The welcome text of a new hangar, as the users' guide gives it.
constexpr char kWelcome[] =
    "Welcome aboard ! E=EVA 1,2=select UMmu D=Open/Close airlock S=info M=add crew";

class HangarFixture : public HangarWorldFixture {
  protected:
    void TearDown() override;
    // The module shim, its entry points pointed at this program's module code.
    void InstallHangarModule() override;

    static KELDRONBASE2& Hangar(OBJHANDLE vessel);
    static HangarState& State(OBJHANDLE vessel) { return Hangar(vessel).hangar; }
    // State of the hangar's animation in door-animation slot `slot`.
    static double Anim(OBJHANDLE vessel, int slot);

  private:
    void* shim_ = nullptr;  // the test's own reference to the shim library
};
