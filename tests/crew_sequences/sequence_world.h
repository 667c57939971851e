// One played sequence: the add-on tree and the host's world it runs in, what the checks know of
// the people in it, and the view of the world after each entry.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/crew_sequences/crew_sequence.h"
#include "tests/crew_sequences/scenario_people.h"
#include "tests/support/test_tree.h"

namespace crew_sequences {

// Fixed figures of the two crew-carrying vessels.
constexpr int kSeatLimit = 4;            // both classes
constexpr double kHangarMass = 10200;    // kg, nobody aboard
constexpr double kTransportMass = 2500;  // kg, nobody aboard

struct CrewVesselView {
    std::string name, className;
    OBJHANDLE handle = nullptr;
    std::vector<Person> roster;              // the first crew lines: as many as seats are taken
    std::vector<Person> kept;                // later crew lines that a member could read back
    std::vector<std::string> crewValues;     // every crew line's value: members' lines first
    int memberLines = 0;                     // lines under the crew key; the rest are kept
    std::vector<std::string> transferLines;  // values of UMMUTRANSFER lines: vessel and record
    std::string badDoorLine;                 // the first DOORn or ANIM line out of 0..1, if any
    double emptyMass = 0;
    bool airlockFound = false;
    double airlockOpen = 0, freeSeats = 0;  // rotation x and z of the "UMmu" point
    VECTOR3 boxMin{0, 0, 0}, boxMax{0, 0, 0};
    VECTOR3 position{0, 0, 0};
    MATRIX3 rotation{};
    std::vector<double> fingerprint;  // empty mass, transfers, attachment numbers, animations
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
    // The entries of longer episodes, chosen the same way. One EVA and walk-in cycle: the key
    // that sends out a member of a vessel of that class with its airlock open, the placings of the
    // crew vessel that left, away (a crew vessel tells who it is only once it has gone a few
    // metres) and back into that vessel's airlock; false when nobody came out, or when the member
    // went across to a docked vessel.
    bool ChooseCycle(Choices& choices, const std::string& className, Entry* key);
    bool ChooseWalkIn(const View& before, const std::string& from, Entry* away, Entry* in);
    // The placing of a crew vessel outside in the airlock of a vessel with a free seat.
    bool ChooseReturn(Choices& choices, Entry* place);
    // A member waiting at a full vessel: the key that shows the vessel's status (so that it is in
    // focus), then the placing of a crew vessel outside in its airlock.
    bool ChooseWaitAtFull(Choices& choices, Entry* key, Entry* place);
    // A transfer that finds its vessel full: a docked transport with crew and the vessel it is
    // docked to, with one seat left or more (false when there is no such pair); `key` sends a
    // member across. Then `place` puts a crew vessel outside, earlier in the host's vessel order
    // than any transfer vessel to come, into the receiver's airlock when it has one seat left.
    bool ChooseTransferToFull(Choices& choices, Entry* key);
    bool ChooseLastSeatTaker(const std::string& receiver, Entry* place);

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
    bool TakeEnrolments(const View& before, Outcome* outcome);
    bool CheckTransferRecords(Outcome* outcome) const;
    // Whether a save holds the people expected, each as often.
    bool SamePeople(const PeopleCount& expected, const PeopleCount& saved, const std::string& file,
                    Outcome* outcome) const;
    bool CheckTakenAboard(Outcome* outcome);
    bool CheckToldFull(const View& before, Outcome* outcome);
    // Whether the head-up display shows exactly `text` now (its latest HUD event).
    bool Drawn(const std::string& text) const;
    View Observe() const;
    // What a change of the vessel's crew, seats or doors changes too, with the names of the
    // transfer vessels on their way.
    std::vector<double> Fingerprint(OBJHANDLE h, const std::string& transfers) const;
    bool Check(const Entry& entry, const View& before, Outcome* outcome);
    bool Fail(const char* check, const std::string& what, Outcome* outcome) const;
    // Whether a straight walk from `from` to `to` passes a point inside two airlocks.
    bool PathCrossesOverlap(const View& view, const VECTOR3& from, const VECTOR3& to) const;
    // The same for the walk `walker` is on, from `from`; with a pair about to dock, also a
    // path through either of their boxes.
    // Whether a walker may be placed at `at` in `c`'s frame under the current settings.
    bool PlaceAllowed(const std::string& walker, const CrewVesselView& c, const VECTOR3& at) const;
    bool WalkCrossesOverlap(const std::string& walker, const VECTOR3& from,
                            const CrewVesselView* joinA = nullptr,
                            const CrewVesselView* joinB = nullptr) const;

    std::vector<std::unique_ptr<TestTree>> trees_;  // the newest is the one the world runs on
    mutable std::map<OBJHANDLE, CrewVesselView> observed_;  // crew-carrying vessels last seen
    View view_;
    std::map<std::string, int> expected_;            // person key -> people who exist
    std::map<std::string, std::string> lastVessel_;  // crew vessel -> vessel its member left
    std::map<std::string, std::vector<std::string>> refusedLines_;  // vessel -> crew lines it
                                                                    // cannot take
    struct Enrolment {
        Person person;       // as the roster keeps them
        std::string answer;  // the name as typed
    };
    std::map<std::string, Enrolment> pendingEnrolment_;  // hangar -> who is due
    std::map<std::string, std::string> pendingName_, pendingAge_;
    std::map<std::string, double> waitingSince_;     // "walker@vessel" with a free seat -> since
    std::map<std::string, double> firstWaitAtFull_;  // "walker@vessel" -> first time it was full
    // "walker@vessel" waiting at the open, full vessel -> the earliest its scan can have told
    std::map<std::string, double> toldFrom_;
    std::map<std::string, double> goneSince_;  // "walker@vessel" away from the full vessel since
    // The first waiter in a full vessel's airlock, in the host's vessel order: the one its scan
    // finds, since when, and whether the vessel has been in focus all that time.
    struct FirstWaiter {
        std::string walker;
        double since = 0;
        bool focusedAll = false;
    };
    std::map<std::string, FirstWaiter> firstWaiter_;  // full vessel -> its first waiter
    // vessel -> sim time of its last key, or of the dialog's last message
    std::map<std::string, double> lastKeyAt_;
    std::map<std::string, std::pair<std::string, VECTOR3>> walkTargets_;  // walker -> where to
    std::set<std::string> hangarsToCheck_;  // hangars whose action areas are due a check
    std::vector<Event> events_;
    std::vector<std::string> created_;  // classes of the vessels the last entry made
    int saves_ = 0;
    int named_ = 0;  // names typed into the dialog so far
};

}  // namespace crew_sequences
