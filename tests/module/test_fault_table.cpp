// Faults injected through the host's test interface, one row each, on a hangar with two of its
// crew driven through the host: what the user sees (the exact text, on the message line, the
// debug line or in the sound log), that nothing is lost (every member is aboard or outside as
// a crew vessel, the scenario saved before the fault still loads, a hand-off file is whole or
// absent) and that the run goes on (the front door still opens from the keyboard). Each row
// also checks what only its fault gives, so that it fails with its injection off: run the
// table with KELDRON_FAULT_TABLE_INJECTION=off in the environment and every row fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/keys.h"
#include "host/oapi.h"
#include "host/sound_plugin.h"
#include "sim/face/probe.h"
#include "tests/support/crew_plugin_access.h"
#include "tests/support/hangar_world.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/sound_install.h"

namespace {

constexpr const char* kTwoAboard =
    "BEGIN_FOCUS\n  Ship Base\nEND_FOCUS\n"
    "BEGIN_SHIPS\n"
    "Pad:Pad\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6700000 28.5200000\n"
    "END\n"
    "Base:KELDRONBASE2\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6700000 28.5200000\n"
    "  UMMUCREW Capt-Milo_Corvane-41-65-74\n"
    "  UMMUCREW Eng-Greta_Lumenora-27-67-55\n"
    "END\n"
    "END_SHIPS\n";

constexpr size_t kHandoffRecordBytes = 104;

// Where the user sees what went wrong.
enum class Shown { MessageLine, DebugLine, SoundLog, SaveError };

// What the user does once the fault is armed.
enum class Deed { Eva, Save, Nothing };

struct FaultRow {
    const char* name;
    void (*prepare)(TestTree& tree);  // the tree before the world starts; null: as built
    void (*beforeLoad)();             // once the host runs, before the hangar is made; null: none
    void (*arm)();                    // the fault once the hangar stands; null: none
    SoundPluginBuild sound;
    Deed deed;
    Shown shown;
    std::string text;  // exactly what is shown
    int aboardAfter;   // members left aboard (the others outside as crew vessels)
    // What only the fault gives when `shown` does not tell it from a run without the fault:
    // observed once the deed is done (from the run's events), compared with `effect`. Null:
    // the shown text is the fault's own.
    std::string (*observe)(const TestTree& tree, const std::vector<std::string>& events);
    const char* effect;
};

// Off when the environment asks for the table without its injections, to see every row fail.
bool InjectionOn() {
    const char* asked = getenv("KELDRON_FAULT_TABLE_INJECTION");
    return !asked || strcmp(asked, "off") != 0;
}

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.name;
}

const char* const kEvaOk = "EVA OK - Milo Corvane left the ship";
const char* const kMiscError = "Misc error with UMMU install it again";
const char* const kHandoffUnwritten =
    "Error, crew hand-off file cannot be written, member stays aboard";
// The sound log as the hangar leaves it after one failed connection.
const std::string kRoutinesMissing =
    "Orbiter Sound Log Started\n*****************************\n\n"
    "--------------------------------------\n"
    "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?\n\n";
const std::string kSoundIdMissing =
    "Orbiter Sound Log Started\n*****************************\n\n"
    "--------------------------------------\n"
    "ERR03= unable to connect to GetMyID, Older OrbiterSound.dll ?\n\n";

class FaultTable : public SimFixture, public ::testing::WithParamInterface<FaultRow> {
  protected:
    void TearDown() override {
        TearDownFaults();
        SimFixture::TearDown();
    }
    static void TearDownFaults() {
        sim::SetFault(sim::Fault::NoVesselInterface, false);
        sim::SetFault(sim::Fault::RefuseVesselCreation, false);
        sim::SetFault(sim::Fault::RefuseFileCreation, false);
        sim::SetFaultFor(sim::Fault::RefuseVesselCreation, "UMmu", false);
    }

