// The scenario round trip through the host with the real modules: whatever the host loads
// saves twice to the same bytes (saved, loaded by a fresh world, saved again), and every crew
// line of the input is saved again or named in a warning.
#pragma once

#include <algorithm>
#include <map>
#include <string>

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

// Crew lines per vessel name, in a scenario file that the reader takes.
inline std::map<std::string, int> CrewLinesByVessel(const std::string& path) {
    std::map<std::string, int> counts;
    sim::ScenarioFile scenario;
    std::string error;
    if (!sim::ReadScenarioFile(path, &scenario, &error)) return counts;
    for (const sim::ScenarioVessel& vessel : scenario.vessels)
        for (const std::string& line : vessel.lines)
            if (IsCrewLine(line)) ++counts[vessel.name];
    return counts;
}

inline bool ContainsIgnoringCase(const std::string& text, const char* word) {
    for (size_t at = 0; at < text.size(); ++at)
        if (StartsWithIgnoreCase(text.c_str() + at, word)) return true;
    return false;
}

// Warnings that name a crew line of this vessel as lost.
inline int CrewLinesWarnedAbout(const std::string& vessel) {
    const std::string name = "vessel '" + vessel + "'";
    return static_cast<int>(std::count_if(sim::Warnings().begin(), sim::Warnings().end(),
                                          [&name](const std::string& warning) {
                                              return warning.find(name) != std::string::npos &&
                                                     ContainsIgnoringCase(warning, "UMMUCREW");
                                          }));
}

inline void CheckRoundTrip(const std::string& text) {
    if (!LoadScenarioText(text)) return;
    const std::string first = SaveText("fuzz-first.scn");
    Require(SaveText("fuzz-again.scn") == first);  // saving changes nothing by itself
    const std::map<std::string, int> before = CrewLinesByVessel(TreePath("fuzz-input.scn"));
    const std::map<std::string, int> after = CrewLinesByVessel(TreePath("fuzz-first.scn"));
    for (const auto& [vessel, count] : before) {
        auto saved = after.find(vessel);
        int kept = saved == after.end() ? 0 : saved->second;
        Require(kept + CrewLinesWarnedAbout(vessel) >= count);
    }
    sim::Stop();
    Require(LoadScenarioText(first));
    const std::string second = SaveText("fuzz-second.scn");
    sim::Stop();
    Require(second == first);
}

}  // namespace fuzz
