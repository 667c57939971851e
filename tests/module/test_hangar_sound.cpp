// The hangar's sound set-up at creation, through the host: the module loaded as the simulator
// loads it, the sound plug-in (or one of its test builds) activated by host.cfg or not, and
// what reaches the plug-in seen in the SOUND events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/host_types.h"
#include "host/keys.h"
#include "sim/face/sim.h"
#include "tests/support/hangar_world.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/sound_install.h"

namespace {

// The sound log's header, and one entry of the connection.
const std::string kHeader = "Orbiter Sound Log Started\n*****************************\n\n";
// The message sits between a rule line and a blank line, so the text of a whole log is the header
// followed by entries set end to end. The tests below build it that way and compare the file as
// one string.
std::string Entry(const std::string& message) {
    return "--------------------------------------\n" + message + "\n\n";
}
const char kNotActivated[] =
    "ERR01= Vessel->ConnectToOrbiterSoundDLL3: Unable to connect to OrbiterSound 3.5 - not "
    "installed or activated";

// What a hangar with sound id `id` sends: the ambient sound in place of stock sound 15, then
// the eight options in their order.
std::vector<std::string> HangarSoundCalls(const std::string& name, int id) {
    // The id goes into each call after the first as plain decimal text. With name "Base" and id 0
    // the list starts "GetVesselSoundID3 Base", then "ReplaceStockOBSound3 0 ...", ten strings in
    // all. They carry no "SOUND " prefix, which matches what EventsOfKind("SOUND") gives back.
    const std::string n = std::to_string(id);
    return {"GetVesselSoundID3 " + name,
            "ReplaceStockOBSound3 " + n + " \"Sound\\Vessel\\GREYSTONEHOLD\\ambient.wav\" 15",
            "SoundOption3 " + n + " 5 0",
            "SoundOption3 " + n + " 6 0",
            "SoundOption3 " + n + " 7 0",
            "SoundOption3 " + n + " 1 0",
            "SoundOption3 " + n + " 13 1",
            "SoundOption3 " + n + " 14 1",
            "SoundOption3 " + n + " 16 0",
            "SoundOption3 " + n + " 17 0"};
}

class HangarSound : public SimFixture {
  protected:
    // The tree and the plug-in build have to be in place before StartSim, and the pad scenario is
    // loaded last so that CreateHangar has a pad status to work from. The function returns void
    // because ASSERT_TRUE leaves it with a bare return.
    void StartWorld(SoundPluginBuild build) {
        ASSERT_TRUE(LayOutHangarTree(tree, CrewInstall()));
        ASSERT_TRUE(InstallSoundPlugin(tree, build));
        std::string error;
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
        ASSERT_TRUE(LoadScenarioText(kPadScenario, &error)) << error;
    }

    // EXPECT macros are used here since the function returns a handle, and the ASSERT forms
    // compile only in void functions. On failure the test goes on with whatever handle came back,
    // and the error text is in the report.
    OBJHANDLE CreateHangar(const std::string& name) {
        VESSELSTATUS status{};
        EXPECT_TRUE(PadStatus(&status));
        std::string error;
        OBJHANDLE hangar = CreateHangarAt(name.c_str(), status, &error);
        EXPECT_NE(hangar, nullptr) << error;
        return hangar;
    }

    static DWORD ControlMode(OBJHANDLE vessel) {
        sim::VesselDefinition definition;
        EXPECT_TRUE(sim::DefinitionOf(vessel, &definition));
        return definition.adCtrlMode;
    }

