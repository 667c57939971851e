#include "tests/hangar/hangar_fixture.h"

#include <dlfcn.h>

#include "tests/hangar/shim/module_shim.h"
#include "tests/support/hangar_world.h"
#include "tests/support/lines.h"

// The module's entry points, linked into this program from module/.
extern "C" VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel);
extern "C" void ovcExit(VESSEL* vessel);
extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);

void HangarFixture::TearDown() {
    SimFixture::TearDown();  // the host lets go of the shim first
    if (shim_) dlclose(shim_);
    shim_ = nullptr;
}

void HangarFixture::StartWorld(CrewInstall crew, sim::Options options) {
    ASSERT_TRUE(LayOutHangarTree(tree, crew, false));
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "KELDRONSHIM.dll", "KELDRONBASE2.dll"));
    shim_ = dlopen(tree.Path("Modules/KELDRONBASE2.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(shim_, nullptr) << dlerror();
    auto install = reinterpret_cast<InstallEntryPointsFn>(dlsym(shim_, kInstallEntryPointsExport));
    ASSERT_NE(install, nullptr);
    const ModuleEntryPoints entryPoints = {&ovcInit, &ovcExit, &DllMain};
    install(&entryPoints);
    std::string error;
    ASSERT_TRUE(StartSim(options, &error)) << error;
    ASSERT_TRUE(LoadScenarioText(kPadScenario, &error)) << error;
}

OBJHANDLE HangarFixture::CreateHangar(const char* name) {
    VESSELSTATUS status{};
    EXPECT_TRUE(PadStatus(&status));
    std::string error;
    OBJHANDLE hangar = CreateHangarAt(name, status, &error);
    EXPECT_NE(hangar, nullptr) << error;
    if (hangar) sim::SetFocus(hangar);
    return hangar;
}

bool HangarFixture::LoadHangarScenario(const std::string& lines, std::string* error) {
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

OBJHANDLE HangarFixture::LoadHangar(const std::string& lines) {
    std::string error;
    EXPECT_TRUE(LoadHangarScenario(lines, &error)) << error;
    return Vessel("Base");
}

KELDRONBASE2& HangarFixture::Hangar(OBJHANDLE vessel) {
    return *static_cast<KELDRONBASE2*>(sim::Interface(vessel));
}

double HangarFixture::Anim(OBJHANDLE vessel, int slot) {
    return sim::AnimationState(vessel, State(vessel).animationIds[slot]);
}

std::vector<std::string> HangarFixture::Dump(OBJHANDLE vessel) {
    std::vector<std::string> lines;
    sim::DumpVessel(vessel, &lines);
    return lines;
}

std::string HangarFixture::DumpLine(OBJHANDLE vessel, const std::string& prefix) {
    std::vector<std::string> matches = LinesStartingWith(Dump(vessel), prefix);
    return matches.empty() ? "" : matches.front();
}
