/*
 * Writes a scenario of many hangars, loads it into the host and drives captains out of their
 * airlocks and back. StartFleet must have succeeded before SendFleetWalkers, which finds the
 * hangars by name; ArrivalTranscript does the whole run itself, from start to stop, and gathers
 * the host's events in a string through Record. FleetScenario serves twice, as the text that is
 * loaded and as the baseline for the crew lines of the saved scenario. The functions write to
 * `error` without testing it, so it must not be null.
 */
#include "tests/support/hangar_fleet.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "host/keys.h"
#include "host/oapi.h"
#include "sim/face/motion.h"
#include "sim/face/sim.h"
#include "tests/support/hangar_world.h"

namespace {

constexpr double kStep = 0.02;  // s, the command line's default step
const char* const kRoles[] = {"Capt", "Eng", "Doc", "Tech"};
const int kAges[] = {41, 27, 35, 52};
// Where a member appears on EVA (inside the airlock box), and the box's middle: the hangar's
// frame, metres.
constexpr double kEvaX = -97.7, kEvaZ = -180.7;
const VECTOR3 kAirlockMiddle{-98, 0, -181};

std::string HangarName(int i) {
    return "Base" + std::to_string(i);
}

// "Capt-Ada_B12_0-41-65-70": names of at most 25 characters, one per member and hangar.
std::string CrewLine(int hangar, int member) {
    return "  UMMUCREW " + std::string(kRoles[member]) + "-Crew_B" + std::to_string(hangar) + "_" +
           std::to_string(member) + "-" + std::to_string(kAges[member]) + "-65-70\n";
}

// Picks Base0, Base10, Base20 and so on, the same hangars that FleetScenario gives door lines; the
// two tests must stay in step.
bool SendsWalker(int i) {
    return i % 10 == 0;
}

// The member of `hangar` who goes out: its vessel, none when nobody went.
OBJHANDLE SendOut(int hangar, std::string* error) {
    OBJHANDLE vessel = sim::FindVessel(HangarName(hangar).c_str());
    // The key press below names no vessel, so the focus decides which hangar gets it.
    if (!vessel || !sim::SetFocus(vessel)) {
        *error = "no hangar " + HangarName(hangar);
        return nullptr;
    }
    // The host does not hand back the vessel that the key creates. It is told by the count, which
    // must grow by exactly one, and taken from the end of the list, which relies on new vessels
    // being appended.
    const std::vector<OBJHANDLE> before = sim::Vessels();
    sim::PressKey(OAPI_KEY_E, 0);
    const std::vector<OBJHANDLE> after = sim::Vessels();
    if (after.size() != before.size() + 1) {
        *error = HangarName(hangar) + " sent nobody out";
        return nullptr;
    }
    return after.back();
}

// One captain's trip in ArrivalTranscript. The phase only goes up, by at most one a step; `vessel`
// and `name` are filled in when the captain leaves, and both are needed later to tell whether that
// vessel still exists.
struct Walker {
    int hangar;
    int startStep;
    OBJHANDLE vessel = nullptr;
    std::string name = {};
    int phase = 0;  // 0 waiting to go, 1 walking out, 2 walking back, 3 taken aboard
};

// The time is padded to ten characters, so 12.5 gives "    12.500 KIND text". Only time and kind
// pass through the fixed buffer; the text is appended afterwards and may have any length.
std::string Quoted(double time, const char* kind, const char* text) {
    char head[64];
    snprintf(head, sizeof head, "%10.3f %s ", time, kind);
    return head + std::string(text) + "\n";
}

void Record(void* user, double simTime, const char* kind, const char* text) {
    if (strcmp(kind, "SOUND") == 0) return;
    *static_cast<std::string*>(user) += Quoted(simTime, kind, text);
}

// The crew lines of each vessel block of a saved scenario, by vessel name.
std::map<std::string, std::string> CrewLinesByVessel(const std::string& saved) {
    std::map<std::string, std::string> crew;
    std::string vessel;
    size_t at = 0;
    // An unindented line with a colon opens a block: "Base3:KELDRONBASE2" makes Base3 the current
    // vessel. Later lines containing "UMMU" are added to it in order, and those before the first
    // header are dropped. A vessel without crew lines gets no entry.
    while (at < saved.size()) {
        size_t end = saved.find('\n', at);
        // A last line without a line end is still read; `at` then passes the size and ends the
        // loop.
        if (end == std::string::npos) end = saved.size();
        const std::string line = saved.substr(at, end - at);
        at = end + 1;
        const size_t colon = line.find(':');
        if (!line.empty() && line[0] != ' ' && colon != std::string::npos)
            vessel = line.substr(0, colon);
        else if (line.find("UMMU") != std::string::npos && !vessel.empty())
            crew[vessel] += line + "\n";
    }
    return crew;
}

}  // namespace

