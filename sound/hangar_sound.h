// The hangar's sounds, set once its sound id is known: its ambient sound in place of the
// plug-in's stock sound 15, and eight sound options.
#pragma once

#include <cstdint>

// Host path of the ambient sound, relative to the simulator's working folder.
#define HANGAR_AMBIENT_WAVE "Sound\\Vessel\\GREYSTONEHOLD\\ambient.wav"

// Makes the nine calls whatever the id; the guarded calls keep a bad id from the plug-in.
void SetUpHangarSound(int32_t soundId);
