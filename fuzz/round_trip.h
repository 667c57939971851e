// The scenario round trip through the host with the real modules: whatever the host loads
// saves twice to the same bytes (saved, loaded by a fresh world, saved again), and every crew
// line of the input is saved again or named in a warning.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_host.h"
#include "host/text.h"
#include "sim/formats/scenario_file.h"

namespace fuzz {

// Crew lines: UMMUCREW, and what the crew module keeps under a key of its own (UMMUSURPLUS for
// a member who found every seat taken). The crew plug-in's own vessels have lines of their
// own (UMMU_NAME ...), which are not crew lines.
inline bool IsCrewLine(const std::string& line) {
    const std::string key = line.substr(0, line.find_first_of(" \t"));
    return EqualsIgnoreCase(key.c_str(), "UMMUCREW") ||
           EqualsIgnoreCase(key.c_str(), "UMMUSURPLUS");
}

// The file's line numbers of the crew lines of each vessel, by vessel name, in a scenario file
// that the reader takes.
inline std::map<std::string, std::vector<int>> CrewLinesByVessel(const std::string& path) {
    std::map<std::string, std::vector<int>> crewLines;
    sim::ScenarioFile scenario;
    std::string error;
    if (!sim::ReadScenarioFile(path, &scenario, &error)) return crewLines;
    for (const sim::ScenarioVessel& vessel : scenario.vessels)
        for (size_t i = 0; i < vessel.lines.size(); ++i)
            if (IsCrewLine(vessel.lines[i]))
                crewLines[vessel.name].push_back(vessel.lineNumbers[i]);
    return crewLines;
}

inline bool ContainsIgnoringCase(const std::string& text, const char* word) {
    for (size_t at = 0; at < text.size(); ++at)
        if (StartsWithIgnoreCase(text.c_str() + at, word)) return true;
    return false;
}

// Warnings that name one of these crew lines of the file as lost: by the file and line number
// of a line the host dropped as it loaded, or by the vessel for a line it made itself.
inline int CrewLinesWarnedAbout(const std::string& path, const std::string& vessel,
                                const std::vector<int>& lineNumbers) {
    const std::string name = "vessel '" + vessel + "'";
    int warned = 0;
    for (const std::string& warning : sim::Warnings()) {
        if (!ContainsIgnoringCase(warning, "UMMUCREW")) continue;
        bool named = warning.find(name) != std::string::npos;
        for (size_t i = 0; i < lineNumbers.size() && !named; ++i)
            named = warning.rfind(path + ":" + std::to_string(lineNumbers[i]) + ": ", 0) == 0;
        if (named) ++warned;
    }
    return warned;
}

inline void CheckRoundTrip(const std::string& text) {
    if (!LoadScenarioText(text)) return;
    const std::string first = SaveText("fuzz-first.scn");
    Require(SaveText("fuzz-again.scn") == first);  // saving changes nothing by itself
    const std::string input = TreePath("fuzz-input.scn");
    const auto before = CrewLinesByVessel(input);
    const auto after = CrewLinesByVessel(TreePath("fuzz-first.scn"));
    for (const auto& [vessel, lineNumbers] : before) {
        auto saved = after.find(vessel);
        const size_t kept = saved == after.end() ? 0 : saved->second.size();
        Require(kept + CrewLinesWarnedAbout(input, vessel, lineNumbers) >= lineNumbers.size());
    }
    sim::Stop();
    Require(LoadScenarioText(first));
    const std::string second = SaveText("fuzz-second.scn");
    sim::Stop();
    Require(second == first);
}

}  // namespace fuzz