std::string FleetScenario(int hangars) {
    std::string text = "BEGIN_FOCUS\n  Ship Base0\nEND_FOCUS\nBEGIN_SHIPS\n";
    for (int i = 0; i < hangars; ++i) {
        char pos[96];
        // The division is a whole-number one: hangars 0 to 4 all get longitude -80.00, 5 to 9 get
        // -79.99. On the equator 0.01 degrees is about 1.1 km.
        snprintf(pos, sizeof pos, "  POS %.7f 0.0000000\n", -80.0 + 0.01 * (i / kFleetGroup));
        text += HangarName(i) + ":KELDRONBASE2\n  STATUS Landed Earth\n" + pos + "  HEADING 0.00\n";
        if (i % 10 == 0) text += "  DOOR5 3 0.0000\n  DOOR6 3 0.0000\n";
        for (int member = 0; member < 4; ++member) text += CrewLine(i, member);
        text += "END\n";
    }
    return text + "END_SHIPS\n";
}

bool StartFleet(TestTree& tree, int hangars, std::string* error) {
    if (!LayOutHangarTree(tree, CrewInstall()) ||
        !tree.WriteFile("Scenarios/fleet.scn", FleetScenario(hangars))) {
        *error = "cannot lay out the tree";
        return false;
    }
    sim::Options options;
    options.root = tree.Root();
    return sim::Start(options, error) &&
           sim::LoadScenario(tree.Path("Scenarios/fleet.scn").c_str(), error);
}

bool SendFleetWalkers(int hangars, double metres, std::string* error) {
    for (int i = 0; i < hangars; ++i) {
        if (!SendsWalker(i)) continue;
        // SendOut moves the focus, so after the loop it rests on the last hangar that sent a
        // walker.
        OBJHANDLE walker = SendOut(i, error);
        OBJHANDLE home = sim::FindVessel(HangarName(i).c_str());
        if (!walker || !sim::Walk(walker, home, _V(kEvaX, 0, kEvaZ - metres), error)) return false;
    }
    return true;
}

std::string ArrivalTranscript(TestTree& tree, int hangars, double seconds, std::string* error) {
    std::string transcript;
    // Set before the start, so that events from starting and loading are in the transcript too.
    sim::SetEventSink(Record, &transcript);
    if (!StartFleet(tree, hangars, error)) return "";
    // Start steps follow the order in the list: Base0 goes at step 0, Base3 at 1, Base10 at 2,
    // Base13 at 3, each 0.02 s after the one before. After 25 walkers the count begins again at 0.
    std::vector<Walker> walkers;
    for (int i = 0; i < hangars; ++i)
        if (i % 10 == 0 || i % 10 == 3)
            walkers.push_back(Walker{i, static_cast<int>(walkers.size()) % 25});
    // The captains of one group go out a little apart and walk a different distance, so that
    // they come back at different times and each scan of the five finds what it finds.
    for (int step = 0; sim::SimTime() < seconds; ++step) {
        // Counts the walkers not yet taken aboard, including those still waiting to go, so the
        // loop cannot end before everyone has left.
        int outside = 0;
        for (Walker& w : walkers) {
            if (w.phase == 0 && step >= w.startStep) {
                w.vessel = SendOut(w.hangar, error);
                if (!w.vessel) return "";
                char name[96] = {};
                oapiGetObjectName(w.vessel, name, sizeof name);
                w.name = name;
                // Base0's captain walks to z = -184.7 and Base3's to -186.7, in the frame of their
                // own hangar.
                const double metres = w.hangar % 10 == 0 ? 4 : 6;
                OBJHANDLE home = sim::FindVessel(HangarName(w.hangar).c_str());
                if (!sim::Walk(w.vessel, home, _V(kEvaX, 0, kEvaZ - metres), error)) return "";
                w.phase = 1;
            } else if (w.phase == 1 && !sim::Walking(w.vessel)) {
                OBJHANDLE home = sim::FindVessel(HangarName(w.hangar).c_str());
                if (!sim::Walk(w.vessel, home, kAirlockMiddle, error)) return "";
                w.phase = 2;
            } else if (w.phase == 2 && sim::FindVessel(w.name.c_str()) != w.vessel) {
                // The name now finds nothing or a different vessel, so the one that walked is
                // gone. A walker nobody takes stays in phase 2 until `seconds` have passed.
                w.phase = 3;
            }
            outside += w.phase != 3;
        }
        if (outside == 0) break;
        sim::Step(kStep);
    }
    // Saved while the world still runs, since the vessels are what the save describes.
    if (!sim::SaveScenario(tree.Path("Scenarios/fleet-saved.scn").c_str(), error)) return "";
    sim::Stop();
    // The generated text goes through the same parser as the save, so both sides have the same
    // form.
    const std::map<std::string, std::string> before = CrewLinesByVessel(FleetScenario(hangars));
    const std::map<std::string, std::string> after =
        CrewLinesByVessel(tree.ReadFile("Scenarios/fleet-saved.scn"));
    for (int i = 0; i < hangars; ++i) {
        auto was = before.find(HangarName(i));
        auto is = after.find(HangarName(i));
        // A hangar missing from the save's map counts as having no crew. The comparison is of
        // whole texts, so a changed order or a changed number is reported as well; an emptied
        // hangar shows as its "CREW" line alone.
        const std::string now = is == after.end() ? "" : is->second;
        if (was == before.end() || was->second != now)
            transcript += "CREW " + HangarName(i) + "\n" + now;
    }
    return transcript;
}