    // Members aboard (crew lines of the hangar) and outside (crew vessels).
    int Aboard() {
        std::vector<std::string> lines;
        EXPECT_TRUE(sim::DumpVessel(Vessel("Base"), &lines));
        int aboard = 0;
        for (const std::string& line : lines)
            if (line.compare(0, 9, "UMMUCREW ") == 0) ++aboard;
        return aboard;
    }
    int Outside() {
        int outside = 0;
        for (OBJHANDLE vessel : sim::Vessels()) {
            char name[256] = {};
            oapiGetObjectName(vessel, name, sizeof name);
            if (strncmp(name, "UMmu_", 5) == 0) ++outside;
        }
        return outside;
    }
    std::string DoorZero() {
        std::vector<std::string> lines;
        EXPECT_TRUE(sim::DumpVessel(Vessel("Base"), &lines));
        for (const std::string& line : lines)
            if (line.compare(0, 6, "DOOR0 ") == 0) return line;
        return "";
    }
};

#ifndef _WIN32
// A save whose file may hold no more than this many bytes: its write fails part way, as on a
// full disk.
bool SaveUnderFileLimit(const std::string& path, rlim_t bytes, std::string* error) {
    struct rlimit before = {};
    getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit limited = before;
    limited.rlim_cur = bytes;
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    bool saved = sim::SaveScenario(path.c_str(), error);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previous);
    return saved;
}
#endif

TEST_P(FaultTable, TheUserIsToldNothingIsLostAndTheRunGoesOn) {
    const FaultRow& row = GetParam();
    const bool inject = InjectionOn();
    ASSERT_TRUE(LayOutHangarTree(tree, CrewInstall()));
    // A role file that gives captains a mesh of their own: the role folder is in use.
    ASSERT_TRUE(tree.WriteFile("Config/UMMUIdConfig/ummuPilot-captain-Capt.cfg", ""));
    ASSERT_TRUE(InstallSoundPlugin(tree, inject ? row.sound : SoundPluginBuild::Full));
    if (row.prepare && inject) row.prepare(tree);
    std::string error;
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    if (row.beforeLoad && inject) row.beforeLoad();
    ASSERT_TRUE(LoadScenarioText(kTwoAboard, &error)) << error;
    StepOnce();
    ASSERT_EQ(Aboard() + Outside(), 2);
    ASSERT_TRUE(sim::SaveScenario(tree.Path("kept.scn").c_str(), &error)) << error;
    const std::string kept = tree.ReadFile("kept.scn");

    if (row.arm && inject) row.arm();
    std::string saveError;
    switch (row.deed) {
        case Deed::Eva:
            PressKey(OAPI_KEY_E);
            break;
        case Deed::Save:
#ifndef _WIN32
            if (inject) {
                EXPECT_FALSE(SaveUnderFileLimit(tree.Path("kept.scn"), 100, &saveError));
            } else {
                EXPECT_FALSE(sim::SaveScenario(tree.Path("kept.scn").c_str(), &saveError));
            }
#endif
            break;
        case Deed::Nothing:
            break;
    }
    StepOnce();

    switch (row.shown) {
        case Shown::MessageLine:
            EXPECT_EQ(EventsOfKind("HUD").back(), std::string("\"") + row.text + "\"");
            break;
        case Shown::DebugLine:
            EXPECT_EQ(oapiDebugString(), std::string(row.text));
            break;
        case Shown::SoundLog:
            EXPECT_EQ(tree.ReadTextFile(kSoundLogName), row.text);
            break;
        case Shown::SaveError:
            EXPECT_EQ(saveError, tree.Path("kept.scn") + row.text);
            break;
    }

    if (row.observe) {
        EXPECT_EQ(row.observe(tree, Events()), row.effect);
    }

    // Nothing lost: every member aboard or outside, the earlier save as it was and loading,
    // a hand-off file whole if there is one.
    EXPECT_EQ(Aboard(), row.aboardAfter);
    EXPECT_EQ(Aboard() + Outside(), 2);
    EXPECT_EQ(tree.ReadFile("kept.scn"), kept);
    if (tree.Exists("Config/UMmutmp.cfg")) {
        EXPECT_EQ(tree.ReadFile("Config/UMmutmp.cfg").size(), kHandoffRecordBytes);
    }

    // The run goes on: the faults gone, the front door opens from the keyboard.
    TearDownFaults();
    sim::SetFocus(Vessel("Base"));
    PressKey(OAPI_KEY_G);
    StepFor(1.0);
    EXPECT_EQ(DoorZero(), "DOOR0 3 0.2500");
    sim::Stop();
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    EXPECT_TRUE(sim::LoadScenario(tree.Path("kept.scn").c_str(), &error)) << error;
}

