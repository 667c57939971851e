// What the sound plug-in offers vessel modules: its library, found only when the simulator has
// loaded it, and its eleven exports, plain C functions looked up by name.
#pragma once

#include "host_types.h"

// Module name of the sound plug-in's library, as GetModuleHandleA finds it.
#define SOUND_PLUGIN_LIBRARY "OrbiterSound.dll"

// Sound ids that the plug-in accepts; a vessel's id comes from GetVesselSoundID3.
constexpr int kFirstSoundId = 0, kLastSoundId = 59;
// Option numbers of SoundOption3.
constexpr int kFirstSoundOption = 1, kLastSoundOption = 17;

// The vessel's sound id, or -1 when the plug-in has none for it.
typedef int (*GetVesselSoundID3Fn)(OBJHANDLE vessel);
// Replaces, for one vessel, the stock sound of that number by a wave file (a host path).
typedef int (*ReplaceStockOBSound3Fn)(int soundId, const char* wavePath, int stockSound);
// Sets option 1..17 of one vessel to 0 or 1.
typedef int (*SoundOption3Fn)(int soundId, int option, int value);
// Looked up but never called by the module; what they do is the plug-in's own business.
typedef int (*LoadVesselWaveOBSound3Fn)(int soundId, int slot, const char* wavePath, int kind);
typedef int (*PlayVesselWaveOBSound3Fn)(int soundId, int slot, int mode, int volume);
typedef int (*PlayVesselExclusiveWaveOBSound3Fn)(int soundId, int slot, int mode, int volume);
typedef int (*StopVesselWave3Fn)(int soundId, int slot);
typedef int (*IsPlayingVesselWave3Fn)(int soundId, int slot);
typedef int (*IsPlayingRadioVesselWaveFn)(int soundId);
typedef int (*SetFrequencyFn)(int soundId, int slot, int frequency);
typedef float (*GetVersionOBSound3Fn)();
