/*
 * Describes the commands and options to the CLI11 parser from tables, lets it split the command
 * line, and then checks and stores the values itself. DefineCommandLine builds the parser, for
 * ParseArguments to read with and for HelpText to print from. The parser keeps values as plain
 * texts; StoreValues walks them in the order typed and passes them to StoreOption, and a refusal
 * is worded from the same table entry that feeds the help. CompleteArguments must run after a
 * successful parse, as it needs the command and the texts stored then to work out absolute paths.
 */
#include "app/cli/arguments.h"
#include "app/cli/nearest_word.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#ifdef _WIN32
#include <windows.h>
#endif

#include "app/cli/text_format.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// What one value option fills in.
enum class OptionKind {
    Root,
    Script,
    Step,
    Until,
    Save,
    Picture,
    // The one kind that collects: each value is added to pictureTimes, where the other kinds
    // overwrite what was stored before.
    PictureAt,
    Replay,
    Trace,
    TraceEvery,
    Seed,
    Frame
};

// An option the command line knows: its name, how help shows its value, what it sets, and
// what a refusal of its value says it wants ("--dt wants <wants>, not '0'").
struct CommandOption {
    // Written with its dashes, because FindOption compares it with the name the parser reports,
    // such as "--dt".
    const char* name;
    const char* valueName;  // as help shows the value
    OptionKind kind;
    // Put after "wants" in a refusal, so it has to read on from there.
    const char* wants;
    // Line breaks are set by hand to fit the column help prints it in.
    const char* description;
};

// Shared by --until and --picture-at, which both accept 0. The step length has its own wording
// because it does not.
constexpr const char* kTimeWanted = "a simulation time in seconds from 0 to 1000000000";
constexpr const char* kSeedWanted = "a whole number 0..4294967295";
constexpr const char* kRootWanted = "a folder";
constexpr const char* kFileWanted = "a file name";
// The table below spells the bound out as text. A change of the constant stops the build here
// until that text has been brought into line.
static_assert(kMostStepsPerTrace == 1000000, "--trace-every's refusal names its bound");

// The options of run and demo, in the order help lists them.
constexpr CommandOption kRunOptions[] = {
    {"--root", "DIR", OptionKind::Root, kRootWanted,
     "add-on tree (default: the built tree, <program folder>/../addon)"},
    {"--script", "FILE", OptionKind::Script, kFileWanted,
     "commands to carry out during the run (below)"},
    {"--dt", "S", OptionKind::Step, "a step length in seconds above 0 and at most 1000000000",
     "step length in seconds (default 0.02)"},
    {"--until", "T", OptionKind::Until, kTimeWanted,
     "end the run at simulation time T (default: 1 s after the\n"
     "script's last command, or 1 s without a script)"},
    {"--save", "FILE", OptionKind::Save, kFileWanted, "save the scenario at the end of the run"},
    {"--picture", "FILE.svg", OptionKind::Picture, kFileWanted,
     "at the end, a top view of the frame vessel's surroundings\n"
     "that fits any window: outlines, doors with names and states,\n"
     "airlocks, action areas, crew, a scale bar and a legend"},
    {"--picture-at", "T", OptionKind::PictureAt, kTimeWanted,
     "also a picture at simulation time T (repeatable), named\n"
     "after --picture's file: FILE-Ts.svg"},
    {"--replay", "FILE.html", OptionKind::Replay, kFileWanted,
     "one page that plays the run in a browser: the top view over\n"
     "the whole run, a time slider, a play button, the message and\n"
     "debug lines and the events at the time shown"},
    {"--trace", "FILE.jsonl", OptionKind::Trace, kFileWanted,
     "one JSON object per step: time, vessels' positions and\n"
     "headings, doors, crew aboard, and the step's events; after\n"
     "the first, each holds only what changed since the one before"},
    {"--trace-every", "N", OptionKind::TraceEvery, "a whole number of steps from 1 to 1000000",
     "a trace object every N steps (default 1); each holds the\n"
     "events since the one before"},
    {"--seed", "N", OptionKind::Seed, kSeedWanted, "seed of the host's random numbers (default 1)"},
    {"--frame", "VESSEL", OptionKind::Frame, "the name of a vessel of the scenario",
     "the vessel whose frame every picture and the replay page are\n"
     "drawn in (default: the scenario's first vessel with doors)"},
};