void NoInterface() {
    sim::SetFault(sim::Fault::NoVesselInterface, true);
}
void NoCrewVessel() {
    sim::SetFaultFor(sim::Fault::RefuseVesselCreation, "UMmu", true);
}
void NoFileCreated() {
    sim::SetFault(sim::Fault::RefuseFileCreation, true);
}
// Every record of the crew plug-in's table taken by another vessel before the hangar comes.
void FillActionTable() {
    ActionAreaTable* table = CrewPluginAccess::Table();
    ASSERT_NE(table, nullptr);
    for (ActionArea& record : table->records) {
        record.inUse = 1;
        record.owner = 0xFFFFFFF0u;
    }
}
// A library at the crew plug-in's name that lacks the plug-in's export.
void CrewPluginWithoutExport(TestTree& tree) {
    // Removed first: overwrite_existing is refused by the Windows build's library.
    std::filesystem::remove(tree.Path("Modules/UMmu.dll"));
    std::filesystem::copy_file(tree.Path("Modules/Plugin/OrbiterSound.dll"),
                               tree.Path("Modules/UMmu.dll"));
}
// The orientation of the crew vessel that left on EVA: the hangar turns it by -1 rad about y
// once it can reach the new vessel's interface; unturned, it keeps the hangar's own.
std::string CrewVesselOrientation(const TestTree&, const std::vector<std::string>&) {
    std::vector<std::string> lines;
    if (!sim::DumpVessel(sim::FindVessel("UMmu_Capt-Milo_Corvane"), &lines))
        return "no crew vessel";
    for (const std::string& line : lines)
        if (line.compare(0, 5, "AROT ") == 0) return line;
    return "no orientation";
}
// The mesh the hand-off record gives the crew vessel: the captain's own from the role file,
// the built-in one without it.
std::string HandoffMesh(const TestTree& tree, const std::vector<std::string>&) {
    if (!tree.Exists("Config/UMmutmp.cfg")) return "no hand-off file";
    const std::string record = tree.ReadFile("Config/UMmutmp.cfg");
    if (record.size() != kHandoffRecordBytes) return "a record in part";
    return std::string(record.c_str() + 40, strnlen(record.c_str() + 40, 40));
}
// The action areas the hangar declared in the crew plug-in's table (none without the table).
std::string HangarActionAreas(const TestTree&, const std::vector<std::string>&) {
    const ActionAreaTable* table = CrewPluginAccess::Table();
    const uint32_t base = HandleToU32(sim::FindVessel("Base"));
    int areas = 0;
    if (table)
        for (const ActionArea& record : table->records)
            if (record.inUse && record.owner == base) ++areas;
    return std::to_string(areas) + " action areas";
}
// The sound plug-in as loaded, and whether the hangar has a sound id (its sound calls are made).
std::string SoundVersionAndCalls(const TestTree&, const std::vector<std::string>& events) {
    HMODULE library = GetModuleHandleA(SOUND_PLUGIN_LIBRARY);
    const bool version = library && GetProcAddress(library, "GetVersionOBSound3");
    bool calls = false;
    for (const std::string& event : events)
        calls = calls || event.rfind("SOUND SoundOption3 ", 0) == 0;
    return std::string(version ? "with" : "without") + " GetVersionOBSound3, " +
           (calls ? "sound options set" : "no sound options");
}

