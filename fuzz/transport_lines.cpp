// Fuzzes the transport's scenario lines: any bytes, one line each, in a transport's block
// beside a hangar, through the host with both modules. What loads saves twice to the same
// bytes and loses no crew line unwarned.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text =
        "BEGIN_SHIPS\n"
        "Base:KELDRONBASE2\n"
        "  STATUS Landed Earth\n"
        "  POS -80.6700000 28.5200000\n"
        "END\n"
        "Shuttle:KELDRONTRANSPORT\n"
        "  STATUS Landed Earth\n"
        "  POS -80.6690000 28.5200000\n";
    for (const std::string& line : fuzz::InputLines(data, size)) text += "  " + line + "\n";
    text += "END\nEND_SHIPS\n";
    fuzz::CheckRoundTrip(text);
    return 0;
}
