// The stand-in sound plug-in: a sound id per vessel in the order of asking, and every call
// recorded in its log and, when host.cfg activated it, as a SOUND event.
#include <string>
#include <vector>

#include "host/sound_plugin.h"
#include "host/win_api.h"
#include "tests/sound/sound_world.h"
#include "tests/support/lines.h"

namespace {

// Export looks up the plug-in already loaded in this process, so ids and log persist from one call
// to the next within a test.
class SoundPlugin : public SoundWorld {
  protected:
    template <typename Fn>
    static Fn Export(const char* name) {
        // GetModuleHandleA finds only a library that is already loaded and never loads one, so the
        // world or the test itself must have loaded the plug-in first. The cast below checks
        // nothing: Fn has to match the export's real signature.
        FARPROC entry = GetProcAddress(GetModuleHandleA("OrbiterSound.dll"), name);
        EXPECT_NE(entry, nullptr) << name;
        return reinterpret_cast<Fn>(entry);
    }
    // Copies the text, so the result stays as it was when later calls add to the log.
    static std::string Log() { return Export<const char* (*)()>("SoundPluginLog")(); }
};

TEST_F(SoundPlugin, VesselsGetIdsInTheOrderTheyAsk) {
    StartSoundWorld(SoundPluginBuild::Full);
    OBJHANDLE one = AddVessel("One");
    OBJHANDLE two = AddVessel("Two");
    auto id = Export<GetVesselSoundID3Fn>("GetVesselSoundID3");
    // Two was created second but asks first and gets 0, so asking counts and creation does not.
    EXPECT_EQ(id(two), 0);
    EXPECT_EQ(id(one), 1);
    EXPECT_EQ(id(two), 0) << "the same vessel keeps its id";
    // A null vessel gets -1 and uses up no number: Three, the next new vessel to ask, gets 2.
    EXPECT_EQ(id(nullptr), -1);
    EXPECT_EQ(id(AddVessel("Three")), 2);
    // Repeated and refused requests are recorded as well; the null vessel is written as "-".
    EXPECT_EQ(EventsOfKind("SOUND"),
              (std::vector<std::string>{"GetVesselSoundID3 Two", "GetVesselSoundID3 One",
                                        "GetVesselSoundID3 Two", "GetVesselSoundID3 -",
                                        "GetVesselSoundID3 Three"}));
}

// Ids go to the first 4096 vessels that ask, in the order they ask; later ones get none, and
// every vessel keeps what it got.
TEST_F(SoundPlugin, TheFirst4096VesselsGetIdsAndKeepThem) {
    StartSoundWorld(SoundPluginBuild::Full);
    auto id = Export<GetVesselSoundID3Fn>("GetVesselSoundID3");
    std::vector<OBJHANDLE> vessels;
    // Four vessels more than there are ids, so those with index 4096 to 4099 must get -1.
    for (int i = 0; i < 4100; ++i) vessels.push_back(AddVessel("V" + std::to_string(i)));
    for (int i = 0; i < 4100; ++i) ASSERT_EQ(id(vessels[i]), i < 4096 ? i : -1) << i;
    // Asking again in reverse order starts with the refused vessels; an id that depended on the
    // latest order of asking would show up here.
    for (int i = 4099; i >= 0; --i) ASSERT_EQ(id(vessels[i]), i < 4096 ? i : -1) << i;
}

TEST_F(SoundPlugin, EveryCallIsRecordedWithItsArguments) {
    StartSoundWorld(SoundPluginBuild::Full);
    OBJHANDLE base = AddVessel("Base");
    // The first vessel to ask gets id 0, which the calls below pass as a literal.
    Export<GetVesselSoundID3Fn>("GetVesselSoundID3")(base);
    Export<ReplaceStockOBSound3Fn>("ReplaceStockOBSound3")(0, "Sound\\A b.wav", 15);
    Export<SoundOption3Fn>("SoundOption3")(0, 5, 0);
    // Quotes, newline and tab inside an argument must come out escaped (the tab as \x09), so that
    // a call still fills a single log line.
    Export<LoadVesselWaveOBSound3Fn>("LoadVesselWaveOBSound3")(0, 3, "say \"hi\"\n\tnow", 2);
    Export<PlayVesselWaveOBSound3Fn>("PlayVesselWaveOBSound3")(0, 3, 1, 255);
    Export<PlayVesselExclusiveWaveOBSound3Fn>("PlayVesselExclusiveWaveOBSound3")(0, 4, 0, 128);
    Export<StopVesselWave3Fn>("StopVesselWave3")(0, 3);
    EXPECT_EQ(Export<IsPlayingVesselWave3Fn>("IsPlayingVesselWave3")(0, 3), 0);
    EXPECT_EQ(Export<IsPlayingRadioVesselWaveFn>("IsPlayingRadioVesselWave")(0), 0);
    Export<SetFrequencyFn>("SetFrequency")(0, 3, 22050);
    // 3.5 has an exact binary form, so comparing with plain equality is sound.
    EXPECT_EQ(Export<GetVersionOBSound3Fn>("GetVersionOBSound3")(), 3.5f);
    const std::vector<std::string> calls = {
        "GetVesselSoundID3 Base",
        "ReplaceStockOBSound3 0 \"Sound\\A b.wav\" 15",
        "SoundOption3 0 5 0",
        "LoadVesselWaveOBSound3 0 3 \"say \\\"hi\\\"\\n\\x09now\" 2",
        "PlayVesselWaveOBSound3 0 3 1 255",
        "PlayVesselExclusiveWaveOBSound3 0 4 0 128",
        "StopVesselWave3 0 3",
        "IsPlayingVesselWave3 0 3",
        "IsPlayingRadioVesselWave 0",
        "SetFrequency 0 3 22050",
        "GetVersionOBSound3",
    };
    EXPECT_EQ(EventsOfKind("SOUND"), calls);
    // The log holds one call per line, which lets it be split and compared with the same list as
    // the events.
    EXPECT_EQ(SplitLines(Log()), calls);
}

TEST_F(SoundPlugin, LoadedWithoutActivationItRecordsButSendsNoEvents) {
    StartSoundWorld(SoundPluginBuild::NotActivated);
    // The test loads the library itself, because Export can only find a loaded one.
    ASSERT_NE(LoadLibraryA("Modules\\Plugin\\OrbiterSound.dll"), nullptr);
    // No vessel has asked for an id here, yet the call is recorded with the 2 it was given.
    Export<SoundOption3Fn>("SoundOption3")(2, 13, 1);
    EXPECT_EQ(Log(), "SoundOption3 2 13 1\n");
    EXPECT_TRUE(EventsOfKind("SOUND").empty());
}

TEST_F(SoundPlugin, AFreshStartForgetsTheIdsAndTheLog) {
    StartSoundWorld(SoundPluginBuild::Full);
    Export<GetVesselSoundID3Fn>("GetVesselSoundID3")(AddVessel("First"));
    sim::Stop();
    std::string error;
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    // Read before the next call, which would add a line of its own.
    EXPECT_EQ(Log(), "");
    // First had taken 0, so without a reset Second would get 1.
    EXPECT_EQ(Export<GetVesselSoundID3Fn>("GetVesselSoundID3")(AddVessel("Second")), 0);
}

TEST_F(SoundPlugin, TestBuildsLackExactlyTheirExport) {
    struct Case {
        const char* file;
        const char* missing;
    } const cases[] = {
        {"OrbiterSound-without-version.dll", "GetVersionOBSound3"},
        {"OrbiterSound-without-frequency.dll", "SetFrequency"},
        {"OrbiterSound-without-sound-id.dll", "GetVesselSoundID3"},
        {"OrbiterSound-without-load-wave.dll", "LoadVesselWaveOBSound3"},
        {"OrbiterSound-without-play-wave.dll", "PlayVesselWaveOBSound3"},
        {"OrbiterSound-without-play-exclusive.dll", "PlayVesselExclusiveWaveOBSound3"},
        {"OrbiterSound-without-stop-wave.dll", "StopVesselWave3"},
        {"OrbiterSound-without-is-playing.dll", "IsPlayingVesselWave3"},
        {"OrbiterSound-without-is-playing-radio.dll", "IsPlayingRadioVesselWave"},
        {"OrbiterSound-without-sound-option.dll", "SoundOption3"},
        {"OrbiterSound-without-replace-stock.dll", "ReplaceStockOBSound3"},
    };
    // The full set of names tried on each build; an export left out of this list would go
    // unchecked.
    const char* const exports[] = {
        "LoadVesselWaveOBSound3", "PlayVesselWaveOBSound3", "PlayVesselExclusiveWaveOBSound3",
        "StopVesselWave3",        "IsPlayingVesselWave3",   "IsPlayingRadioVesselWave",
        "SoundOption3",           "SetFrequency",           "GetVesselSoundID3",
        "ReplaceStockOBSound3",   "GetVersionOBSound3",
    };
    for (const Case& c : cases)
        ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), c.file, c.file));
    StartSoundWorld(SoundPluginBuild::Absent);
    for (const Case& c : cases) {
        // The handle is used directly, since Export would look for OrbiterSound.dll and not for
        // this build.
        HMODULE plugin = LoadLibraryA((std::string("Modules\\") + c.file).c_str());
        ASSERT_NE(plugin, nullptr) << c.file;
        // Both sides are truth values, so this checks two things: the named export is null and the
        // other ten are present.
        for (const char* name : exports)
            EXPECT_EQ(GetProcAddress(plugin, name) == nullptr, std::string(name) == c.missing)
                << c.file << ": " << name;
    }
}

}  // namespace
