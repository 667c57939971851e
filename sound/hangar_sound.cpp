#include "sound/hangar_sound.h"

#include "sound/sound_link.h"

namespace {

constexpr int32_t kAmbientStockSound = 15;  // the plug-in's stock sound the ambient replaces

struct SoundOptionSetting {
    int32_t option;  // 1..17
    int32_t value;   // 0 off, 1 on
};

// In the order they go out.
constexpr SoundOptionSetting kHangarSoundOptions[] = {
    {5, 0}, {6, 0}, {7, 0}, {1, 0}, {13, 1}, {14, 1}, {16, 0}, {17, 0},
};

}  // namespace

void SetUpHangarSound(int32_t soundId) {
    GuardedReplaceStockOBSound3(soundId, HANGAR_AMBIENT_WAVE, kAmbientStockSound);
    for (const SoundOptionSetting& setting : kHangarSoundOptions)
        GuardedSoundOption3(soundId, setting.option, setting.value);
}
