// libFuzzer over the crew sequence driver: the input's bytes make the choices of one sequence
// (which entries, which vessels, keys, answers, places and step lengths), played through the
// host on a copy of the built add-on tree with every check after every entry. A broken check
// prints the sequence as a script and aborts. KELDRON_CREW_SEQUENCE_ALL=1 also plays the
// sequences that reach a known fault whose mend has not landed yet.
#include <cstdio>
#include <cstdlib>

#include "tests/crew_sequences/crew_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    crew_sequences::CurrentSettings() = std::getenv("KELDRON_CREW_SEQUENCE_ALL")
                                            ? crew_sequences::Settings()
                                            : crew_sequences::SettingsWithoutKnownFaults();
    crew_sequences::ByteChoices choices(data, size);
    crew_sequences::Sequence played;
    const size_t length = size / 2 + 2 < 300 ? size / 2 + 2 : 300;  // two bytes a choice
    const crew_sequences::Outcome outcome = crew_sequences::PlayChosen(choices, length, &played);
    if (!outcome.passed) {
        fprintf(stderr, "%s", crew_sequences::ScriptText(played, outcome).c_str());
        abort();
    }
    return 0;
}
