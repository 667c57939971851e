/*
 * Turns the two refusal results of an arrival poll into a user message, leaving the caller's
 * buffer untouched for other results.
 */
#include "crew/arrival_messages.h"

#include "crew/crew_manager.h"
#include "host/text.h"

bool FormatArrivalRefusal(ArrivalResult result, const char* crewVesselName, char* out,
                          size_t capacity) {
    // A null name becomes empty text, because the %s formats below need a valid string.
    const char* name = crewVesselName ? crewVesselName : "";
    if (result == kArrivalRefusedFull) {
        FormatText(out, capacity, "No seat left: %s waits at the airlock, unable to come aboard",
                   name);
        return true;
    }
    if (result == kArrivalTransferUnreadable) {
        FormatText(out, capacity,
                   "Transfer file missing or damaged: %s waits at the airlock, unable to come "
                   "aboard",
                   name);
        return true;
    }
    return false;
}
