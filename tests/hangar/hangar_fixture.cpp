#include "tests/hangar/hangar_fixture.h"

void HangarFixture::StartWorld(CrewInstall crew, sim::Options options) {
    ASSERT_TRUE(tree.InstallModule("KELDRONBASE2.dll", "KELDRONBASE2.dll"));
    ASSERT_TRUE(tree.ClassConfig("KELDRONBASE2", "KELDRONBASE2"));
    ASSERT_TRUE(tree.CopyFromBuilt("Meshes/KELDRONBASE6.msh"));
    ASSERT_TRUE(tree.ClassConfig("Pad", ""));
    ASSERT_TRUE(tree.MakeFolder("Config/UMMUIdConfig"));
    if (crew.pluginFile) {
        ASSERT_TRUE(tree.InstallModule("UMmu.dll", "UMmu.dll"));
        ASSERT_TRUE(tree.ClassConfig("UMmu", "UMmu"));
    }
    if (crew.version) {
        ASSERT_TRUE(tree.WriteFile("Meshes/UMmu/ver.dtf", crew.version));
    }
    std::string error;
    ASSERT_TRUE(StartSim(options, &error)) << error;
    ASSERT_TRUE(
        LoadScenarioText("BEGIN_SHIPS\n"
                         "Pad:Pad\n"
                         "  STATUS Landed Earth\n"
                         "  POS -80.6 28.5\n"
                         "  HEADING 0\n"
                         "END\n"
                         "END_SHIPS\n",
                         &error))
        << error;
}

OBJHANDLE HangarFixture::CreateHangar(const char* name) {
    VESSELSTATUS status{};
    EXPECT_TRUE(sim::StatusAt(Vessel("Pad"), _V(0, 0, 0), &status));
    std::string error;
    OBJHANDLE hangar = sim::CreateVessel(name, "KELDRONBASE2", status, &error);
    EXPECT_NE(hangar, nullptr) << error;
    if (hangar) sim::SetFocus(hangar);
    return hangar;
}

KELDRONBASE2& HangarFixture::Hangar(OBJHANDLE vessel) {
    return *static_cast<KELDRONBASE2*>(sim::Interface(vessel));
}

std::vector<std::string> HangarFixture::Dump(OBJHANDLE vessel) {
    std::vector<std::string> lines;
    sim::DumpVessel(vessel, &lines);
    return lines;
}

std::string HangarFixture::DumpLine(OBJHANDLE vessel, const std::string& prefix) {
    for (const std::string& line : Dump(vessel))
        if (line.compare(0, prefix.size(), prefix) == 0) return line;
    return "";
}
