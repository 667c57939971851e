// Choosing, replaying, shrinking and printing sequences.
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>

#include "host/vessel.h"
#include "sim/face/sim.h"
#include "tests/crew_sequences/crew_sequence.h"
#include "tests/crew_sequences/sequence_world.h"

namespace crew_sequences {

namespace {

// How often each kind is chosen (out of the sum), while no input box is open.
const struct {
    Kind kind;
    // The weights add up to 93, so about 34 draws in 100 give a step and about 3 give a reload.
    // Crowd has no row, because PlayChosen adds it at most once, right after the first docking.
    uint32_t weight;
} kKindWeights[] = {
    {Kind::Step, 32},  {Kind::Key, 24},   {Kind::Type, 2},   {Kind::Cancel, 1},
    {Kind::Place, 12}, {Kind::Walk, 5},   {Kind::Action, 4}, {Kind::Dock, 4},
    {Kind::Undock, 4}, {Kind::Create, 2}, {Kind::Reload, 3},
};

// With a box open, 45 draws in 100 deal with it, nine of ten of those by typing. The other 55 go
// through the table, so keys, steps and reloads also happen while a box is waiting.
Kind ChooseKind(Choices& choices, bool boxOpen) {
    if (boxOpen && choices.Percent(45)) return choices.Percent(90) ? Kind::Type : Kind::Cancel;
    uint32_t total = 0;
    for (const auto& k : kKindWeights) total += k.weight;
    uint32_t pick = choices.Below(total);
    for (const auto& k : kKindWeights) {
        // Walks down the table, taking off each weight passed. A pick of 60 becomes 28, 4, 2 and 1
        // after the first four rows, and 1 is below 12, so it gives Place.
        if (pick < k.weight) return k.kind;
        pick -= k.weight;
    }
    // Not reached while the table has weights, since the pick is below their sum.
    return Kind::Step;
}

// Long runs and their cycles.
constexpr uint32_t kLongRunPercent = 4;  // of the sequences
constexpr int kLeastCycles = 300, kMoreCycles = 101;
constexpr int kCycleSteps = 6;                     // at most, until a member is taken aboard
constexpr double kCycleStep = 0.3;                 // s
constexpr uint32_t kWaitAtFullPercent = 2;         // of the other entries
constexpr uint32_t kTransferToFullPercent = 1;     // of the other entries
constexpr uint32_t kSaveWithTransferPercent = 40;  // of the transfers sent
constexpr uint32_t kMostSavesInARow = 3;

// Six significant digits hide the rounding that piles up when step lengths are added, so a sum
// such as 0.30000000000000004 prints as 0.3.
std::string Number(double v) {
    char text[32];
    snprintf(text, sizeof text, "%.6g", v);
    return text;
}

std::string Point(const VECTOR3& p) {
    return Number(p.x) + " " + Number(p.y) + " " + Number(p.z);
}

}  // namespace

Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}

Settings SettingsWithoutKnownFaults() {
    // Every known fault is mended: kept crew lines beyond the seats, the transport's dropped
    // lines, the shared airlock link from the 100th vessel on, the full action-area table and
    // two overlapping airlocks taking the same member. A fault found later whose mend has not
    // landed yet turns its kind of sequence off here, with its description.
    return Settings();
}