// The options of play: the tree, the seed and where F5 saves.
constexpr CommandOption kPlayOptions[] = {
    {"--root", "DIR", OptionKind::Root, kRootWanted,
     "add-on tree (default: the built tree, <program folder>/../addon)"},
    {"--save", "FILE", OptionKind::Save, kFileWanted,
     "where F5 saves the scenario, each time over the last\n"
     "save (default: a new file per save, SCENARIO-saved-N.scn\n"
     "in the tree's Scenarios folder)"},
    {"--seed", "N", OptionKind::Seed, kSeedWanted, "seed of the host's random numbers (default 1)"},
};

// The keys and the speed range are plain text, with nothing tying them to the code that carries
// them out; change both together.
constexpr const char* kPlayFooter = R"(
The hangar live in the terminal, simulation time running with the clock (times the warp).
Letters, digits and Esc go to the focus vessel as the simulator passes them, with Shift and
Ctrl where the terminal tells them apart. The player's own keys:
  Tab, Shift-Tab     next, previous focus vessel
  arrow keys         walk the focus crew member one map cell
  Enter              the focus crew member works the action area it stands in
  F5                 save the scenario (see --save)
  ] and [            time faster, slower (x0.1 to x1000)
  Ctrl-P             pause, go on
  + and -            zoom in (centred on the focus vessel), out
  F1 or ?            the keys on the screen, in place of the panel
  Ctrl-Q             end
While an input box is open it takes the typing: Backspace, Enter answers, Esc cancels.
What the host writes on standard error is shown among the events and written to standard
error again at the end.

exit status: 0 ended with Ctrl-Q, 2 bad arguments or scenario, or no terminal.)";

// Ends the messages for a missing command, an unknown command and an unknown help topic. A new
// command has to be added here, in DefineCommandLine, in StoreHelpTopic, in HelpText and in
// ParseArguments.
constexpr const char* kCommandList = "run, demo, play or --help";

constexpr const char* kProgramText =
    "keldron-sim: runs hangar scenarios headless and reports what happens.";

constexpr const char* kProgramFooter = R"(
usage:
  keldron-sim run SCENARIO [options]
  keldron-sim demo [options]
  keldron-sim play SCENARIO [--root DIR] [--save FILE] [--seed N]
  keldron-sim help [COMMAND]    the same as keldron-sim COMMAND --help
  keldron-sim --version

Errors and warnings go to standard error, each line beginning "keldron-sim:" (warnings
"keldron-sim: warning:").

exit status: 0 run completed, 1 the run failed, 2 bad arguments, script or scenario.)";

// Used for both run and demo. Limits such as the longest time are typed out here and repeated in
// the options' own texts.
constexpr const char* kRunFooter = R"(
Times are seconds, finite and at most 1000000000; --dt above 0. The folders of --save,
--picture, --replay and --trace must exist; they are checked before the run starts. A run takes at
most 100000000 steps (a run that would take more is refused before it starts); no step
passes the time of the next script command or the end. While standard error is a
terminal, the run shows its progress there. The scenario and the script must be regular
files of at most 16 MiB.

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
  at T warp FACTOR                   time acceleration, 0.1 to 100000
  at T dump VESSEL                   what the host knows of the vessel
  at T areas                         the action areas in the crew plug-in's table
  at T save FILE                     save the scenario; FILE is relative to the script's
                                     folder and must stay inside it or inside the tree's
                                     Scenarios folder, in a folder that exists
  at T note TEXT...                  a line of the run's story (event NOTE TEXT)

