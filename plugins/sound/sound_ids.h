// Sound ids, one per vessel, handed out 0, 1, 2, ... in the order the vessels first ask.
#pragma once

#include "host/host_types.h"

constexpr int kMaxSoundIdVessels = 4096;  // vessels given an id; later ones get none
constexpr int kNoSoundId = -1;

// The vessel's id, the same on every request; kNoSoundId for none or once the table is full.
int SoundIdOf(OBJHANDLE vessel);
// Every vessel forgotten: the next one to ask gets 0.
void ForgetSoundIds();
