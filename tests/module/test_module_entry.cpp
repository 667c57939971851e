/*
 * Opens the built module as a plain library and checks it from the loader's side: which symbols it
 * exports, what its version and date functions return, which instance it registers, and that its
 * exit routine accepts null. Wrappers hide the difference between the Windows and POSIX loaders
 * behind untyped handles. The fixture starts the world before it opens the library from the test
 * tree, and closes it before the world is taken down.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "host/oapi.h"
#include "host/vessel.h"
#include "host/win_api.h"
#include "tests/module/module_world.h"

namespace {

#ifdef _WIN32
void* OpenLibrary(const std::string& path) {
    return LoadLibraryA(path.c_str());
}
void CloseLibrary(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}
void* FindExport(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
const char* LoadError() {
    return "LoadLibraryA failed";
}
// The loader calls DllMain itself: it is not exported.
constexpr const char* kEntryExport = nullptr;
#else
void* OpenLibrary(const std::string& path) {
    // RTLD_NOW resolves all functions at once, so a missing one fails here and not at a later
    // call; RTLD_LOCAL keeps the module's symbols from serving other libraries.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
void CloseLibrary(void* library) {
    dlclose(library);
}
void* FindExport(void* library, const char* name) {
    return dlsym(library, name);
}
const char* LoadError() {
    // Reading the message also clears it, so it can be fetched only once per failure.
    return dlerror();
}
// The host finds and calls the library's entry routine by its export.
constexpr const char* kEntryExport = "DllMain";
#endif

class ModuleEntryTest : public ModuleWorld {
  protected:
    void SetUp() override {
        StartWorld();
        library = OpenLibrary(tree.Path("Modules/KELDRONBASE2.dll"));
        ASSERT_NE(library, nullptr) << LoadError();
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped at a failed assertion, and the handle is then
        // null.
        if (library) CloseLibrary(library);
        ModuleWorld::TearDown();
    }
    template <typename F>
    F Export(const char* name) {
        return reinterpret_cast<F>(FindExport(library, name));
    }
    void* library = nullptr;
};

TEST_F(ModuleEntryTest, VersionAndDateExports) {
    auto version = Export<int (*)()>("GetModuleVersion");
    auto date = Export<const char* (*)()>("ModuleDate");
    ASSERT_NE(version, nullptr);
    ASSERT_NE(date, nullptr);
    char buildDate[] = "Aug 30 2010";
    const int expected = Date2Int(buildDate);
    // Taken after the expected value is worked out, so that the test's own conversion is not
    // counted. The difference of 1 also needs a module whose version has not been asked for
    // before.
    const int callsBefore = sim::Date2IntCalls();
    EXPECT_EQ(version(), expected);
    EXPECT_EQ(version(), expected);
    EXPECT_EQ(sim::Date2IntCalls() - callsBefore, 1) << "worked out on the first call only";
    EXPECT_STREQ(date(), "Dec 25 2011");
}

TEST_F(ModuleEntryTest, OnlyTheHostsEntryPointsAreExported) {
    for (const char* name : {"ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate"})
        EXPECT_NE(FindExport(library, name), nullptr) << name;
    if (kEntryExport) {
        EXPECT_NE(FindExport(library, kEntryExport), nullptr) << kEntryExport;
    }
    // The door function is looked up by its plain and its mangled name, because a C++ function
    // would be exported under the mangled one.
    for (const char* name :
         {"ExitModule", "opcDLLExit", "ToggleDoor", "_Z10ToggleDoorR11HangarStatei"})
        EXPECT_EQ(FindExport(library, name), nullptr) << name;
#ifdef _WIN32
    EXPECT_EQ(FindExport(library, "DllMain"), nullptr) << "found by the loader, not exported";
#endif
}

TEST_F(ModuleEntryTest, LoadingHandsTheModulesOwnInstanceToInitLib) {
    // Creating a hangar makes the host load the module, which the lookup by name below needs.
    ASSERT_NE(CreateHangar(), nullptr);
    HMODULE module = GetModuleHandleA("KELDRONBASE2.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(sim::InitialisedModule(), static_cast<HINSTANCE>(module));
}

TEST_F(ModuleEntryTest, ExitWithoutInterfaceDoesNothing) {
    auto exitFn = Export<OvcExitFn>("ovcExit");
    ASSERT_NE(exitFn, nullptr);
    exitFn(nullptr);
    // A new hangar that survives a frame shows that the call with null left the module usable.
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    StepOnce();
    EXPECT_NE(sim::FindVessel("Base"), nullptr);
}

}  // namespace
