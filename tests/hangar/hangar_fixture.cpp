#include "tests/hangar/hangar_fixture.h"

#include <dlfcn.h>

#include "tests/hangar/shim/module_shim.h"

// The module's entry points, linked into this program from module/.
extern "C" VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel);
extern "C" void ovcExit(VESSEL* vessel);
extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);

void HangarFixture::TearDown() {
    HangarWorldFixture::TearDown();  // the host lets go of the shim first
    if (shim_) dlclose(shim_);
    shim_ = nullptr;
}

void HangarFixture::InstallHangarModule() {
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "KELDRONSHIM.dll", "KELDRONBASE2.dll"));
    shim_ = dlopen(tree.Path("Modules/KELDRONBASE2.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(shim_, nullptr) << dlerror();
    auto install = reinterpret_cast<InstallEntryPointsFn>(dlsym(shim_, kInstallEntryPointsExport));
    ASSERT_NE(install, nullptr);
    const ModuleEntryPoints entryPoints = {&ovcInit, &ovcExit, &DllMain};
    install(&entryPoints);
}

KELDRONBASE2& HangarFixture::Hangar(OBJHANDLE vessel) {
    return *static_cast<KELDRONBASE2*>(sim::Interface(vessel));
}

double HangarFixture::Anim(OBJHANDLE vessel, int slot) {
    return sim::AnimationState(vessel, State(vessel).animationIds[slot]);
}
