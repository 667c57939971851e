/*
 * Finds the sound plug-in's entry points and forwards the hangar's calls through them.
 * ConnectToOrbiterSoundDLL3 comes first, as it fills the process-wide link that the guarded calls
 * read; before that their entry points are null and they return 0. A refused connection logs its
 * reason and yields -1, an id the guarded calls turn away, so a caller may pass it on unchecked.
 */
#include "sound/sound_link.h"

#include "host/win_api.h"
#include "sound/sound_log.h"

namespace {

SoundPluginLink g_soundLink;

constexpr int32_t kNoSoundId = -1;

constexpr char kNullVesselMessage[] =
    "ERR01= Vessel->ConnectToOrbiterSoundDLL3: A vessel passed a NULL handle to this function";
constexpr char kNotLoadedMessage[] =
    "ERR01= Vessel->ConnectToOrbiterSoundDLL3: Unable to connect to OrbiterSound 3.5 - not "
    "installed or activated";
constexpr char kMissingRoutinesMessage[] =
    "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?";
constexpr char kMissingSoundIdMessage[] =
    "ERR03= unable to connect to GetMyID, Older OrbiterSound.dll ?";

// GetProcAddress gives null for a name the library lacks, and that null overwrites whatever an
// earlier connection stored.
template <typename Fn>
void LookUp(HMODULE library, const char* name, Fn* entry) {
    *entry = reinterpret_cast<Fn>(GetProcAddress(library, name));
}

// Every entry point, found or not, in the link's order.
void LookUpEntryPoints(SoundPluginLink& link) {
    HMODULE library = link.library;
    LookUp(library, "LoadVesselWaveOBSound3", &link.loadVesselWave);
    LookUp(library, "PlayVesselWaveOBSound3", &link.playVesselWave);
    LookUp(library, "PlayVesselExclusiveWaveOBSound3", &link.playVesselExclusiveWave);
    LookUp(library, "StopVesselWave3", &link.stopVesselWave);
    LookUp(library, "IsPlayingVesselWave3", &link.isPlayingVesselWave);
    LookUp(library, "IsPlayingRadioVesselWave", &link.isPlayingRadioVesselWave);
    LookUp(library, "SoundOption3", &link.soundOption);
    LookUp(library, "SetFrequency", &link.setFrequency);
    LookUp(library, "GetVesselSoundID3", &link.getVesselSoundId);
    LookUp(library, "ReplaceStockOBSound3", &link.replaceStockSound);
    LookUp(library, "GetVersionOBSound3", &link.getVersion);
}

// The entry points a connection needs besides GetVesselSoundID3; the version is not one.
bool HasRequiredRoutines(const SoundPluginLink& link) {
    return link.loadVesselWave && link.playVesselWave && link.stopVesselWave &&
           link.isPlayingVesselWave && link.isPlayingRadioVesselWave &&
           link.playVesselExclusiveWave && link.soundOption && link.setFrequency &&
           link.replaceStockSound;
}

bool IsSoundId(int32_t soundId) {
    return soundId >= kFirstSoundId && soundId <= kLastSoundId;
}

// Logs the reason a connection failed; the hangar then has no sound id.
int32_t Refuse(const char* message) {
    WriteSoundLog(message, "");
    return kNoSoundId;
}

}  // namespace

SoundPluginLink& TheSoundLink() {
    return g_soundLink;
}

int32_t ConnectToOrbiterSoundDLL3(OBJHANDLE vessel) {
    if (!vessel) return Refuse(kNullVesselMessage);
    SoundPluginLink& link = g_soundLink;
    // This takes no reference on the library, so there is nothing to free, and the pointers found
    // below hold only while the simulator keeps it loaded.
    link.library = GetModuleHandleA(SOUND_PLUGIN_LIBRARY);  // never loaded from here
    if (!link.library) return Refuse(kNotLoadedMessage);
    LookUpEntryPoints(link);
    // Tested before the sound id routine, so a library that lacks both is logged as ERR02 and not
    // ERR03.
    if (!HasRequiredRoutines(link)) return Refuse(kMissingRoutinesMessage);
    if (!link.getVesselSoundId) return Refuse(kMissingSoundIdMessage);
    return link.getVesselSoundId(vessel);
}

int32_t GuardedReplaceStockOBSound3(int32_t soundId, const char* wavePath, int32_t stockSound) {
    // The id -1 of a refused connection stops here, as ids run from 0 to 59.
    if (!g_soundLink.replaceStockSound || !IsSoundId(soundId) || !wavePath) return 0;
    return g_soundLink.replaceStockSound(soundId, wavePath, stockSound);
}

int32_t GuardedSoundOption3(int32_t soundId, int32_t option, int32_t value) {
    if (!g_soundLink.soundOption || !IsSoundId(soundId)) return 0;
    // Options 0 and 18 both return 0 here, while the value is passed on unchecked.
    if (option < kFirstSoundOption || option > kLastSoundOption) return 0;
    return g_soundLink.soundOption(soundId, option, value);
}