    // Read afresh at each call, so a test can compare the log after each hangar it creates.
    std::string SoundLog() const { return tree.ReadTextFile(kSoundLogName); }
};

// One plug-in build that is expected to connect. The name serves both as the test's suffix and,
// through PrintTo, as the text shown when a case fails.
struct ConnectedCase {
    SoundPluginBuild build;
    const char* name;
};

void PrintTo(const ConnectedCase& c, std::ostream* out) {
    *out << c.name;
}

class HangarSoundConnected : public HangarSound,
                             public ::testing::WithParamInterface<ConnectedCase> {};

// A plug-in without GetVersionOBSound3 connects like the full one.
TEST_P(HangarSoundConnected, SendsTheAmbientSoundAndTheEightOptionsInOrder) {
    StartWorld(GetParam().build);
    OBJHANDLE base = CreateHangar("Base");
    EXPECT_EQ(EventsOfKind("SOUND"), HangarSoundCalls("Base", 0));
    // The sum is 39 and the comparison is exact, so a lost bit fails here as well as an extra one.
    EXPECT_EQ(ControlMode(base), 7u + 32u);
    // A successful connection writes nothing to the log, not even its header, so the file must not
    // exist.
    EXPECT_FALSE(tree.Exists(kSoundLogName));

    // The first hangar's calls are dropped so that the next comparison sees just those of
    // "Second". Its id is 1 because ids count up from 0 in the order of creation.
    ClearEvents();
    CreateHangar("Second");
    EXPECT_EQ(EventsOfKind("SOUND"), HangarSoundCalls("Second", 1));
}

const ConnectedCase kConnected[] = {
    {SoundPluginBuild::Full, "Full"},
    {SoundPluginBuild::WithoutVersion, "WithoutVersion"},
};

INSTANTIATE_TEST_SUITE_P(WithThePlugin, HangarSoundConnected, ::testing::ValuesIn(kConnected),
                         [](const ::testing::TestParamInfo<ConnectedCase>& row) {
                             // The name becomes part of the test's full name, so it must be unique
                             // in the table and made of letters, digits and underscores.
                             return std::string(row.param.name);
                         });

TEST_F(HangarSound, AHangarFromAScenarioConnectsAfterItsLinesAreRead) {
    // The start is spelled out here because StartWorld would load the pad scenario, while this
    // hangar must come from the scenario text itself.
    ASSERT_TRUE(LayOutHangarTree(tree, CrewInstall()));
    ASSERT_TRUE(InstallSoundPlugin(tree, SoundPluginBuild::Full));
    std::string error;
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    ASSERT_TRUE(
        LoadScenarioText("BEGIN_SHIPS\n"
                         "Keldron:KELDRONBASE2\n"
                         "  STATUS Landed Earth\n"
                         "  POS -80.6 28.5\n"
                         "  HEADING 0\n"
                         "  DOOR0 1 1.0000\n"
                         "END\n"
                         "END_SHIPS\n",
                         &error))
        << error;
    // The creation event must come first and the ten sound calls directly after it, eleven events
    // in all. Events() gives the lines with their kind in front, hence the "SOUND " added to each
    // call.
    std::vector<std::string> expected = {"CREATE Keldron KELDRONBASE2"};
    for (const std::string& call : HangarSoundCalls("Keldron", 0))
        expected.push_back("SOUND " + call);
    std::vector<std::string> events = Events();
    // Later events are of no interest, so the list is cut to the expected length. Taking the
    // smaller size keeps resize from padding a short list with empty strings; a short list then
    // fails on its length.
    events.resize(std::min(events.size(), expected.size()));
    EXPECT_EQ(events, expected);
}

struct FailureCase {
    SoundPluginBuild build;
    const char* name;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class HangarSoundFailure : public HangarSound, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HangarSoundFailure, IsLoggedOnceAndNoSoundCallFollows) {
    StartWorld(GetParam().build);
    OBJHANDLE base = CreateHangar("Base");
    // Equality with the whole file proves both halves of the claim: the header appears once and
    // exactly one entry follows it.
    EXPECT_EQ(SoundLog(), kHeader + Entry(GetParam().message));
    // The prefix is 17 characters long. Asking for the id is allowed, as is an empty list when no
    // plug-in is active; a sound replacement or an option call would fail.
    for (const std::string& call : EventsOfKind("SOUND"))
        EXPECT_EQ(call.compare(0, 17, "GetVesselSoundID3"), 0) << call;
    EXPECT_EQ(ControlMode(base), 7u + 32u) << "the control-mode bit whatever the outcome";

    // A failed sound connection must leave the rest of the hangar working. One second after the
    // key press, door 0 has to be in state 3 at position 0.2500, matched as a whole dump line.
    sim::SetFocus(base);
    sim::PressKey(OAPI_KEY_G, 0);  // the front door still works
    StepFor(1.0);
    std::vector<std::string> lines;
    ASSERT_TRUE(sim::DumpVessel(base, &lines));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DOOR0 3 0.2500"), lines.end());
}

// An absent plug-in and one that is installed but not activated give the same message. The other
// two builds each lack one routine and have a message of their own.
const FailureCase kFailures[] = {
    {SoundPluginBuild::Absent, "Absent", kNotActivated},
    {SoundPluginBuild::NotActivated, "NotActivated", kNotActivated},
    {SoundPluginBuild::WithoutFrequency, "WithoutFrequency",
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutVesselSoundId, "WithoutVesselSoundId",
     "ERR03= unable to connect to GetMyID, Older OrbiterSound.dll ?"},
};

INSTANTIATE_TEST_SUITE_P(EveryFailure, HangarSoundFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(HangarSound, WithoutThePluginTheLogGainsOneEntryPerHangarAfterWhatWasThere) {
    // The file has to exist before the first hangar is created. The header is then left out, as
    // the comparisons below show: the old text is followed directly by the entries.
    ASSERT_TRUE(tree.WriteFile(kSoundLogName, "kept from an earlier run\n"));
    StartWorld(SoundPluginBuild::Absent);
    CreateHangar("One");
    EXPECT_EQ(SoundLog(), "kept from an earlier run\n" + Entry(kNotActivated));
    CreateHangar("Two");
    EXPECT_EQ(SoundLog(),
              "kept from an earlier run\n" + Entry(kNotActivated) + Entry(kNotActivated));
    EXPECT_TRUE(EventsOfKind("SOUND").empty());
}

TEST_F(HangarSound, ManyHangarsInOneProcessWriteAtMost101Entries) {
    StartWorld(SoundPluginBuild::Absent);
    // With 105 failed connections against a limit of 101 entries, the last four hangars must leave
    // the log unchanged. The header is not counted among the 101.
    for (int i = 0; i < 105; ++i) CreateHangar("Base" + std::to_string(i));
    std::string expected = kHeader;
    for (int i = 0; i < 101; ++i) expected += Entry(kNotActivated);
    EXPECT_EQ(SoundLog(), expected);
}

TEST_F(HangarSound, IdsFromSixtyOnNeverReachThePlugin) {
    StartWorld(SoundPluginBuild::Full);
    std::vector<std::string> expected;
    // The loop index doubles as the expected sound id, since a new world gives ids from 0 upwards.
    // Hangars 0 to 59 add ten calls each and the last two add one each, 602 events in all.
    for (int i = 0; i < 62; ++i) {
        const std::string name = "Base" + std::to_string(i);
        CreateHangar(name);
        if (i < 60) {
            for (const std::string& call : HangarSoundCalls(name, i)) expected.push_back(call);
        } else {
            expected.push_back("GetVesselSoundID3 " + name);  // id 60 or 61: nothing more
        }
    }
    EXPECT_EQ(EventsOfKind("SOUND"), expected);
}

}  // namespace
