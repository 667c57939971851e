// One played sequence: the add-on tree and the host's world it runs in, what the checks know of
// the people in it, and the view of the world after each entry.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/crew_sequences/crew_sequence.h"
#include "tests/support/test_tree.h"

namespace crew_sequences {

// Class names of the two crew-carrying vessels and their fixed figures.
constexpr char kHangarClass[] = "KELDRONBASE2";
constexpr char kTransportClass[] = "KELDRONTRANSPORT";
constexpr int kSeatLimit = 4;            // both classes
constexpr double kHangarMass = 10200;    // kg, nobody aboard
constexpr double kTransportMass = 2500;  // kg, nobody aboard

// The scenario every sequence starts from, as the current settings make it.
std::string StartScenario();

// One person as a place shows them: name (without a crew vessel's numeric suffix), age and
// weight.
struct Person {
    std::string name;
    int age = 0;
    int weight = 0;
    std::string Key() const;
};

struct CrewVesselView {
    std::string name, className;
    OBJHANDLE handle = nullptr;
    std::vector<Person> roster;           // the first crew lines: as many as seats are taken
    std::vector<Person> kept;             // later crew lines that a member could read back
    std::vector<std::string> crewValues;  // every crew line's value: members' lines first
    int memberLines = 0;                  // lines under the crew key; the rest are kept
    std::string badDoorLine;              // the first DOORn or ANIM line out of 0..1, if any
    double emptyMass = 0;
    bool airlockFound = false;
    double airlockOpen = 0, freeSeats = 0;  // rotation x and z of the "UMmu" point
    VECTOR3 boxMin{0, 0, 0}, boxMax{0, 0, 0};
    VECTOR3 position{0, 0, 0};
    MATRIX3 rotation{};
};

struct CrewWalkerView {
    std::string name;  // vessel name
    OBJHANDLE handle = nullptr;
    Person person;
    bool transfer = false;   // "UMmuT" + the addressee's name
    std::string addressee;   // for a transfer
    bool dataPoint = false;  // carries "U-Mm"
    VECTOR3 position{0, 0, 0};
};

struct View {
    double simTime = 0;
    std::vector<CrewVesselView> vessels;
    std::vector<CrewWalkerView> walkers;
    std::map<std::string, int> people;  // person key -> places holding them
    const CrewVesselView* Vessel(const std::string& name) const;
    const CrewWalkerView* Walker(const std::string& name) const;
};

class SequenceWorld {
  public:
    SequenceWorld();
    ~SequenceWorld();
    // Lays out the tree, starts the host and loads the start scenario; false with a failure.
    bool Begin(Outcome* outcome);
    // Plays one entry and checks the world after it; false with a failure.
    bool Play(const Entry& entry, Outcome* outcome);
    // Fills in the choices of a chosen entry from the world as it is; false when no entry of
    // that kind applies now.
    bool Choose(Kind kind, Choices& choices, Entry* entry);

    const View& Current() const { return view_; }

  private:
    struct Event {
        double time;
        std::string kind, text;
        OBJHANDLE focus;
    };
    static void OnEvent(void* user, double simTime, const char* kind, const char* text);

    bool StartWorld(const std::string& scenarioPath, std::string* error);
    void Act(const Entry& entry);
    void Reload(const Entry& entry, Outcome* outcome);
    View Observe() const;
    bool Check(const Entry& entry, const View& before, Outcome* outcome);
    bool Fail(const char* check, const std::string& what, Outcome* outcome) const;
    // Whether a straight walk from `from` to `to` passes a point inside two airlocks.
    bool PathCrossesOverlap(const View& view, const VECTOR3& from, const VECTOR3& to) const;
    // The same for the walk `walker` is on, from `from`; with a pair about to dock, also a
    // path through either of their boxes.
    bool WalkCrossesOverlap(const std::string& walker, const VECTOR3& from,
                            const CrewVesselView* joinA = nullptr,
                            const CrewVesselView* joinB = nullptr) const;

    std::vector<std::unique_ptr<TestTree>> trees_;  // the newest is the one the world runs on
    View view_;
    std::map<std::string, int> expected_;            // person key -> people who exist
    std::map<std::string, std::string> lastVessel_;  // crew vessel -> vessel its member left
    std::map<std::string, std::vector<std::string>> refusedLines_;  // vessel -> crew lines it
                                                                    // cannot take
    std::map<std::string, std::string> pendingEnrolment_;           // hangar -> person key
    std::map<std::string, std::string> pendingName_, pendingAge_;
    std::map<std::string, double> waitingSince_;     // "walker@vessel" -> sim time it stood there
    std::map<std::string, double> firstWaitAtFull_;  // "walker@vessel#full" -> first time
    // Full vessel -> sim time since which someone has stood in its airlock without a break: the
    // vessel tells of the first of them, and of the next one only when that one has gone.
    std::map<std::string, double> fullAirlockTakenSince_;
    std::map<std::string, double> lastKeyAt_;  // vessel -> sim time of its last key
    std::map<std::string, std::pair<std::string, VECTOR3>> walkTargets_;  // walker -> where to
    std::set<std::string> hangarsToCheck_;  // hangars whose action areas are due a check
    std::vector<Event> events_;
    int saves_ = 0;
    int created_ = 0;
};

}  // namespace crew_sequences
