// Fuzzes whole scenario files through the host with the hangar, the transport and the crew
// plug-in loaded: what loads saves twice to the same bytes and loses no crew line unwarned.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckRoundTrip(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
