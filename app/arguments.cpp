/*
 * Reads the command line word by word into an Arguments value, then fills in what depends on where
 * the program lives. ParseArguments goes first: it settles help and the command, looks each option
 * word up in a table and hands the word after it to StoreOption. CompleteArguments must follow, as
 * it reads the command and the texts stored by the parse and turns them into absolute paths. A
 * failed parse returns false with one message in error, and the first problem met ends it.
 */
#include "app/arguments.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "app/text_format.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// What one value option fills in.
enum class OptionKind { Root, Script, Step, Until, Save, Picture, Trace, Seed };

struct OptionName {
    const char* name;
    OptionKind kind;
};

// Each option here takes exactly one value, the next word. Help is not in the table because it
// takes none and is looked for before the options are read. A new entry needs its kind handled in
// StoreOption as well.
constexpr OptionName kOptions[] = {
    {"--root", OptionKind::Root},   {"--script", OptionKind::Script},
    {"--dt", OptionKind::Step},     {"--until", OptionKind::Until},
    {"--save", OptionKind::Save},   {"--picture", OptionKind::Picture},
    {"--trace", OptionKind::Trace}, {"--seed", OptionKind::Seed},
};

// The match is exact, so "--dt=0.1" is not found and ends as an unknown option. The pointer leads
// into kOptions and stays valid for the whole run.
const OptionName* FindOption(const std::string& word) {
    for (const OptionName& option : kOptions)
        if (word == option.name) return &option;
    return nullptr;
}

// A file option's value; an empty one would silently mean "none".
bool StoreFile(const char* option, const char* what, const std::string& value, FileArgument* file,
               std::string* error) {
    if (value.empty()) {
        *error = std::string(option) + " wants " + what + ", not an empty text";
        return false;
    }
    // Only the text as typed is kept here; path stays empty until CompleteArguments.
    file->given = value;
    return true;
}

// A repeated option overwrites the earlier value: "--save a --save b" leaves b. A refused value
// stops the parse, so a later good one cannot make up for it.
bool StoreOption(const OptionName& option, const std::string& value, Arguments* args,
                 std::string* error) {
    switch (option.kind) {
        case OptionKind::Root:
            return StoreFile(option.name, "a folder", value, &args->root, error);
        case OptionKind::Script:
            return StoreFile(option.name, "a file name", value, &args->script, error);
        case OptionKind::Save:
            return StoreFile(option.name, "a file name", value, &args->save, error);
        case OptionKind::Picture:
            return StoreFile(option.name, "a file name", value, &args->picture, error);
        case OptionKind::Trace:
            return StoreFile(option.name, "a file name", value, &args->trace, error);
        case OptionKind::Step:
            // The flag says whether 0 is accepted: a step of 0 is refused here, while --until
            // below takes 0 as an end time.
            if (ParseTime(value, false, &args->stepSeconds)) return true;
            *error = "--dt wants a step length in seconds above 0 and at most 1000000000, not '" +
                     value + "'";
            return false;
        case OptionKind::Until:
            if (ParseTime(value, true, &args->untilSeconds)) {
                // Set only once the value has been read. It is needed beside untilSeconds because
                // 0 is a valid end and cannot also mean "not given".
                args->hasUntil = true;
                return true;
            }
            *error = "--until wants a simulation time in seconds from 0 to 1000000000, not '" +
                     value + "'";
            return false;
        case OptionKind::Seed:
            if (ParseUnsigned32(value, &args->seed)) return true;
            *error = "--seed wants a whole number 0..4294967295, not '" + value + "'";
            return false;
    }
    return false;
}

// The bare word "help" is not included: it counts only in the command's place, so a scenario may
// be called "help".
bool IsHelpOption(const std::string& word) {
    return word == "--help" || word == "-h";
}

}  // namespace

// args is reset first, so nothing from an earlier call survives. After a false return it may hold
// the part that was read before the problem.
bool ParseArguments(int argc, const char* const* argv, Arguments* args, std::string* error) {
    *args = Arguments();
    if (argc < 2) {
        *error = "no command given (run, demo or --help)";
        return false;
    }
    // Help is looked for in all words before anything is checked, so "run --dt x --help" gives
    // help and not a refusal. This includes words standing as values: "--save -h" asks for help
    // too.
    for (int i = 1; i < argc; ++i)
        if (IsHelpOption(argv[i])) {
            args->command = Command::Help;
            return true;
        }
    std::string command = argv[1];
    if (command == "help") {
        args->command = Command::Help;
        return true;
    }
    if (command == "run") {
        args->command = Command::Run;
    } else if (command == "demo") {
        args->command = Command::Demo;
    } else {
        *error = "unknown command '" + command + "' (run, demo or --help)";
        return false;
    }
    // Starts at 2, as argv[1] was the command.
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        if (const OptionName* option = FindOption(word)) {
            // For "run a.scn --dt" i is 3 and argc is 4, so there is no word left to take. Without
            // this test the read of argv[++i] would go past the last argument.
            if (i + 1 >= argc) {
                *error = word + " wants a value";
                return false;
            }
            // The increment steps over the value, so the loop does not take it for a scenario. The
            // value is taken as it stands, even when it looks like an option.
            if (!StoreOption(*option, argv[++i], args, error)) return false;
        } else if (word.size() > 1 && word[0] == '-' && word[1] == '-') {
            *error = "unknown option '" + word + "'";
            return false;
        } else if (args->command == Command::Run && !args->scenario.IsGiven()) {
            // The first plain word after run is the scenario; a second one falls to the branch
            // below, as does any plain word after demo. Two dashes mark an option, so a word such
            // as "-x" arrives here.
            if (!StoreFile("run", "a scenario file", word, &args->scenario, error)) return false;
        } else {
            *error = "unexpected argument '" + word + "'";
            return false;
        }
    }
    // Can be told only after the loop, since the scenario may follow the options, as in "run --dt
    // 0.1 a.scn".
    if (args->command == Command::Run && !args->scenario.IsGiven()) {
        *error = "run wants a scenario file";
        return false;
    }
    return true;
}