output: one line per event, "%10.3f KIND ...": HUD, DEBUG, CREATE, DELETE, FOCUS,
INPUTBOX, ACTION and SOUND from the host; DOOR when a vessel's door (its scenario line
DOORn) comes to rest open or closed; the script's own commands as KEY, TYPE, CANCEL, PLACE,
WALK, WORK (action), DOCK, UNDOCK, WARP, SAVE and NOTE, just before they act; and DUMP and
AREAS followed by their lines indented by four blanks.

exit status: 0 run completed, 1 the run failed, 2 bad arguments, script or scenario.)";

// The program's commands and options as the parser knows them. Values are read as texts and
// checked afterwards, so that every refusal says in our words what was wanted.
struct CommandLine {
    // Owns every command and option; the pointers below lead into it and are good only as long as
    // this object lives.
    CLI::App program{kProgramText, "keldron-sim"};
    CLI::App* run = nullptr;
    CLI::App* demo = nullptr;
    CLI::App* play = nullptr;
    CLI::App* help = nullptr;
    // These two are kept because whether they were given is asked after the parse, through their
    // count.
    CLI::Option* version = nullptr;
    CLI::Option* helpTopic = nullptr;
};

// The table's length is taken from its type, so a table can grow without a count to keep in step.
// Taking the last value lets an option be repeated without the parser refusing it; the earlier
// values stay in its results, which is how --picture-at gets them all.
template <size_t count>
void AddOptions(CLI::App* command, const CommandOption (&options)[count], const char* footer) {
    for (const CommandOption& known : options)
        command->add_option(known.name, known.description)
            ->type_name(known.valueName)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // What the parser does not know is refused afterwards, with the word that was not known.
    command->allow_extras();
    command->footer(footer);
}

// SCENARIO has no dashes, which makes it a positional argument. It is not marked as required:
// StoreValues notices a missing one and says so in the program's own words.
void AddScenario(CLI::App* command) {
    command
        ->add_option("SCENARIO",
                     "the scenario file; a relative name that is no file here\n"
                     "is looked up in the tree's Scenarios folder")
        ->type_name("");
}

// A command takes over the program's settings at the moment it is added, so settings meant for all
// commands, such as the help flag, must stand before the first add_subcommand.
void DefineCommandLine(CommandLine* line) {
    CLI::App& program = line->program;
    // "/folder/x.scn" is a path on every platform, never an option; the commands inherit this.
    program.allow_windows_style_options(false);
    program.footer(kProgramFooter);
    program.set_help_flag("-h,--help", "this help, then stop (after a command: its help)");
    program.get_formatter()->label("SUBCOMMAND", "COMMAND");
    // None is allowed so that "--version" can stand alone. At most one is allowed so that in "help
    // run" the second word is read as the topic and not as another command.
    program.require_subcommand(0, 1);
    line->version = program.add_flag("--version", "the module's version and date, then stop");
    line->run = program.add_subcommand("run", "run a scenario headless and print its events");
    AddScenario(line->run);
    AddOptions(line->run, kRunOptions, kRunFooter);
    line->demo =
        program.add_subcommand("demo",
                               "the bundled demo: Scenarios/KeldronDemo.scn with its script\n"
                               "Scenarios/KeldronDemo.ksc (unless --script names another),\n"
                               "in the add-on tree; its story on the screen, every event\n"
                               "in keldron-demo-events.txt in the current folder, and the\n"
                               "script's last save loaded again in a fresh world");
    // The same options as run but no SCENARIO. A plain word after demo is therefore left over, and
    // StoreValues refuses it as unexpected.
    AddOptions(line->demo, kRunOptions, kRunFooter);
    line->play =
        program.add_subcommand("play",
                               "the hangar live in the terminal: keys to the focus vessel,\n"
                               "crew walking with the arrow keys, real time");
    AddScenario(line->play);
    // Only these three are known after play, so "play a.scn --dt 1" is refused as an unknown
    // option even though run has it.
    AddOptions(line->play, kPlayOptions, kPlayFooter);
    line->help = program.add_subcommand("help", "help of the program or of one command");
    line->helpTopic = line->help->add_option("COMMAND", "run, demo or play")->type_name("");
    for (CLI::App* command : {line->run, line->demo, line->play, line->help})
        command->group("Commands");
}

