// Scenario texts for the crew's end-to-end runs: vessels landed side by side at the Cape, each
// block with the lines a test gives it.
#pragma once

#include <string>
#include <vector>

// "NAME:CLASS", landed at longitude `longitude` (latitude 28.52, heading 0), then `lines`.
inline std::string LandedBlock(const std::string& name, const std::string& className,
                               const std::string& longitude,
                               const std::vector<std::string>& lines) {
    std::string block = name + ":" + className + "\n  STATUS Landed Earth\n  POS " + longitude +
                        " 28.5200000\n  HEADING 0.00\n  ALT 0.000\n";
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
