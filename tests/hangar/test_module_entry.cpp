/*
 * Opens the built module library directly, beside the running world, and checks which names it
 * exports and what they do when called. SetUp starts the world and then loads the library, the
 * tests look entries up through that handle, and TearDown closes it before the fixture's own
 * teardown.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "host/oapi.h"
#include "host/win_api.h"
#include "tests/hangar/hangar_fixture.h"

namespace {

class ModuleEntryTest : public HangarFixture {
  protected:
    void SetUp() override {
        StartWorld();
        // RTLD_NOW makes an unresolved function fail here and not in the middle of a test.
        library = dlopen(tree.Path("Modules/KELDRONBASE2.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when there may be no library to close.
        if (library) dlclose(library);
        HangarFixture::TearDown();
    }
    template <typename F>
    F Export(const char* name) {
        return reinterpret_cast<F>(dlsym(library, name));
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
    // Read after the test's own conversion, so the difference counts the library's calls alone.
    const int callsBefore = sim::Date2IntCalls();
    EXPECT_EQ(version(), expected);
    EXPECT_EQ(version(), expected);
    EXPECT_EQ(sim::Date2IntCalls() - callsBefore, 1) << "worked out on the first call only";
    EXPECT_STREQ(date(), "Dec 25 2011");
}

TEST_F(ModuleEntryTest, OnlyTheHostsEntryPointsAreExported) {
    for (const char* name : {"ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate", "DllMain"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // ToggleDoor is tried under its mangled name too, since a C++ function would normally be
    // exported that way and the plain lookup would miss it.
    for (const char* name :
         {"ExitModule", "opcDLLExit", "ToggleDoor", "_Z10ToggleDoorR11HangarStatei"})
        EXPECT_EQ(dlsym(library, name), nullptr) << name;
}

TEST_F(ModuleEntryTest, LoadingHandsTheModulesOwnInstanceToInitLib) {
    ASSERT_NE(CreateHangar(), nullptr);
    HMODULE module = GetModuleHandleA("KELDRONBASE2.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(sim::InitialisedModule(), static_cast<HINSTANCE>(module));
}

TEST_F(ModuleEntryTest, ExitWithoutInterfaceDoesNothing) {
    auto exitFn = Export<OvcExitFn>("ovcExit");
    ASSERT_NE(exitFn, nullptr);
    exitFn(nullptr);
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    StepOnce();
    EXPECT_NE(sim::FindVessel("Base"), nullptr);
}

}  // namespace
