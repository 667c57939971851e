// The stand-in sound plug-in's eleven exports. It plays nothing: it gives every vessel that
// asks a sound id (0, 1, 2, ... in the order of asking) and records every call it receives.
// Test builds leave out one export each (SOUND_PLUGIN_WITHOUT_VERSION, _FREQUENCY, _SOUND_ID and
// one for each of the other required ones).
#include <cstdint>

#include "call_record.h"
#include "host/sound_plugin.h"
#include "host/win_api.h"
#include "sound_ids.h"

// The host calls this at load and unload; a fresh load starts with no ids and an empty log.
KELDRON_DLL_ENTRY BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        ForgetSoundIds();
        ResetCallRecord();
    }
    return 1;
}

#ifndef SOUND_PLUGIN_WITHOUT_SOUND_ID
SOUND_PLUGIN_EXPORT int GetVesselSoundID3(OBJHANDLE vessel) {
    char name[kVesselNameCapacity];
    VesselNameText(name, sizeof name, vessel);
    RecordCall("GetVesselSoundID3 %s", name);
    return SoundIdOf(vessel);
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_REPLACE_STOCK
SOUND_PLUGIN_EXPORT int ReplaceStockOBSound3(int soundId, const char* wavePath, int stockSound) {
    char path[kQuotedTextCapacity];
    QuoteText(path, sizeof path, wavePath);
    RecordCall("ReplaceStockOBSound3 %d %s %d", soundId, path, stockSound);
    return 1;
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_SOUND_OPTION
SOUND_PLUGIN_EXPORT int SoundOption3(int soundId, int option, int value) {
    RecordCall("SoundOption3 %d %d %d", soundId, option, value);
    return 1;
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_LOAD_WAVE
SOUND_PLUGIN_EXPORT int LoadVesselWaveOBSound3(int soundId, int slot, const char* wavePath,
                                               int kind) {
    char path[kQuotedTextCapacity];
    QuoteText(path, sizeof path, wavePath);
    RecordCall("LoadVesselWaveOBSound3 %d %d %s %d", soundId, slot, path, kind);
    return 1;
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_PLAY_WAVE
SOUND_PLUGIN_EXPORT int PlayVesselWaveOBSound3(int soundId, int slot, int mode, int volume) {
    RecordCall("PlayVesselWaveOBSound3 %d %d %d %d", soundId, slot, mode, volume);
    return 1;
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_PLAY_EXCLUSIVE
SOUND_PLUGIN_EXPORT int PlayVesselExclusiveWaveOBSound3(int soundId, int slot, int mode,
                                                        int volume) {
    RecordCall("PlayVesselExclusiveWaveOBSound3 %d %d %d %d", soundId, slot, mode, volume);
    return 1;
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_STOP_WAVE
SOUND_PLUGIN_EXPORT int StopVesselWave3(int soundId, int slot) {
    RecordCall("StopVesselWave3 %d %d", soundId, slot);
    return 1;
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_IS_PLAYING
// Nothing ever plays here.
SOUND_PLUGIN_EXPORT int IsPlayingVesselWave3(int soundId, int slot) {
    RecordCall("IsPlayingVesselWave3 %d %d", soundId, slot);
    return 0;
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_IS_PLAYING_RADIO
SOUND_PLUGIN_EXPORT int IsPlayingRadioVesselWave(int soundId) {
    RecordCall("IsPlayingRadioVesselWave %d", soundId);
    return 0;
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_FREQUENCY
SOUND_PLUGIN_EXPORT int SetFrequency(int soundId, int slot, int frequency) {
    RecordCall("SetFrequency %d %d %d", soundId, slot, frequency);
    return 1;
}
#endif

#ifndef SOUND_PLUGIN_WITHOUT_VERSION
namespace {
constexpr float kPluginVersion = 3.5f;
}  // namespace

SOUND_PLUGIN_EXPORT float GetVersionOBSound3() {
    RecordCall("GetVersionOBSound3");
    return kPluginVersion;
}
#endif
