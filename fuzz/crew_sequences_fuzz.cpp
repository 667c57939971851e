// libFuzzer over the crew sequence driver: the input's bytes make the choices of one sequence
// (which entries, which vessels, keys, answers, places and step lengths), played through the
// host on a copy of the built add-on tree with every check after every entry. A broken check
// prints the sequence as a script and aborts. KELDRON_CREW_SEQUENCE_ALL=1 also plays the
// sequences that reach a known fault whose mend has not landed yet.
//
// Each sequence runs in a child process: the host unloads the modules and plug-ins at the end
// of every world, and libFuzzer cannot outlive an instrumented library that is unloaded. The
// child's coverage does not reach the fuzzer, so the inputs are mutated without its guidance.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/crew_sequences/crew_sequence.h"

namespace {

constexpr size_t kEntries = 120;

// The input's bytes first; then a generator seeded from them, so that every input plays a
// whole sequence however short it is.
class InputChoices : public crew_sequences::Choices {
  public:
    InputChoices(const uint8_t* data, size_t size) : bytes_(data, size), rest_(Hash(data, size)) {}
    uint32_t Next() override { return bytes_.Exhausted() ? rest_.Next() : bytes_.Next(); }

  private:
    static uint64_t Hash(const uint8_t* data, size_t size) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
        return h;
    }
    crew_sequences::ByteChoices bytes_;
    crew_sequences::SeededChoices rest_;
};

int PlayInput(const uint8_t* data, size_t size) {
    crew_sequences::CurrentSettings() = std::getenv("KELDRON_CREW_SEQUENCE_ALL")
                                            ? crew_sequences::Settings()
                                            : crew_sequences::SettingsWithoutKnownFaults();
    InputChoices choices(data, size);
    crew_sequences::Sequence played;
    const crew_sequences::Outcome outcome = crew_sequences::PlayChosen(choices, kEntries, &played);
    if (outcome.passed) return 0;
    fprintf(stderr, "%s", crew_sequences::ScriptText(played, outcome).c_str());
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(PlayInput(data, size));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) abort();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) abort();
    return 0;
}