namespace {

// The path of this program; empty when it cannot be told.
fs::path ProgramPath() {
#ifdef _WIN32
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // The call returns 0 on failure and the full buffer size when the path was cut short, so only
    // a length strictly between them is a whole path.
    return length > 0 && length < sizeof path ? fs::path(path) : fs::path();
#else
    // With an error code the call reports a failure instead of throwing. Where /proc does not
    // exist the result is the empty path.
    std::error_code failure;
    fs::path program = fs::read_symlink("/proc/self/exe", failure);
    return failure ? fs::path() : program;
#endif
}

// <folder of this program>/../addon.
std::string BuiltTreeRoot() {
    fs::path program = ProgramPath();
    if (program.empty()) return "addon";
    // For /opt/k/bin/keldron-sim this gives /opt/k/addon. The ".." is removed in the text alone,
    // without looking at the disk.
    return (program.parent_path() / ".." / "addon").lexically_normal().string();
}

}  // namespace

// The root must be settled first, because the demo's files are built on its absolute path.
void CompleteArguments(Arguments* args) {
    if (!args->root.IsGiven()) args->root.given = BuiltTreeRoot();
    args->root.path = AbsolutePath(args->root.given);
    if (args->command == Command::Demo) {
        // The demo's scenario is always the bundled one, but a script named with --script is kept.
        args->scenario.given = (fs::path(args->root.path) / kDemoScenario).string();
        if (!args->script.IsGiven())
            args->script.given = (fs::path(args->root.path) / kDemoScript).string();
    }
    // Files not given pass through here too, with an empty text; ask IsGiven whether a file was
    // named.
    for (FileArgument* file :
         {&args->scenario, &args->script, &args->save, &args->picture, &args->trace})
        file->path = AbsolutePath(file->given);
}

// The defaults and limits in this text are typed out, so a change to one in the code must be made
// here as well.
const char* UsageText() {
    return R"(keldron-sim: runs hangar scenarios headless and reports what happens.

usage:
  keldron-sim run SCENARIO [options]
                                SCENARIO is a file; a relative name that is no file
                                here is looked up in the tree's Scenarios folder
  keldron-sim demo [options]    the bundled demo: Scenarios/KeldronDemo.scn with the
                                script Scenarios/KeldronDemo.ksc, in the add-on tree
  keldron-sim --help

options:
  --root DIR          add-on tree (default: the built tree, <program folder>/../addon)
  --script FILE       commands to carry out during the run (below)
  --dt S              step length in seconds (default 0.02)
  --until T           end the run at simulation time T (default: 1 s after the script's
                      last command, or 1 s without a script)
  --save FILE         save the scenario at the end of the run
  --picture FILE.svg  at the end, a top view of every vessel's mesh groups as they are
                      placed now; looking down the y axis of the focus vessel's frame
                      (x to the right, z up)
  --trace FILE.jsonl  every event also as one JSON object per line:
                      {"t":..., "kind":"...", "text":"..."}
  --seed N            seed of the host's random numbers (default 1)

Times are seconds, finite and at most 1000000000; --dt above 0. The folders of --save,
--picture and --trace must exist; they are checked before the run starts.

script: one command per line, '#' starts a comment, times in seconds of simulation time
(0 to 1000000000); commands at the same time run in file order before the step at that
time. A vessel is named by one word: a vessel whose name holds a blank or '#' cannot be
named (keldron-sim warns about it).
  at T key KEY [shift|ctrl]          key press to the focus vessel (G, 3, Esc, 0x22)
  at T focus VESSEL
  at T type TEXT...                  answer the open input box with the rest of the line
  at T cancel                        close the open input box without an answer
  at T create NAME CLASS REF X Y Z   new vessel at a point in REF's frame (metres)
  at T place VESSEL REF X Y Z        move a vessel to a point in REF's frame (metres)
  at T walk VESSEL REF X Y Z         walk a crew vessel to a point in REF's frame at
                                     1.5 m/s on the ground
  at T action VESSEL                 the crew member works the action area it stands in
                                     (event ACTION owner id)
  at T dock VESSEL PORT OTHER PORT   dock OTHER's port to VESSEL's port (OTHER moves)
  at T undock VESSEL PORT            put VESSEL's docked port and its mate apart
  at T warp FACTOR                   time acceleration
  at T dump VESSEL                   what the host knows of the vessel
  at T areas                         the action areas in the crew plug-in's table
  at T save FILE                     save the scenario; FILE is relative to the script's
                                     folder and must stay inside it or inside the tree's
                                     Scenarios folder, in a folder that exists

output: one line per event, "%10.3f KIND ...": HUD, DEBUG, CREATE, DELETE, FOCUS,
INPUTBOX, ACTION and SOUND, and DUMP and AREAS followed by their lines indented by four
blanks.
Errors and warnings go to standard error, each line beginning "keldron-sim:" (warnings
"keldron-sim: warning:").

exit status: 0 run completed, 1 the run failed, 2 bad arguments, script or scenario.
)";
}

}  // namespace app
