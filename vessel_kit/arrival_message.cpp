/*
 * Turns the outcome of an arrival into a head-up message: a refusal text comes first, then a
 * walk-in or transfer naming the newcomer; other results leave the message as it was.
 */
#include "vessel_kit/arrival_message.h"

#include "crew/arrival_messages.h"
#include "crew/crew_manager.h"
#include "vessel_kit/hud_message.h"

void ShowArrival(CrewManager& crew, HudMessage& message, ArrivalResult arrival) {
    char refusal[kHudMessageCapacity];
    if (FormatArrivalRefusal(arrival, crew.LastRefusedName(), refusal, sizeof refusal))
        return ShowMessage(message, refusal);
    if (arrival != kArrivalWalkedIn && arrival != kArrivalTransferred) return;
    // The member who came in, not the first of that name aboard.
    const char* format = arrival == kArrivalWalkedIn
                             ? "%s \"%s\" aged %i entered into our ship"
                             : "%s \"%s\" aged %i was transfered to our ship";
    // The cast matches %i, since variadic arguments are not converted to suit the format.
    ShowFormattedMessage(message, format, crew.LastArrivalRole(), crew.LastArrivalName(),
                         static_cast<int>(crew.LastArrivalAge()));
}
