/*
 * Polls the crew manager once and turns its answer into at most one message: a refusal comes
 * first, then a walk-in or a transfer, and any other result leaves the line as it was.
 */
#include "vessel_kit/arrival_message.h"

#include "crew/arrival_messages.h"
#include "crew/crew_manager.h"
#include "vessel_kit/hud_message.h"

void AnnounceArrival(CrewManager& crew, HudMessage& message) {
    const ArrivalResult arrival = crew.PollArrivals();
    char refusal[kHudMessageCapacity];
    if (FormatArrivalRefusal(arrival, crew.LastRefusedName(), refusal, sizeof refusal))
        return ShowMessage(message, refusal);
    if (arrival != kArrivalWalkedIn && arrival != kArrivalTransferred) return;
    const char* name = crew.LastArrivalName();
    const char* role = crew.RoleByName(name);
    const char* format = arrival == kArrivalWalkedIn
                             ? "%s \"%s\" aged %i entered into our ship"
                             : "%s \"%s\" aged %i was transfered to our ship";
    // RoleByName may give null, which %s must not receive, so the role is replaced here before
    // formatting.
    ShowFormattedMessage(message, format, role ? role : "", name,
                         static_cast<int>(crew.AgeByName(name)));
}
