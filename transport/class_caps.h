// The transport's class set-up: physics, one docking port and its crew.
#pragma once

#include <cstdint>

class VESSEL;
struct TransportState;

constexpr char kTransportClassName[] = "KELDRONTRANSPORT";
constexpr int32_t kTransportSeats = 4;
// The docking port that transfers go through; the crew module looks at port 0.
constexpr int kTransportDockPort = 0;
constexpr char kTransportWelcomeText[] =
    "Transport ready: E=EVA or transfer 1,2=select A=airlock Esc=eject S=info";

// The airlock box (vessel frame, metres): a hatch on the left side.
constexpr float kAirlockXMin = -3, kAirlockXMax = -1;
constexpr float kAirlockYMin = -1.5f, kAirlockYMax = 1.5f;
constexpr float kAirlockZMin = -1, kAirlockZMax = 1;

void SetTransportClassCaps(VESSEL& vessel, TransportState& t);
// Opens (1) or closes (0) the airlock: the crew module publishes the new state to docked
// vessels and stops sending members out and taking them in while it is closed. 1 done.
int32_t SetTransportAirlock(TransportState& t, int32_t state);
