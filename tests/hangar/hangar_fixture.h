// A world in a fresh tree whose hangar class runs this test program's own copy of the hangar's
// code (through the module shim, tests/hangar/shim), and a landing pad to put hangars on. The
// module library itself is never loaded here, so the hangar records the host holds are this
// program's objects and can be read directly.
#pragma once

#include <string>
#include <vector>

#include "module/keldronbase2.h"
#include "tests/support/crew_install.h"
#include "tests/support/sim_fixture.h"

// The welcome text of a new hangar, as the users' guide gives it.
constexpr char kWelcome[] =
    "Welcome aboard ! E=EVA 1,2=select UMmu D=Open/Close airlock S=info M=add crew";

class HangarFixture : public SimFixture {
  protected:
    void TearDown() override;

    // Installs the module shim, the mesh and class config, the crew plug-in's files as asked, and
    // starts the world on a scenario holding one plain vessel "Pad".
    void StartWorld(CrewInstall crew = CrewInstall(), sim::Options options = sim::Options());
    // Creates a hangar at the pad while the simulation runs (no scenario lines).
    OBJHANDLE CreateHangar(const char* name = "Base");
    // Loads base.scn: a hangar "Base" landed where the pad is, carrying `lines`. False with
    // the host's message.
    bool LoadHangarScenario(const std::string& lines, std::string* error);
    // Same, the load expected to succeed; the hangar "Base", or none.
    OBJHANDLE LoadHangar(const std::string& lines);

    static KELDRONBASE2& Hangar(OBJHANDLE vessel);
    static HangarState& State(OBJHANDLE vessel) { return Hangar(vessel).hangar; }
    // State of the hangar's animation in door-animation slot `slot`.
    static double Anim(OBJHANDLE vessel, int slot);
    static std::vector<std::string> Dump(OBJHANDLE vessel);
    // The dump line that starts with `prefix`, or empty.
    static std::string DumpLine(OBJHANDLE vessel, const std::string& prefix);

  private:
    void* shim_ = nullptr;  // the test's own reference to the shim library
};
