// What a vessel tells its user of a SendOnEva result, on its message line.
#pragma once

#include <cstdint>

enum EvaResult : int32_t;  // crew/crew_manager.h

// Formats of the two successes, with the name of the member who left (LastDepartureName).
constexpr char kEvaDoneFormat[] = "EVA OK - %s left the ship";
constexpr char kTransferDoneFormat[] = "Transfer to docked ship Ok - %s transfered";

// A member who could not leave because the hand-off file could not be written: shown for the
// EVA key, and for the eject key (whose other failures show nothing).
constexpr char kHandoffUnwrittenText[] =
    "Error, crew hand-off file cannot be written, member stays aboard";

// The text of a failed EVA or transfer; null for a success and for a result SendOnEva does not
// give.
const char* EvaFailureText(EvaResult result);