// Searches run's table alone. That serves play too, because each of play's options is also there
// with the same kind and wording. An option added to play only would not be found, and StoreValues
// passes over names it does not find.
const CommandOption* FindOption(const std::string& name) {
    for (const CommandOption& known : kRunOptions)
        if (name == known.name) return &known;
    return nullptr;
}

// A file's name; an empty one would silently mean "none".
bool StoreFile(const std::string& value, FileArgument* file) {
    if (value.empty()) return false;
    // The path is left for CompleteArguments to fill.
    file->given = value;
    return true;
}

// given may be null for a time that needs no flag of its own. It is set only after the value was
// read, so a refused time never counts as given.
bool StoreTime(const std::string& value, bool zeroAllowed, double* seconds, bool* given) {
    if (!ParseTime(value, zeroAllowed, seconds)) return false;
    if (given) *given = true;
    return true;
}

// Whether the value is one the option takes; it is stored in args then.
bool StoreOption(OptionKind kind, const std::string& value, Arguments* args) {
    switch (kind) {
        case OptionKind::Root:
            return StoreFile(value, &args->root);
        case OptionKind::Script:
            return StoreFile(value, &args->script);
        case OptionKind::Save:
            return StoreFile(value, &args->save);
        case OptionKind::Picture:
            return StoreFile(value, &args->picture);
        case OptionKind::Trace:
            return StoreFile(value, &args->trace);
        case OptionKind::Replay:
            return StoreFile(value, &args->replay);
        case OptionKind::PictureAt: {
            // Times are kept in the order typed, repeats included, and CompleteArguments sorts
            // them: "--picture-at 9 --picture-at 4" is stored as 9, 4 and ends as 4, 9.
            double seconds = 0;
            if (!StoreTime(value, true, &seconds, nullptr)) return false;
            args->pictureTimes.push_back(seconds);
            return true;
        }
        case OptionKind::TraceEvery: {
            // Read into a local first, so that an out-of-range number never reaches args. 1 and
            // 1000000 pass; 0 and 1000001 are refused.
            uint32_t every = 0;
            if (!ParseUnsigned32(value, &every) || every < 1 || every > kMostStepsPerTrace)
                return false;
            args->traceEvery = every;
            return true;
        }
        case OptionKind::Step:
            return StoreTime(value, false, &args->stepSeconds, nullptr);
        case OptionKind::Until:
            // The flag is needed because an end time of 0 is valid and looks the same as the
            // default.
            return StoreTime(value, true, &args->untilSeconds, &args->hasUntil);
        case OptionKind::Frame:
            // An empty name stands for the default vessel, so it cannot be given as a value.
            // Whether the scenario has such a vessel cannot be told here, as it has not been read.
            if (value.empty()) return false;
            args->frame = value;
            return true;
        case OptionKind::Seed:
            return ParseUnsigned32(value, &args->seed);
    }
    return false;
}

// "--dt wants a step length ..., not '0'": what the option (or command) wants, and the value
// it was given.
std::string Refusal(const std::string& name, const char* wants, const std::string& value) {
    // For --seed and "-1" this gives "--seed wants a whole number 0..4294967295, not '-1'". An
    // empty value is named in words, since a pair of quotes with nothing between them is easy to
    // miss.
    return name + " wants " + wants + ", not " +
           (value.empty() ? std::string("an empty text") : "'" + value + "'");
}