void RubbishVersion(TestTree& tree) {
    tree.WriteFile("Meshes/UMmu/ver.dtf", "rubbish, not a version\n");
}
void NoRoleFolder(TestTree& tree) {
    std::filesystem::remove_all(tree.Path("Config/UMMUIdConfig"));
}

// The crew plug-in's download address in the first notice is the crew module's own setting.
// Without the plug-in's export the hangar declares no action areas and says nothing (the
// debug line stays empty); its doors still work from the keyboard.
const FaultRow kRows[] = {
    {"VesselWithoutInterface", nullptr, nullptr, NoInterface, SoundPluginBuild::Full, Deed::Eva,
     Shown::MessageLine, kEvaOk, 1, CrewVesselOrientation, "AROT -61.4800 -9.3300 0.0000"},
    {"VesselCreationRefused", nullptr, nullptr, NoCrewVessel, SoundPluginBuild::Full, Deed::Eva,
     Shown::MessageLine, kMiscError, 2, nullptr, nullptr},
    {"HandOffFileCannotBeCreated", nullptr, nullptr, NoFileCreated, SoundPluginBuild::Full,
     Deed::Eva, Shown::MessageLine, kHandoffUnwritten, 2, HandoffMesh, "no hand-off file"},
#ifndef _WIN32
    {"SaveFailsPartWay", nullptr, nullptr, nullptr, SoundPluginBuild::Full, Deed::Save,
     Shown::SaveError, ": cannot write: File too large", 2, nullptr, nullptr},
#endif
    {"CrewPluginWithoutItsExport", CrewPluginWithoutExport, nullptr, nullptr,
     SoundPluginBuild::Full, Deed::Nothing, Shown::DebugLine, "", 2, HangarActionAreas,
     "0 action areas"},
    {"RoleFolderMissing", NoRoleFolder, nullptr, nullptr, SoundPluginBuild::Full, Deed::Eva,
     Shown::MessageLine, kEvaOk, 1, HandoffMesh, "ummu/ummup"},
    {"VersionFileOfRubbish", RubbishVersion, nullptr, nullptr, SoundPluginBuild::Full,
     Deed::Nothing, Shown::DebugLine,
     "KELDRONBASE2 require \"Universal MMU\" ver 2.0 or higher. Download at "
     "http://example.invalid/crew-plugin (20)",
     2, nullptr, nullptr},
    {"ActionTableFull", nullptr, FillActionTable, nullptr, SoundPluginBuild::Full, Deed::Nothing,
     Shown::DebugLine, "UMmu action area table full, 1 vessels lack action areas: Base (14)", 2,
     nullptr, nullptr},
    {"SoundWithoutVersion", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutVersion,
     Deed::Nothing, Shown::SoundLog, "", 2, SoundVersionAndCalls,
     "without GetVersionOBSound3, sound options set"},
    {"SoundWithoutVesselSoundId", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutVesselSoundId,
     Deed::Nothing, Shown::SoundLog, kSoundIdMissing, 2, nullptr, nullptr},
    {"SoundWithoutFrequency", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutFrequency,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2, nullptr, nullptr},
    {"SoundWithoutLoadWave", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutLoadWave,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2, nullptr, nullptr},
    {"SoundWithoutPlayWave", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutPlayWave,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2, nullptr, nullptr},
    {"SoundWithoutPlayExclusive", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutPlayExclusive,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2, nullptr, nullptr},
    {"SoundWithoutStopWave", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutStopWave,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2, nullptr, nullptr},
    {"SoundWithoutIsPlaying", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutIsPlaying,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2, nullptr, nullptr},
    {"SoundWithoutIsPlayingRadio", nullptr, nullptr, nullptr,
     SoundPluginBuild::WithoutIsPlayingRadio, Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2,
     nullptr, nullptr},
    {"SoundWithoutSoundOption", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutSoundOption,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2, nullptr, nullptr},
    {"SoundWithoutReplaceStock", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutReplaceStock,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2, nullptr, nullptr},
};

INSTANTIATE_TEST_SUITE_P(EveryFault, FaultTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FaultRow>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
