// The hangar's class set-up: physics, mesh, crew set-up and the welcome message.
#pragma once

class VESSEL;
struct HangarState;

constexpr const char kHangarMeshName[] = "KELDRONBASE6";
constexpr const char kWelcomeText[] =
    "Welcome aboard ! E=EVA 1,2=select UMmu D=Open/Close airlock S=info M=add crew";
constexpr int kHangarSeats = 4;

void SetHangarClassCaps(VESSEL& vessel, HangarState& h);
