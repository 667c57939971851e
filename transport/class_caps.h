// The transport's class set-up: physics, one docking port and its crew.
#pragma once

#include <cstdint>

class VESSEL;
struct TransportState;

constexpr char kTransportClassName[] = "KELDRONTRANSPORT";
constexpr int32_t kTransportSeats = 4;
constexpr char kTransportWelcomeText[] =
    "Transport ready: E=EVA or transfer 1,2=select A=airlock Esc=eject S=info";

void SetTransportClassCaps(VESSEL& vessel, TransportState& t);
// Opens (1) or closes (0) the airlock: the crew module publishes the new state to docked
// vessels and stops sending members out and taking them in while it is closed. 1 done.
int32_t SetTransportAirlock(TransportState& t, int32_t state);