namespace {

using PlayEntry = std::function<bool(const Entry&)>;

// Steps of `dt` until `walker` is gone, at most `count`.
bool StepUntilGone(const SequenceWorld& world, const std::string& walker, int count, double dt,
                   const PlayEntry& play) {
    Entry step;
    step.kind = Kind::Step;
    step.dt = dt;
    for (int i = 0; i < count && world.Current().Walker(walker); ++i)
        if (!play(step)) return false;
    return true;
}

// Whether a transfer vessel is on its way now that was not before.
const CrewWalkerView* NewTransfer(const View& before, const View& now) {
    for (const CrewWalkerView& w : now.walkers)
        if (w.transfer && !before.Walker(w.name)) return &w;
    return nullptr;
}

// Saves and reloads while a transfer is on its way: the first may let the old run go on (and
// take the member aboard there), the next save at once what the new world loaded.
bool SaveAgainAndAgain(Choices& choices, const PlayEntry& play) {
    const int rounds = 1 + static_cast<int>(choices.Below(kMostSavesInARow));
    for (int i = 0; i < rounds; ++i) {
        Entry reload;
        reload.kind = Kind::Reload;
        reload.count = i == 0 ? static_cast<int>(choices.Below(13)) : 0;
        reload.dt = 0.1;
        if (!play(reload)) return false;
    }
    return true;
}

// One EVA and walk-in cycle; a member sent across to a docked vessel instead is followed until
// taken aboard there, sometimes through saves.
bool PlayCycle(SequenceWorld& world, Choices& choices, const PlayEntry& play,
               const std::string& className, bool lastCycle) {
    Entry key, place;
    if (!world.ChooseCycle(choices, className, &key)) {
        // Nobody to send out: somebody outside comes in where a seat is free.
        if (!world.ChooseReturn(choices, &place)) return true;
        if (!play(place)) return false;
        return StepUntilGone(world, place.vessel, kCycleSteps, kCycleStep, play);
    }
    const View before = world.Current();
    if (!play(key)) return false;
    if (const CrewWalkerView* transfer = NewTransfer(before, world.Current())) {
        const std::string name = transfer->name;
        if (lastCycle && choices.Percent(kSaveWithTransferPercent) &&
            !SaveAgainAndAgain(choices, play))
            return false;
        return StepUntilGone(world, name, kCycleSteps, kCycleStep, play);
    }
    Entry away;
    if (!world.ChooseWalkIn(before, key.vessel, &away, &place)) return true;
    Entry step;
    step.kind = Kind::Step;
    step.dt = kCycleStep;
    if (!play(away) || !play(step) || !play(place)) return false;
    return StepUntilGone(world, place.vessel, kCycleSteps, kCycleStep, play);
}

// A member placed in the airlock of a full vessel in focus, left there a while.
bool PlayWaitAtFull(SequenceWorld& world, Choices& choices, const PlayEntry& play) {
    Entry key, place;
    if (!world.ChooseWaitAtFull(choices, &key, &place)) return true;
    if (!play(key) || !play(place)) return false;
    return StepUntilGone(world, place.vessel, kCycleSteps, kCycleStep, play);
}

// The receiver's last seat taken by a member walking in just as a transfer to it is sent: the
// transfer vessel waits at a full vessel.
bool PlayTransferToFull(SequenceWorld& world, Choices& choices, const PlayEntry& play) {
    Entry key;
    if (!world.ChooseTransferToFull(choices, &key)) return true;
    VESSEL* sender = sim::Interface(sim::FindVessel(key.vessel.c_str()));
    VESSEL* peer =
        sender ? sim::Interface(sender->GetDockStatus(sender->GetDockHandle(0))) : nullptr;
    if (!peer) return true;
    const std::string receiver = peer->GetName();
    // Down to one seat left with transfers that go through.
    for (int i = 0; i < kSeatLimit; ++i) {
        const CrewVesselView* r = world.Current().Vessel(receiver);
        if (!r || r->freeSeats <= 1) break;
        const View before = world.Current();
        if (!play(key)) return false;
        const CrewWalkerView* transfer = NewTransfer(before, world.Current());
        if (!transfer) return true;
        const std::string name = transfer->name;
        if (!StepUntilGone(world, name, kCycleSteps, kCycleStep, play)) return false;
    }
    Entry place;
    if (!world.ChooseLastSeatTaker(receiver, &place)) return true;
    if (!play(place) || !play(key)) return false;
    Entry step;
    step.kind = Kind::Step;
    step.dt = kCycleStep;
    for (int i = 0; i < kCycleSteps; ++i)
        if (!play(step)) return false;
    return true;
}

}  // namespace

