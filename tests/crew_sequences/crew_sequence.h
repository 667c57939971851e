// Random sequences of what users do with crew-carrying vessels (keys, input-box answers and
// cancels, crew walking and placed, action areas, docking, vessels created anywhere, saves and
// real reloads, steps of random length), played through the host on the built add-on tree,
// with the crew's promise checked after every entry: every person who was ever aboard is in
// exactly one place, each vessel's empty mass and published free seats follow its roster, and
// texts and doors stay sound. The same driver serves the seeded test and the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/host_types.h"

namespace crew_sequences {

enum class Kind {
    Step,    // one host step of `dt` seconds
    Key,     // focus `vessel`, press `text` ("E", "1", "Esc" ...)
    Type,    // answer the open input box with `text`
    Cancel,  // close the open input box without an answer
    Place,   // put crew vessel `vessel` at `at` in `other`'s frame
    Walk,    // walk crew vessel `vessel` to `at` in `other`'s frame
    Action,  // crew vessel `vessel` works the action area it stands in
    Dock,    // port 0 of `vessel` to port 0 of `other`
    Undock,  // port 0 of `vessel`
    Create,  // vessel `vessel` of class `text` at `at` in `other`'s frame
    Crowd,   // `count` vessels of class `text`, on a grid beside the first hangar
    Reload,  // save; the old run goes on for `count` steps of `dt`; a new world loads the save
};

struct Entry {
    Kind kind = Kind::Step;
    double dt = 0;
    int count = 0;
    std::string vessel;
    std::string other;
    std::string text;
    VECTOR3 at{0, 0, 0};
};
using Sequence = std::vector<Entry>;

// Where choices come from: a seeded generator, or the bytes of a fuzz input.
class Choices {
  public:
    virtual ~Choices() = default;
    virtual uint32_t Next() = 0;
    // 0 .. n-1 (0 when n is 0).
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
    bool Percent(uint32_t p) { return Below(100) < p; }
    double Between(double lo, double hi) { return lo + (hi - lo) * (Below(10001) / 10000.0); }
};

class SeededChoices : public Choices {
  public:
    explicit SeededChoices(uint64_t seed) : engine_(seed) {}
    uint32_t Next() override { return static_cast<uint32_t>(engine_()); }

  private:
    std::mt19937_64 engine_;
};

// Two bytes a choice; zeros once the input is used up.
class ByteChoices : public Choices {
  public:
    ByteChoices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t Next() override {
        uint32_t v = 0;
        for (int i = 0; i < 2; ++i) v = (v << 8) | (at_ < size_ ? data_[at_++] : 0);
        return v;
    }
    bool Exhausted() const { return at_ >= size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct Outcome {
    bool passed = true;
    std::string check;    // the name of the broken check
    std::string failure;  // what was found, for a person
    size_t entry = 0;     // index of the entry after which it was found
};

// Chooses and plays up to `length` entries; `played` receives them as played.
Outcome PlayChosen(Choices& choices, size_t length, Sequence* played);
// Plays the entries as given; an entry that no longer applies (a vessel that is not there)
// does nothing.
Outcome Replay(const Sequence& sequence);
// A shorter sequence that still breaks the same check, found within `seconds`.
Sequence Shrink(const Sequence& failing, double seconds, Outcome* outcome);
// The sequence as a keldron-sim script, with the scenario it starts from.
std::string ScriptText(const Sequence& sequence, const Outcome& outcome);

// Seeds and lengths of the sequence test; a seed's sequence is the same on every run.
Outcome PlaySeed(uint64_t seed, size_t length, Sequence* played);

// What the sequences may hold beyond two hangars and three transports with their crews.
struct Settings {
    bool transportKeptLines = true;  // the first transport starts with a fifth and a refused line
    bool hangarKeptLines = true;     // the first hangar too
    bool crowds = true;              // some sequences add 100 to 150 crew-carrying vessels
    // Crew walk into airlocks that lie in another vessel's airlock too (two transports docked
    // here stand on one spot): both vessels then take the same member aboard in one step.
    bool overlappingAirlocks = true;
    bool longRuns = true;  // some sequences play 300 to 400 EVA and walk-in cycles
    // When set, a tree whose Modules/ library files move into every tree of a sequence in place
    // of its own copies (and back at its end), so that all worlds and reloads share one loaded
    // copy of each library (the fuzz target's, which holds them loaded); empty: each tree's
    // own copies.
    std::string sharedLibraries;
};
Settings& CurrentSettings();

// The settings of the CI run and of the fuzz target: the sequences that reach a known fault
// whose mend has not landed yet stay out of them until it has (each named in its definition).
Settings SettingsWithoutKnownFaults();

}  // namespace crew_sequences
