// The message a crew-carrying vessel shows when someone comes aboard, or could not.
#pragma once

#include "crew/crew_manager.h"

struct HudMessage;

// The message of an arrival or a refusal PollArrivals gave (anything but kNoArrival).
void ShowArrival(CrewManager& crew, HudMessage& message, ArrivalResult arrival);

// Takes aboard whoever walked into the airlock or was transferred from the docked vessel
// (PollArrivals) and announces the member on the message line; a crew vessel left waiting (no
// seat, or an unreadable transfer file) is told of there too. Inline up to the poll's result:
// nearly every step nobody comes.
inline void AnnounceArrival(CrewManager& crew, HudMessage& message) {
    const ArrivalResult arrival = crew.PollArrivals();
    if (arrival != kNoArrival) ShowArrival(crew, message, arrival);
}