// Every value of a command, in the order given (a repeated option: the last one counts).
bool StoreValues(const CLI::App& command, Arguments* args, std::string* error) {
    // Counts how often each option has come up so far. The parse order names an option once per
    // use, while its values sit in one list, so the count picks the value for this use. For "--dt
    // 0.1 --seed 3 --dt 0.2" the indexes are 0, 0 and 1, and the step ends as 0.2.
    std::map<const CLI::Option*, size_t> used;
    for (const CLI::Option* option : command.parse_order()) {
        size_t index = used[option]++;
        // Passes over a use that has no value at this index, so the read below stays inside the
        // list.
        if (index >= option->results().size()) continue;
        const std::string& value = option->results()[index];
        // A positional argument is reported by its bare name, which must match the one in
        // AddScenario.
        if (option->get_name() == "SCENARIO") {
            if (StoreFile(value, &args->scenario)) continue;
            *error = Refusal(command.get_name(), "a scenario file", value);
            return false;
        }
        // Each value is checked, even one that a later use replaces: "--dt 0 --dt 0.1" is refused
        // for the 0.
        const CommandOption* known = FindOption(option->get_name());
        if (known && !StoreOption(known->kind, value, args)) {
            *error = Refusal(known->name, known->wants, value);
            return false;
        }
    }
    // Words the parser could not place. They come after the values, so "run --foo --dt 0"
    // complains about --dt first, and only the first of them is reported.
    std::vector<std::string> extra = command.remaining();
    if (!extra.empty()) {
        const std::string& word = extra.front();
        // One dash is enough here: "-x" is an unknown option. A lone "-" is an unexpected
        // argument.
        bool looksLikeOption = word.size() > 1 && word[0] == '-';
        // Suggestions are drawn from this command's own options. The parser keeps long names
        // without dashes, so they are put back to compare like with like.
        std::vector<std::string> names;
        for (const CLI::Option* known : command.get_options())
            for (const std::string& name : known->get_lnames()) names.push_back("--" + name);
        *error = looksLikeOption ? "unknown option '" + word + "'" + DidYouMean(word, names)
                                 : "unexpected argument '" + word + "'";
        return false;
    }
    // The demo is let through because its scenario is filled in later, by CompleteArguments.
    if (args->command != Command::Demo && !args->scenario.IsGiven()) {
        *error = command.get_name() + " wants a scenario file";
        return false;
    }
    // Checked once all values are stored, so --picture-at may stand before --picture.
    if (!args->pictureTimes.empty() && !args->picture.IsGiven()) {
        *error = "--picture-at wants --picture FILE.svg, after which its pictures are named";
        return false;
    }
    return true;
}

// The command the user asked help of: the last one named before the help option.
std::string HelpTopicOf(const CommandLine& line) {
    // Lists the commands found in this parse, not all that exist. "run --help" gives "run";
    // "--help" alone and "help --help" give the empty name, which stands for the program's help.
    std::vector<CLI::App*> named = line.program.get_subcommands();
    return named.empty() || named.back() == line.help ? std::string() : named.back()->get_name();
}

bool StoreHelpTopic(const CommandLine& line, Arguments* args, std::string* error) {
    args->command = Command::Help;
    // "help" without a word leaves helpTopic empty, the same result as --help alone.
    if (line.helpTopic->count() == 0) return true;
    const std::string& topic = line.helpTopic->results().front();
    if (topic != "run" && topic != "demo" && topic != "play") {
        *error = "no help for '" + topic + "' (" + kCommandList + ")";
        return false;
    }
    args->helpTopic = topic;
    return true;
}

// The parser's own refusals in our words.
std::string ParseErrorText(const CLI::ParseError& failure, const CommandLine& line) {
    // A misspelt command such as "rnu" ends here and gives "unknown command 'rnu' (run, demo, play
    // or --help)". The parser's own text is used only if it kept no word.
    if (const auto* extras = dynamic_cast<const CLI::ExtrasError*>(&failure)) {
        std::vector<std::string> words = line.program.remaining();
        std::string word = words.empty() ? std::string(extras->what()) : words.front();
        return "unknown command '" + word + "' (" + kCommandList + ")";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&failure)) {
        // "--dt: 1 required S missing": the option that stood last, without its value.
        std::string text = failure.what();
        // Keeps what stands before the first colon, here "--dt". Without a colon the whole text
        // would be kept.
        return text.substr(0, text.find(':')) + " wants a value";
    }
    // Other failures keep the parser's wording.
    return failure.what();
}

}  // namespace

