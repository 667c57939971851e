// Faults injected through the host's test interface, one row each, on a hangar with two of its
// crew driven through the host: what the user sees (the exact text, on the message line, the
// debug line or in the sound log), that nothing is lost (every member is aboard or outside as
// a crew vessel, the scenario saved before the fault still loads, a hand-off file is whole or
// absent) and that the run goes on (the front door still opens from the keyboard).
#include <gtest/gtest.h>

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
};

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.name;
}

const char* const kEvaOk = "EVA OK - Milo Corvane left the ship";
const char* const kMiscError = "Misc error with UMMU install it again";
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
    ASSERT_TRUE(LayOutHangarTree(tree, CrewInstall()));
    ASSERT_TRUE(InstallSoundPlugin(tree, row.sound));
    if (row.prepare) row.prepare(tree);
    std::string error;
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    if (row.beforeLoad) row.beforeLoad();
    ASSERT_TRUE(LoadScenarioText(kTwoAboard, &error)) << error;
    StepOnce();
    ASSERT_EQ(Aboard() + Outside(), 2);
    ASSERT_TRUE(sim::SaveScenario(tree.Path("kept.scn").c_str(), &error)) << error;
    const std::string kept = tree.ReadFile("kept.scn");

    if (row.arm) row.arm();
    std::string saveError;
    switch (row.deed) {
        case Deed::Eva:
            PressKey(OAPI_KEY_E);
            break;
        case Deed::Save:
#ifndef _WIN32
            EXPECT_FALSE(SaveUnderFileLimit(tree.Path("kept.scn"), 100, &saveError));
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
     Shown::MessageLine, kEvaOk, 1},
    {"VesselCreationRefused", nullptr, nullptr, NoCrewVessel, SoundPluginBuild::Full, Deed::Eva,
     Shown::MessageLine, kMiscError, 2},
    {"HandOffFileCannotBeCreated", nullptr, nullptr, NoFileCreated, SoundPluginBuild::Full,
     Deed::Eva, Shown::MessageLine, kEvaOk, 1},
#ifndef _WIN32
    {"SaveFailsPartWay", nullptr, nullptr, nullptr, SoundPluginBuild::Full, Deed::Save,
     Shown::SaveError, ": cannot write: File too large", 2},
#endif
    {"CrewPluginWithoutItsExport", CrewPluginWithoutExport, nullptr, nullptr,
     SoundPluginBuild::Full, Deed::Nothing, Shown::DebugLine, "", 2},
    {"RoleFolderMissing", NoRoleFolder, nullptr, nullptr, SoundPluginBuild::Full, Deed::Eva,
     Shown::MessageLine, kEvaOk, 1},
    {"VersionFileOfRubbish", RubbishVersion, nullptr, nullptr, SoundPluginBuild::Full,
     Deed::Nothing, Shown::DebugLine,
     "KELDRONBASE2 require \"Universal MMU\" ver 2.0 or higher. Download at "
     "http://example.invalid/crew-plugin (20)",
     2},
    {"ActionTableFull", nullptr, FillActionTable, nullptr, SoundPluginBuild::Full, Deed::Nothing,
     Shown::DebugLine, "UMmu action area table full, 1 vessels lack action areas: Base (14)", 2},
    {"SoundWithoutVersion", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutVersion,
     Deed::Nothing, Shown::SoundLog, "", 2},
    {"SoundWithoutVesselSoundId", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutVesselSoundId,
     Deed::Nothing, Shown::SoundLog, kSoundIdMissing, 2},
    {"SoundWithoutFrequency", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutFrequency,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2},
    {"SoundWithoutLoadWave", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutLoadWave,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2},
    {"SoundWithoutPlayWave", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutPlayWave,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2},
    {"SoundWithoutPlayExclusive", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutPlayExclusive,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2},
    {"SoundWithoutStopWave", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutStopWave,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2},
    {"SoundWithoutIsPlaying", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutIsPlaying,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2},
    {"SoundWithoutIsPlayingRadio", nullptr, nullptr, nullptr,
     SoundPluginBuild::WithoutIsPlayingRadio, Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2},
    {"SoundWithoutSoundOption", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutSoundOption,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2},
    {"SoundWithoutReplaceStock", nullptr, nullptr, nullptr, SoundPluginBuild::WithoutReplaceStock,
     Deed::Nothing, Shown::SoundLog, kRoutinesMissing, 2},
};

INSTANTIATE_TEST_SUITE_P(EveryFault, FaultTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FaultRow>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
