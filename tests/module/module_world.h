// A world in a fresh tree with the built module library installed, driven only through the
// host: keys, scenario lines, steps, dumps and the host's observation API. Nothing of the
// hangar's code is linked into these tests.
#pragma once

#include <string>
#include <vector>

#include "tests/support/hangar_world.h"
#include "tests/support/lines.h"
#include "tests/support/sim_fixture.h"

class ModuleWorld : public SimFixture {
  protected:
    // Installs the module, its mesh and class config and the crew plug-in's files as asked,
    // and starts the world on a scenario holding one plain vessel "Pad".
    void StartWorld(CrewInstall crew = CrewInstall(), sim::Options options = sim::Options()) {
        ASSERT_TRUE(LayOutHangarTree(tree, crew));
        std::string error;
        ASSERT_TRUE(StartSim(options, &error)) << error;
        ASSERT_TRUE(LoadScenarioText(kPadScenario, &error)) << error;
    }
    // Creates a hangar at the pad while the simulation runs, and gives it the focus.
    OBJHANDLE CreateHangar(const char* name = "Base") {
        VESSELSTATUS status{};
        EXPECT_TRUE(PadStatus(&status));
        std::string error;
        OBJHANDLE hangar = CreateHangarAt(name, status, &error);
        EXPECT_NE(hangar, nullptr) << error;
        if (hangar) sim::SetFocus(hangar);
        return hangar;
    }
    // Loads base.scn: a hangar "Base" landed where the pad is, carrying `lines`.
    OBJHANDLE LoadHangar(const std::string& lines) {
        std::string error;
        EXPECT_TRUE(
            LoadScenarioText("BEGIN_SHIPS\n"
                             "Base:KELDRONBASE2\n"
                             "  STATUS Landed Earth\n"
                             "  POS -80.6 28.5\n"
                             "  HEADING 0\n" +
                                 lines +
                                 "END\n"
                                 "END_SHIPS\n",
                             &error, "base.scn"))
            << error;
        return Vessel("Base");
    }
    static std::vector<std::string> Dump(OBJHANDLE vessel) {
        std::vector<std::string> lines;
        sim::DumpVessel(vessel, &lines);
        return lines;
    }
    // The dump lines that start with `prefix`.
    static std::vector<std::string> DumpLines(OBJHANDLE vessel, const std::string& prefix) {
        return LinesStartingWith(Dump(vessel), prefix);
    }
    // The first dump line that starts with `prefix`, or empty.
    static std::string DumpLine(OBJHANDLE vessel, const std::string& prefix) {
        std::vector<std::string> lines = DumpLines(vessel, prefix);
        return lines.empty() ? "" : lines.front();
    }
    // The text the latest head-up display frame drew, or empty.
    static std::string Drawn() {
        const auto& calls = sim::HudCalls();
        return calls.empty() ? std::string() : calls.front().text;
    }
};
