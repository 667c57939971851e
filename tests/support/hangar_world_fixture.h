// A gtest fixture around the hangar's world: a fresh tree with the hangar class, the crew
// plug-in's files as asked and a landing pad; hangars created at the pad or loaded from a
// scenario; what the host shows of them. Which library stands at Modules/KELDRONBASE2.dll is
// the subclass's choice (InstallHangarModule).
#pragma once

#include <string>
#include <vector>

#include "tests/support/hangar_world.h"
#include "tests/support/sim_fixture.h"

class HangarWorldFixture : public SimFixture {
  protected:
    // Installs the hangar module, its mesh and class config and the crew plug-in's files as
    // asked, and starts the world on a scenario holding one plain vessel "Pad".
    void StartWorld(CrewInstall crew = CrewInstall(), sim::Options options = sim::Options());
    // Puts the library the hangar class runs at Modules/KELDRONBASE2.dll: the built module.
    virtual void InstallHangarModule();
    // Creates a hangar at the pad while the simulation runs (no scenario lines) and gives it
    // the focus.
    OBJHANDLE CreateHangar(const char* name = "Base");
    // Loads base.scn: a hangar "Base" landed where the pad is, carrying `lines`. False with
    // the host's message.
    bool LoadHangarScenario(const std::string& lines, std::string* error);
    // Same, the load expected to succeed; the hangar "Base", or none.
    OBJHANDLE LoadHangar(const std::string& lines);

    static std::vector<std::string> Dump(OBJHANDLE vessel);
    // The dump lines that start with `prefix`.
    static std::vector<std::string> DumpLines(OBJHANDLE vessel, const std::string& prefix);
    // The first dump line that starts with `prefix`, or empty.
    static std::string DumpLine(OBJHANDLE vessel, const std::string& prefix);
    // The text the latest head-up display frame drew, or empty.
    static std::string Drawn();
};
