// The module on its real platform: built as Windows DLLs, driven by the host, with its own
// calls going to the real loader, directory search and file functions.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "sim/face/sim.h"
#include "tests/support/hangar_world.h"
#include "tests/support/sim_fixture.h"
#include "tests/windows/pe_tables.h"

namespace {

#ifdef __i386__
// The host's platform is 32-bit: vessel handles go into the table's 32-bit fields as they are.
static_assert(sizeof(OBJHANDLE) == 4, "32-bit handles");
#endif

using Names = std::set<std::string>;

PeTables BuiltLibrary(const std::string& rel) {
    return ReadPeTables(std::string(BuiltAddonDir()) + "/" + rel);
}

TEST(ExportTables, TheModuleExportsExactlyItsFourEntryPointsUndecorated) {
    PeTables module = BuiltLibrary("Modules/KELDRONBASE2.dll");
    ASSERT_TRUE(module.loaded);
    EXPECT_EQ(module.exports, (Names{"GetModuleVersion", "ModuleDate", "ovcExit", "ovcInit"}));
}

// The crew transport's DLL: its two entry points and nothing of the code linked into it.
TEST(ExportTables, TheTransportExportsExactlyItsTwoEntryPointsUndecorated) {
    PeTables transport = BuiltLibrary("Modules/KELDRONTRANSPORT.dll");
    ASSERT_TRUE(transport.loaded);
    EXPECT_EQ(transport.exports, (Names{"ovcExit", "ovcInit"}));
}

TEST(ExportTables, TheCrewPluginExportsItsTableUndecorated) {
    PeTables plugin = BuiltLibrary("Modules/UMmu.dll");
    ASSERT_TRUE(plugin.loaded);
    EXPECT_EQ(plugin.exports.count("GetActionStructureAdress"), 1u);
    EXPECT_EQ(plugin.exports.count("ovcInit"), 1u) << "it provides the vessel class UMmu";
    EXPECT_EQ(plugin.exports.count("ovcExit"), 1u);
    for (const std::string& name : plugin.exports) {
        EXPECT_EQ(name.find('@'), std::string::npos) << name << ": stdcall decoration";
        EXPECT_NE(name.compare(0, 2, "_Z"), 0) << name << ": C++ decoration";
    }
}

// The module's operating-system calls are the real ones; only the HUD's TextOutA, on the
// device context that the host hands over, comes from the host.
TEST(ExportTables, TheModuleCallsTheRealSystemAndDrawsThroughTheHost) {
    PeTables module = BuiltLibrary("Modules/KELDRONBASE2.dll");
    ASSERT_TRUE(module.loaded);
    const Names& kernel = module.imports["KERNEL32.DLL"];
    for (const char* call :
         {"LoadLibraryA", "GetProcAddress", "FindFirstFileA", "FindNextFileA", "FindClose"})
        EXPECT_EQ(kernel.count(call), 1u) << call;
    const Names& host = module.imports["KELDRONSIM.DLL"];
#ifdef __i386__
    EXPECT_EQ(host.count("TextOutA@20"), 1u) << "stdcall, as the platform declares it";
#else
    EXPECT_EQ(host.count("TextOutA"), 1u);
#endif
    for (const char* call : {"LoadLibraryA", "GetModuleHandleA", "GetProcAddress", "FindFirstFileA",
                             "FindNextFileA", "FindClose"})
        EXPECT_EQ(host.count(call), 0u) << call << " must not come from the host";
    EXPECT_EQ(module.imports.count("GDI32.DLL"), 0u);
}

// A hangar world on a tree whose crew plug-in library carries the given file name.
class PlatformWorld : public SimFixture {
  protected:
    void StartWith(const char* pluginFileName) {
        CrewInstall crew;
        crew.pluginFile = false;
        ASSERT_TRUE(LayOutHangarTree(tree, crew));
        ASSERT_TRUE(tree.InstallModule("UMmu.dll", pluginFileName));
        ASSERT_TRUE(tree.ClassConfig("UMmu", "UMmu"));
        ASSERT_TRUE(StartSim());
        ASSERT_TRUE(LoadScenarioText(kPadScenario));
    }
    OBJHANDLE Hangar(const char* name) {
        VESSELSTATUS status;
        EXPECT_TRUE(PadStatus(&status));
        std::string error;
        OBJHANDLE hangar = CreateHangarAt(name, status, &error);
        EXPECT_NE(hangar, nullptr) << error;
        return hangar;
    }
    // The table as a vessel module reaches it: the library the real loader holds, its export
    // found with the real GetProcAddress.
    static ActionAreaTable* LoadedTable(const char* fileName) {
        HMODULE plugin = GetModuleHandleA(fileName);
        if (!plugin) return nullptr;
        auto entry = reinterpret_cast<GetActionStructureAdressFn>(
            reinterpret_cast<void*>(GetProcAddress(plugin, CREW_PLUGIN_TABLE_EXPORT)));
        return entry ? entry() : nullptr;
    }
};

TEST_F(PlatformWorld, TheTableHoldsTheVesselHandlesInItsOwnerFields) {
    StartWith("UMmu.dll");
    OBJHANDLE first = Hangar("Base1");
    OBJHANDLE second = Hangar("Base2");
    ActionAreaTable* table = LoadedTable("UMmu.dll");
    ASSERT_NE(table, nullptr);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(table);
    int ofFirst = 0, ofSecond = 0;
    for (int i = 0; i < kActionAreaRecords; ++i) {
        if (table->records[i].inUse != 1) continue;
        uint32_t owner;
        memcpy(&owner, bytes + 484 * i + 4, sizeof owner);  // the owner field, as laid out
        OBJHANDLE vessel = HandleFromU32(owner);
        EXPECT_TRUE(vessel == first || vessel == second) << "record " << i;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(vessel), owner) << "the handle as it is";
        EXPECT_EQ(HandleToU32(vessel), owner);
        ofFirst += vessel == first;
        ofSecond += vessel == second;
    }
    EXPECT_EQ(ofFirst, 14);
    EXPECT_EQ(ofSecond, 14);
    int32_t registrations;
    memcpy(&registrations, bytes + 968968, sizeof registrations);
    EXPECT_EQ(registrations, 28);
}

// The module checks "modules\UMmu.dll" and loads "Modules\Ummu.dll": whatever the case of the
// installed file, the real file system and loader find it.
class PluginFileName : public PlatformWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(PluginFileName, TheCrewPluginIsFoundAndLoaded) {
    StartWith(GetParam());
    ASSERT_NE(Hangar("Base"), nullptr);
    ActionAreaTable* table = LoadedTable(GetParam());
    ASSERT_NE(table, nullptr) << "the module loaded the plug-in";
    EXPECT_EQ(table->registrations, 14);
    StepFor(1.0);
    EXPECT_STREQ(sim::DebugLine(), "") << "no notice of a missing plug-in";
}

INSTANTIATE_TEST_SUITE_P(AnyLetterCase, PluginFileName,
                         ::testing::Values("UMmu.dll", "ummu.dll", "UMMU.DLL", "Ummu.Dll"));

}  // namespace
