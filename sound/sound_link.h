// The connection to the sound plug-in: its entry points, found once per hangar at creation
// in the library the simulator has loaded, and the two calls the hangar makes through them,
// each made only with ids and options the plug-in accepts.
#pragma once

#include <cstdint>

#include "host/host_types.h"
#include "host/sound_plugin.h"

// One per process, empty at module load; every connection overwrites it.
struct SoundPluginLink {
    HMODULE library;  // "OrbiterSound.dll" as the latest connection found it, or none
    // In lookup order; each none when the library lacks it.
    LoadVesselWaveOBSound3Fn loadVesselWave;
    PlayVesselWaveOBSound3Fn playVesselWave;
    PlayVesselExclusiveWaveOBSound3Fn playVesselExclusiveWave;
    StopVesselWave3Fn stopVesselWave;
    IsPlayingVesselWave3Fn isPlayingVesselWave;
    IsPlayingRadioVesselWaveFn isPlayingRadioVesselWave;
    SoundOption3Fn soundOption;
    SetFrequencyFn setFrequency;
    GetVesselSoundID3Fn getVesselSoundId;
    ReplaceStockOBSound3Fn replaceStockSound;
    GetVersionOBSound3Fn getVersion;
    int32_t logEntries;  // entries this process has written to the sound log
};

// The process's link.
SoundPluginLink& TheSoundLink();

// The vessel's sound id from the plug-in, or -1 (and one log entry saying why) when the
// handle is absent, the plug-in is not loaded or lacks an entry point the hangar needs.
int32_t ConnectToOrbiterSoundDLL3(OBJHANDLE vessel);

// The plug-in's result, or 0 without calling when the entry point is missing, the id lies
// outside 0..59 or the path is absent.
int32_t GuardedReplaceStockOBSound3(int32_t soundId, const char* wavePath, int32_t stockSound);
// The plug-in's result, or 0 without calling when the entry point is missing, the option lies
// outside 1..17 or the id outside 0..59.
int32_t GuardedSoundOption3(int32_t soundId, int32_t option, int32_t value);
