// What a vessel tells its user when a crew member could not come aboard, on its message line.
#pragma once

#include <cstddef>
#include <cstdint>

enum ArrivalResult : int32_t;  // crew/crew_manager.h

// Formats the text for a PollArrivals refusal (no seat left, or an unreadable transfer file)
// naming the crew vessel left waiting; false, with nothing written, for any other result.
bool FormatArrivalRefusal(ArrivalResult result, const char* crewVesselName, char* out,
                          size_t capacity);