Outcome PlayChosen(Choices& choices, size_t length, Sequence* played) {
    Outcome outcome;
    SequenceWorld world;
    played->clear();
    if (!world.Begin(&outcome)) return outcome;
    const PlayEntry play = [&](const Entry& e) {
        played->push_back(e);
        outcome.entry = played->size() - 1;
        return world.Play(e, &outcome);
    };
    // A long run: hundreds of EVA and walk-in cycles among the other entries.
    int cycles = CurrentSettings().longRuns && choices.Percent(kLongRunPercent)
                     ? kLeastCycles + static_cast<int>(choices.Below(kMoreCycles))
                     : 0;
    // Of one class: each class's module keeps its own notes of whom it took aboard.
    const std::string cycleClass = cycles && choices.Percent(50) ? kHangarClass : kTransportClass;
    Entry dock;
    dock.kind = Kind::Dock;
    dock.vessel = "Ferry1";
    dock.other = "Ferry2";
    if (!play(dock)) return outcome;
    if (CurrentSettings().crowds && choices.Percent(8)) {
        Entry crowd;
        world.Choose(Kind::Crowd, choices, &crowd);
        if (!play(crowd)) return outcome;
    }
    while (played->size() < length || cycles > 0) {
        if (cycles > 0 && choices.Percent(60)) {
            --cycles;
            if (!PlayCycle(world, choices, play, cycleClass, cycles == 0)) return outcome;
            continue;
        }
        if (played->size() >= length) continue;
        if (choices.Percent(kWaitAtFullPercent)) {
            if (!PlayWaitAtFull(world, choices, play)) return outcome;
            continue;
        }
        if (choices.Percent(kTransferToFullPercent)) {
            if (!PlayTransferToFull(world, choices, play)) return outcome;
            continue;
        }
        Entry e;
        const Kind kind = ChooseKind(choices, sim::InputBoxOpen());
        // A long run's cycles all play in one world.
        if (kind == Kind::Reload && cycles > 0) continue;
        if (!world.Choose(kind, choices, &e)) continue;
        const View before = world.Current();
        if (!play(e)) return outcome;
        if (cycles == 0 && NewTransfer(before, world.Current()) &&
            choices.Percent(kSaveWithTransferPercent) && !SaveAgainAndAgain(choices, play))
            return outcome;
    }
    return outcome;
}

Outcome PlaySeed(uint64_t seed, size_t length, Sequence* played) {
    SeededChoices choices(seed);
    return PlayChosen(choices, length, played);
}

// Starts from a fresh world each time, so a result depends on the entries and the current
// settings, not on earlier replays.
Outcome Replay(const Sequence& sequence) {
    Outcome outcome;
    SequenceWorld world;
    if (!world.Begin(&outcome)) return outcome;
    for (size_t i = 0; i < sequence.size(); ++i) {
        outcome.entry = i;
        if (!world.Play(sequence[i], &outcome)) return outcome;
    }
    return outcome;
}

// Removes chunks, first halves and then ever smaller ones, and keeps a removal when the replay
// still breaks the check of the same name. A different failure does not count, or the result could
// drift to another fault. The clock is read between replays, so the last one may overrun
// `seconds`.
Sequence Shrink(const Sequence& failing, double seconds, Outcome* outcome) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const std::string check = outcome->check;
    Sequence best(failing.begin(), failing.begin() + std::min(failing.size(), outcome->entry + 1));
    size_t chunk = best.size() / 2;
    while (chunk >= 1 && std::chrono::steady_clock::now() < until) {
        bool removed = false;
        // After a removal `start` stays put, because the entries behind the gap have moved into
        // it. With 8 entries and a chunk of 4, dropping the first four leaves the next four at
        // index 0.
        for (size_t start = 0; start < best.size() && std::chrono::steady_clock::now() < until;) {
            Sequence trial(best.begin(), best.begin() + start);
            trial.insert(trial.end(), best.begin() + std::min(best.size(), start + chunk),
                         best.end());
            const Outcome o = Replay(trial);
            if (!o.passed && o.check == check) {
                // The shorter trial may fail earlier than before, and what follows the failing
                // entry is of no use.
                trial.resize(std::min(trial.size(), o.entry + 1));
                best = trial;
                *outcome = o;
                removed = true;
            } else {
                start += chunk;
            }
        }
        // The size is halved only after a pass that removed nothing. From 1 it goes to 0, which
        // ends the outer loop.
        if (!removed) chunk /= 2;
    }
    // Shorter crowds and shorter runs after a save, where they still fail.
    for (Entry& e : best) {
        // `e` refers into `best`, so the replay sees the smaller count at once and a failed
        // attempt has to be put back from `saved`. Crowds shrink by ten (105, 95 ... 5, 0) and
        // runs after a save by one.
        while ((e.kind == Kind::Crowd || e.kind == Kind::Reload) && e.count > 0 &&
               std::chrono::steady_clock::now() < until) {
            Entry saved = e;
            e.count = e.kind == Kind::Crowd ? e.count - 10 : e.count - 1;
            if (e.count < 0) e.count = 0;
            const Outcome o = Replay(best);
            if (!o.passed && o.check == check) {
                *outcome = o;
            } else {
                e = saved;
                break;
            }
        }
    }
    return best;
}

