// The sound plug-in in a test tree: the built stand-in or one of its test builds installed as
// Modules/Plugin/OrbiterSound.dll, activated by host.cfg or not.
#pragma once

#include "tests/support/test_tree.h"

enum class SoundPluginBuild {
    Absent,                 // no plug-in file, nothing activated
    NotActivated,           // the full plug-in installed, host.cfg does not activate it
    Full,                   // the full plug-in, activated
    WithoutVersion,         // activated, lacking GetVersionOBSound3
    WithoutFrequency,       // activated, lacking SetFrequency
    WithoutVesselSoundId,   // activated, lacking GetVesselSoundID3
    WithoutLoadWave,        // activated, lacking LoadVesselWaveOBSound3
    WithoutPlayWave,        // activated, lacking PlayVesselWaveOBSound3
    WithoutPlayExclusive,   // activated, lacking PlayVesselExclusiveWaveOBSound3
    WithoutStopWave,        // activated, lacking StopVesselWave3
    WithoutIsPlaying,       // activated, lacking IsPlayingVesselWave3
    WithoutIsPlayingRadio,  // activated, lacking IsPlayingRadioVesselWave
    WithoutSoundOption,     // activated, lacking SoundOption3
    WithoutReplaceStock,    // activated, lacking ReplaceStockOBSound3
};

// Installs the build asked for and writes host.cfg accordingly. False when a step fails.
bool InstallSoundPlugin(TestTree& tree, SoundPluginBuild build);

// The sound log at the tree's root, as the hangar writes it.
constexpr char kSoundLogName[] = "OrbiterSound_Log.txt";
