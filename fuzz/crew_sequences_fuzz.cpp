// libFuzzer over the crew sequence driver: the input's bytes make the choices of one sequence
// (which entries, which vessels, keys, answers, places and step lengths), played through the
// host on a copy of the built add-on tree with every check after every entry. A broken check
// prints the sequence as a script and aborts. KELDRON_CREW_SEQUENCE_ALL=1 also plays the
// sequences that reach a known fault whose mend has not landed yet.
//
// The sequences run in-process, so that the fuzzer sees their coverage. Every tree of every
// sequence takes the files of one copy of the built tree's libraries, which the target holds
// loaded for its life: the host's unloads at the end of a world then leave the coverage counters in
// place, and the libraries' module-wide state lives on from world to world as in one long
// simulator session.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_common.h"
#include "tests/crew_sequences/crew_sequence.h"
#include "tests/support/test_tree.h"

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

// A copy of the built tree's libraries in the fuzzer's own folder, each held loaded.
std::string HeldLibraries() {
    namespace fs = std::filesystem;
    const std::string& root = fuzz::MakeTempTree();
    fs::copy(fs::path(BuiltAddonDir()) / "Modules", fs::path(root) / "Modules",
             fs::copy_options::recursive);
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(fs::path(root) / "Modules"))
        if (entry.is_regular_file() && entry.path().extension() == ".dll")
            fuzz::Require(dlopen(entry.path().c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr);
    return root;
}

bool PlayInput(const uint8_t* data, size_t size) {
    static const std::string held = HeldLibraries();
    crew_sequences::CurrentSettings() = std::getenv("KELDRON_CREW_SEQUENCE_ALL")
                                            ? crew_sequences::Settings()
                                            : crew_sequences::SettingsWithoutKnownFaults();
    crew_sequences::CurrentSettings().sharedLibraries = held;
    InputChoices choices(data, size);
    crew_sequences::Sequence played;
    const crew_sequences::Outcome outcome = crew_sequences::PlayChosen(choices, kEntries, &played);
    if (outcome.passed) return true;
    fprintf(stderr, "%s", crew_sequences::ScriptText(played, outcome).c_str());
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Require(PlayInput(data, size));
    return 0;
}
