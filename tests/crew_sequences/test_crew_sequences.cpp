// The crew's promise over random sequences: each seed plays one sequence through the host on
// the built add-on tree and checks every person after every entry. A failing seed is shrunk
// and printed as a script.
//   KELDRON_CREW_SEQUENCE_SEED=N    replay seed N alone (shrunk and printed when it fails)
//   KELDRON_CREW_SEQUENCES=COUNT    with KELDRON_CREW_SEQUENCE_FIRST=S: COUNT seeds from S
//   KELDRON_CREW_SEQUENCE_LENGTH=L  entries per sequence (default 120)
//   KELDRON_CREW_SEQUENCE_ALL=1     every kind of sequence, also those that reach a known
//                                   fault whose mend has not landed (see crew_sequence.h)
//   KELDRON_CREW_SEQUENCE_WITHOUT=transport-lines,hangar-lines,crowds,overlap,long-runs
//                                   leave those kinds of sequence out
//   KELDRON_CREW_SEQUENCE_SURVEY=1  play every seed whatever fails: print each failure and a
//                                   line "played seed N" after each seed
//   KELDRON_CREW_SEQUENCE_NOSHRINK=1  report a failure without shrinking it
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/crew_sequences/crew_sequence.h"

namespace {

using crew_sequences::Outcome;
using crew_sequences::Sequence;

constexpr uint64_t kSeedsPerBlock = 10;
constexpr size_t kDefaultLength = 120;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Plays one seed; on failure shrinks it and returns the report, else an empty text.
std::string PlayAndReport(uint64_t seed, size_t length) {
    Sequence played;
    Outcome outcome = crew_sequences::PlaySeed(seed, length, &played);
    if (outcome.passed) return "";
    if (std::getenv("KELDRON_CREW_SEQUENCE_NOSHRINK"))
        return "seed " + std::to_string(seed) + " breaks " + outcome.check + ": " + outcome.failure;
    const std::string first = outcome.check + ": " + outcome.failure;
    const Sequence shrunk = crew_sequences::Shrink(played, 60, &outcome);
    return "seed " + std::to_string(seed) +
           " (replay: KELDRON_CREW_SEQUENCE_SEED=" + std::to_string(seed) + ") breaks " + first +
           "\nafter " + std::to_string(played.size()) + " entries; shrunk to " +
           std::to_string(shrunk.size()) + ":\n" + crew_sequences::ScriptText(shrunk, outcome);
}

class CrewSequenceBlock : public ::testing::TestWithParam<uint64_t> {};

TEST_P(CrewSequenceBlock, EveryPersonStaysInExactlyOnePlace) {
    const size_t length = EnvNumber("KELDRON_CREW_SEQUENCE_LENGTH", kDefaultLength);
    uint64_t first = GetParam() * kSeedsPerBlock, count = kSeedsPerBlock;
    if (std::getenv("KELDRON_CREW_SEQUENCE_SEED")) {
        if (GetParam() != 0) GTEST_SKIP() << "one seed replayed in block 0";
        first = EnvNumber("KELDRON_CREW_SEQUENCE_SEED", 0);
        count = 1;
    } else if (std::getenv("KELDRON_CREW_SEQUENCES")) {
        if (GetParam() != 0) GTEST_SKIP() << "the long run is block 0's";
        first = EnvNumber("KELDRON_CREW_SEQUENCE_FIRST", 0);

        count = EnvNumber("KELDRON_CREW_SEQUENCES", 0);
    }
    // Every kind of sequence with KELDRON_CREW_SEQUENCE_ALL set; else those that reach no
    // known fault still waiting for its mend.
    crew_sequences::Settings& settings = crew_sequences::CurrentSettings();
    settings = std::getenv("KELDRON_CREW_SEQUENCE_ALL")
                   ? crew_sequences::Settings()
                   : crew_sequences::SettingsWithoutKnownFaults();
    if (const char* without = std::getenv("KELDRON_CREW_SEQUENCE_WITHOUT")) {
        const std::string w = without;
        if (w.find("transport-lines") != std::string::npos) settings.transportKeptLines = false;
        if (w.find("hangar-lines") != std::string::npos) settings.hangarKeptLines = false;
        if (w.find("crowds") != std::string::npos) settings.crowds = false;
        if (w.find("overlap") != std::string::npos) settings.overlappingAirlocks = false;
        if (w.find("long-runs") != std::string::npos) settings.longRuns = false;
    }
    for (uint64_t seed = first; seed < first + count; ++seed) {
        const std::string report = PlayAndReport(seed, length);
        if (std::getenv("KELDRON_CREW_SEQUENCE_SURVEY")) {
            if (!report.empty()) printf("%s\n", report.c_str());
            printf("played seed %llu\n", static_cast<unsigned long long>(seed));
            fflush(stdout);
            continue;
        }
        ASSERT_EQ(report, "");
    }
}

// Thirty-two blocks of ten seeds: 320 sequences, run in parallel by CTest, each block short
// enough for the sanitized build's time limit.
INSTANTIATE_TEST_SUITE_P(Seeds, CrewSequenceBlock, ::testing::Range<uint64_t>(0, 32));

}  // namespace
