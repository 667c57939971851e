/*
 * Runs the hangar's world on the tree and host of SimFixture. StartWorld comes first: it installs
 * the files, starts the host and loads the scenario with the "Pad" from which CreateHangar takes
 * its status. The scenario of LoadHangarScenario names a hangar "Base" and no pad.
 */
#include "tests/support/hangar_world_fixture.h"

#include "tests/support/lines.h"

void HangarWorldFixture::StartWorld(CrewInstall crew, sim::Options options) {
    // False leaves the library to the virtual InstallHangarModule, so a subclass can put its own
    // there without the built one being copied first.
    ASSERT_TRUE(LayOutHangarTree(tree, crew, false));
    InstallHangarModule();
    // A failed ASSERT leaves only the function it stands in, so without this test the host would
    // start after a failed installation.
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(StartSim(options, &error)) << error;
    ASSERT_TRUE(LoadScenarioText(kPadScenario, &error)) << error;
}

void HangarWorldFixture::InstallHangarModule() {
    ASSERT_TRUE(tree.InstallModule("KELDRONBASE2.dll", "KELDRONBASE2.dll"));
}

OBJHANDLE HangarWorldFixture::CreateHangar(const char* name) {
    VESSELSTATUS status{};
    EXPECT_TRUE(PadStatus(&status));
    std::string error;
    OBJHANDLE hangar = CreateHangarAt(name, status, &error);
    EXPECT_NE(hangar, nullptr) << error;
    if (hangar) sim::SetFocus(hangar);
    return hangar;
}

bool HangarWorldFixture::LoadHangarScenario(const std::string& lines, std::string* error) {
    // `lines` goes in as it is between HEADING and END; its last line needs a line break of its
    // own, or END would be joined to it.
    return LoadScenarioText(
        "BEGIN_SHIPS\n"
        "Base:KELDRONBASE2\n"
        "  STATUS Landed Earth\n"
        "  POS -80.6 28.5\n"
        "  HEADING 0\n" +
            lines +
            "END\n"
            "END_SHIPS\n",
        error, "base.scn");
}

OBJHANDLE HangarWorldFixture::LoadHangar(const std::string& lines) {
    std::string error;
    EXPECT_TRUE(LoadHangarScenario(lines, &error)) << error;
    return Vessel("Base");
}

std::vector<std::string> HangarWorldFixture::Dump(OBJHANDLE vessel) {
    std::vector<std::string> lines;
    sim::DumpVessel(vessel, &lines);
    return lines;
}

std::vector<std::string> HangarWorldFixture::DumpLines(OBJHANDLE vessel,
                                                       const std::string& prefix) {
    return LinesStartingWith(Dump(vessel), prefix);
}

std::string HangarWorldFixture::DumpLine(OBJHANDLE vessel, const std::string& prefix) {
    std::vector<std::string> lines = DumpLines(vessel, prefix);
    return lines.empty() ? "" : lines.front();
}

std::string HangarWorldFixture::Drawn() {
    // Reads the first recorded call alone; text drawn by further calls is not seen here.
    const auto& calls = sim::HudCalls();
    return calls.empty() ? std::string() : calls.front().text;
}