// False always comes with a message in error. args is reset first and may be partly filled after a
// failure. Paths are still empty on success, until CompleteArguments has run.
bool ParseArguments(int argc, const char* const* argv, Arguments* args, std::string* error) {
    *args = Arguments();
    if (argc < 2) {
        *error = std::string("no command given (") + kCommandList + ")";
        return false;
    }
    // Must outlive every use of its pointers, including those in the catch blocks, so it is
    // declared outside the try.
    CommandLine line;
    DefineCommandLine(&line);
    try {
        line.program.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // This catch has to stand before the general one: the parser's call for help is a
        // ParseError too and would otherwise be reported as a mistake. Values have not been
        // checked yet, so "run --dt 0 --help" is help and not a refusal.
        args->command = Command::Help;
        args->helpTopic = HelpTopicOf(line);
        return true;
    } catch (const CLI::ParseError& failure) {
        *error = ParseErrorText(failure, line);
        return false;
    }
    // Asked before the commands, so "--version run" reports the version and runs nothing.
    if (line.version->count() > 0) {
        args->command = Command::Version;
        return true;
    }
    if (line.help->parsed()) return StoreHelpTopic(line, args, error);
    if (line.run->parsed()) {
        // Set before StoreValues, which reads the command to decide whether a scenario is needed.
        args->command = Command::Run;
        return StoreValues(*line.run, args, error);
    }
    if (line.demo->parsed()) {
        args->command = Command::Demo;
        return StoreValues(*line.demo, args, error);
    }
    if (line.play->parsed()) {
        args->command = Command::Play;
        return StoreValues(*line.play, args, error);
    }
    *error = std::string("no command given (") + kCommandList + ")";
    // A line without a command gets past the parser, which does not insist on one, and is refused
    // here.
    return false;
}

namespace {

// The path of this program; empty when it cannot be told.
fs::path ProgramPath() {
#ifdef _WIN32
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A length equal to the buffer size means the path was cut off, and 0 means the call failed;
    // both count as unknown.
    return length > 0 && length < sizeof path ? fs::path(path) : fs::path();
#else
    // Passing an error code keeps a failed read from throwing; the caller sees an empty path
    // instead.
    std::error_code failure;
    fs::path program = fs::read_symlink("/proc/self/exe", failure);
    return failure ? fs::path() : program;
#endif
}

// <folder of this program>/../addon.
std::string BuiltTreeRoot() {
    fs::path program = ProgramPath();
    // A relative fallback, which CompleteArguments then resolves like any root typed by the user.
    if (program.empty()) return "addon";
    // With the program in /opt/k/bin the result is /opt/k/addon; the text is shortened without
    // asking the disk.
    return (program.parent_path() / ".." / "addon").lexically_normal().string();
}

}  // namespace

// The root comes first, since the demo's files hang on its absolute path.
void CompleteArguments(Arguments* args) {
    if (!args->root.IsGiven()) args->root.given = BuiltTreeRoot();
    args->root.path = AbsolutePath(args->root.given);
    if (args->command == Command::Demo) {
        // Set without asking, as demo takes no scenario of its own; the script is replaced only
        // when none was named.
        args->scenario.given = (fs::path(args->root.path) / kDemoScenario).string();
        if (!args->script.IsGiven())
            args->script.given = (fs::path(args->root.path) / kDemoScript).string();
    }
    // A file added to Arguments must be listed here, or its path stays empty although it was
    // given.
    for (FileArgument* file :
         {&args->scenario, &args->script, &args->save, &args->picture, &args->replay, &args->trace})
        file->path = AbsolutePath(file->given);
    // Done here rather than while parsing, where times arrive in the order typed.
    std::sort(args->pictureTimes.begin(), args->pictureTimes.end());
}

// Builds a parser of its own and parses nothing, so it can be called without ParseArguments. An
// empty or unknown name falls through to the program's help.
std::string HelpText(const std::string& command) {
    CommandLine line;
    DefineCommandLine(&line);
    // The text passed to help goes before the command's name, so the usage line reads "keldron-sim
    // run" and not "run" alone.
    for (CLI::App* known : {line.run, line.demo, line.play})
        if (known->get_name() == command) return known->help("keldron-sim");
    return line.program.help();
}

}  // namespace app
