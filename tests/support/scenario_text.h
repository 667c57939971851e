// Scenario texts for tests: vessel blocks of landed vessels, each with the lines a test gives
// it, and the transports of the crew's end-to-end runs, landed side by side at the Cape.
#pragma once

#include <string>
#include <vector>

// The first lines of a landed vessel's block: "NAME:CLASS", its status, "POS lon lat" (degrees,
// as written) and "HEADING heading"; the vessel's own lines and "END" follow.
inline std::string LandedBlockHead(const std::string& name, const std::string& className,
                                   const std::string& position, const std::string& heading) {
    return name + ":" + className + "\n  STATUS Landed Earth\n  POS " + position + "\n  HEADING " +
           heading + "\n";
}

// "NAME:CLASS", landed at longitude `longitude` (latitude 28.52, heading 0), then `lines`.
inline std::string LandedBlock(const std::string& name, const std::string& className,
                               const std::string& longitude,
                               const std::vector<std::string>& lines) {
    std::string block =
        LandedBlockHead(name, className, longitude + " 28.5200000", "0.00") + "  ALT 0.000\n";
    for (const std::string& line : lines) block += "  " + line + "\n";
    return block + "END\n";
}

// A scenario with this focus vessel and these vessel blocks.
inline std::string ScenarioText(const std::string& focus, const std::string& ships) {
    return "BEGIN_FOCUS\n  Ship " + focus + "\nEND_FOCUS\n\nBEGIN_SHIPS\n" + ships + "END_SHIPS\n";
}

// The two transports of the transfer runs: Ferry with two of crew, Relay with one.
inline std::string FerryBlock() {
    return LandedBlock("Ferry", "KELDRONTRANSPORT", "-80.6600000",
                       {"UMMUCREW Capt-Ida_Brannock-34-68-62", "UMMUCREW Eng-Teo_Marlow-29-72-70"});
}
inline std::string RelayBlock(const std::vector<std::string>& lines = {
                                  "UMMUCREW Sci-Ann_Lee-30-70-60"}) {
    return LandedBlock("Relay", "KELDRONTRANSPORT", "-80.6500000", lines);
}
