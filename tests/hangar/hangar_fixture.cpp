/*
 * Opens the installed shim library with the platform's own loader, Windows or POSIX, and hands it
 * the addresses of ovcInit, ovcExit and DllMain as linked into this program. That hand-over has to
 * come before a hangar is created, because Hangar and Anim rely on the host's vessel interface
 * being this program's own object. TearDown gives back the reference taken by the install.
 */
#include "tests/hangar/hangar_fixture.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "tests/hangar/shim/module_shim.h"

namespace {

#ifdef _WIN32
void* OpenShim(const std::string& path) {
    return LoadLibraryA(path.c_str());
}
void CloseShim(void* shim) {
    FreeLibrary(static_cast<HMODULE>(shim));
}
void* ShimExport(void* shim, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(shim), name));
}
#else
void* OpenShim(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
void CloseShim(void* shim) {
    dlclose(shim);
}
void* ShimExport(void* shim, const char* name) {
    return dlsym(shim, name);
}
#endif

}  // namespace

// The module's entry points, linked into this program from module/.
extern "C" VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel);
extern "C" void ovcExit(VESSEL* vessel);
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved);

void HangarFixture::TearDown() {
    HangarWorldFixture::TearDown();  // the host lets go of the shim first
    if (shim_) CloseShim(shim_);
    shim_ = nullptr;
}

void HangarFixture::InstallHangarModule() {
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "KELDRONSHIM.dll", "KELDRONBASE2.dll"));
    // Loading one path twice yields the same library instance, so entry points set through this
    // handle also hold for the host's use of that file.
    shim_ = OpenShim(tree.Path("Modules/KELDRONBASE2.dll"));
    ASSERT_NE(shim_, nullptr) << "cannot load the module shim";
    auto install =
        reinterpret_cast<InstallEntryPointsFn>(ShimExport(shim_, kInstallEntryPointsExport));
    ASSERT_NE(install, nullptr);
    const ModuleEntryPoints entryPoints = {&ovcInit, &ovcExit, &DllMain};
    install(&entryPoints);
}

KELDRONBASE2& HangarFixture::Hangar(OBJHANDLE vessel) {
    // The cast is unchecked: the vessel must exist and be of the hangar class.
    return *static_cast<KELDRONBASE2*>(sim::Interface(vessel));
}

double HangarFixture::Anim(OBJHANDLE vessel, int slot) {
    return sim::AnimationState(vessel, State(vessel).animationIds[slot]);
}
