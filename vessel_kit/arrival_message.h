// The message a crew-carrying vessel shows when someone comes aboard, or could not.
#pragma once

struct CrewManager;
struct HudMessage;

// Takes aboard whoever walked into the airlock or was transferred from the docked vessel
// (PollArrivals) and announces the member on the message line; a crew vessel left waiting (no
// seat, or an unreadable transfer file) is told of there too.
void AnnounceArrival(CrewManager& crew, HudMessage& message);
