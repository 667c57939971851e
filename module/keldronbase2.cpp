#include "module/keldronbase2.h"

#include "hangar/add_crew_dialog.h"
#include "hangar/class_caps.h"
#include "hangar/doors.h"
#include "hangar/keys.h"
#include "hangar/post_step.h"
#include "hangar/scenario_state.h"
#include "sound/hangar_sound.h"
#include "sound/sound_link.h"

namespace {
// Aerodynamic control-mode bit the hangar adds once it has been created.
constexpr DWORD kPostCreationADCtrlBit = 32;
}  // namespace

KELDRONBASE2::KELDRONBASE2(OBJHANDLE hVessel, int flightModel) : VESSEL2(hVessel, flightModel) {
    InitDoors(hangar);
    hangar.rotDragTimer = 0;
    DefineDoorAnimations(*this, hangar);
}

KELDRONBASE2::~KELDRONBASE2() {
    ForgetCrewDialog(hangar.dialog);
    hangar.crew.Detach();
}

void KELDRONBASE2::clbkSetClassCaps(FILEHANDLE /*cfg: the class config is not read*/) {
    SetHangarClassCaps(*this, hangar);
}

void KELDRONBASE2::clbkSaveState(FILEHANDLE scn) {
    SaveHangarState(*this, hangar, scn);
}

void KELDRONBASE2::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    LoadHangarState(*this, hangar, scn, status);
}

// The control-mode bit goes on first, whatever becomes of the sound connection.
void KELDRONBASE2::clbkPostCreation() {
    SetADCtrlMode(GetADCtrlMode() | kPostCreationADCtrlBit);
    hangar.soundId = ConnectToOrbiterSoundDLL3(GetHandle());
    SetUpHangarSound(hangar.soundId);
}

void KELDRONBASE2::clbkPostStep(double /*simt*/, double simdt, double /*mjd*/) {
    HangarPostStep(*this, hangar, simdt);
}

// The hangar keeps nothing of its visual: nothing would read it.
void KELDRONBASE2::clbkVisualCreated(VISHANDLE /*vis*/, int /*refcount*/) {}

void KELDRONBASE2::clbkVisualDestroyed(VISHANDLE /*vis*/, int /*refcount*/) {}

void KELDRONBASE2::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hdc) {
    VESSEL2::clbkDrawHUD(mode, hps, hdc);
    DrawHudMessage(hangar.message, hps, hdc);
}

int KELDRONBASE2::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    return ConsumeHangarKey(*this, hangar, key, down, kstate);
}