// Steps become comment lines that sum up a run of equal lengths, while the other entries become
// commands stamped with the time reached so far.
std::string ScriptText(const Sequence& sequence, const Outcome& outcome) {
    std::ostringstream out;
    out << "# A crew sequence that breaks \"" << outcome.check << "\": " << outcome.failure << "\n";
    out << "# Scenario start.scn:\n";
    std::istringstream scenario(StartScenario());
    for (std::string line; std::getline(scenario, line);) out << "#| " << line << "\n";
    out << "# keldron-sim run start.scn --script this-file (steps of varying length as noted)\n";
    double t = 0;
    int run = 1;
    size_t steps = 0;
    double dt = 0;
    auto flush = [&]() {
        if (steps) out << "# " << steps << " step(s) of " << Number(dt) << " s\n";
        steps = 0;
    };
    for (size_t i = 0; i < sequence.size(); ++i) {
        const Entry& e = sequence[i];
        if (e.kind == Kind::Step) {
            // A change of length ends the group, so three steps of 0.1 and one of 0.5 give two
            // lines.
            if (steps && e.dt != dt) flush();
            dt = e.dt;
            ++steps;
            t += e.dt;
            continue;
        }
        flush();
        const std::string at = "at " + Number(t) + " ";
        switch (e.kind) {
            case Kind::Key:
                out << at << "focus " << e.vessel << "\n" << at << "key " << e.text << "\n";
                break;
            case Kind::Type:
                out << at << "type " << e.text << "\n";
                break;
            case Kind::Cancel:
                out << at << "cancel\n";
                break;
            case Kind::Place:
                out << at << "place " << e.vessel << " " << e.other << " " << Point(e.at) << "\n";
                break;
            case Kind::Walk:
                out << at << "walk " << e.vessel << " " << e.other << " " << Point(e.at) << "\n";
                break;
            case Kind::Action:
                out << at << "action " << e.vessel << "\n";
                break;
            case Kind::Dock:
                out << at << "dock " << e.vessel << " 0 " << e.other << " 0\n";
                break;
            case Kind::Undock:
                out << at << "undock " << e.vessel << " 0\n";
                break;
            case Kind::Create:
                out << at << "create " << e.vessel << " " << e.text << " " << e.other << " "
                    << Point(e.at) << "\n";
                break;
            case Kind::Crowd:
                for (int k = 0; k < e.count; ++k) {
                    char name[16];
                    // Names and grid must stay equal to those in SequenceWorld::Act, or the script
                    // builds another crowd. Fifteen stand in a row, 70 m apart: number 17 goes to
                    // x 540, z 470.
                    snprintf(name, sizeof name, "Crowd%03d", k);
                    out << at << "create " << name << " " << e.text << " Base1 "
                        << Number(400.0 + 70 * (k % 15)) << " 0 " << Number(400.0 + 70 * (k / 15))
                        << "\n";
                }
                break;
            case Kind::Reload:
                out << at << "save seq-" << run << ".scn\n";
                out << "# the run goes on for " << e.count << " step(s) of " << Number(e.dt)
                    << " s; then, on a copy of the tree as it left it:\n";
                out << "# keldron-sim run seq-" << run << ".scn --script (what follows)\n";
                ++run;
                // Commands after a reload belong to a new run, so their times count from zero
                // again.
                t = 0;
                break;
            case Kind::Step:
                break;
        }
        if (i == outcome.entry) out << "# ^ the check fails here\n";
    }
    // Steps at the very end have no later entry to write them out.
    flush();
    return out.str();
}

}  // namespace crew_sequences
