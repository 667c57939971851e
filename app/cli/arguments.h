// The command line of keldron-sim: what to run and how, read from argv.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Exit status of the program.
constexpr int kExitCompleted = 0;  // the run went to its end
constexpr int kExitRunFailed = 1;  // a command of the run could not be done
constexpr int kExitBadInput = 2;   // bad arguments, script or scenario; nothing ran

constexpr double kDefaultStepSeconds = 0.02;
constexpr uint32_t kMostStepsPerTrace = 1000000;
// The bundled demo, relative to the add-on tree.
constexpr const char* kDemoScenario = "Scenarios/KeldronDemo.scn";
constexpr const char* kDemoScript = "Scenarios/KeldronDemo.ksc";
// Where a scenario named without an existing path is looked up, relative to the tree.
constexpr const char* kScenarioFolder = "Scenarios";

enum class Command { Help, Version, Run, Demo, Play };

// A file or folder named on the command line.
struct FileArgument {
    std::string given;  // as the user wrote it, for messages; empty: not given
    std::string path;   // absolute, for use (filled by CompleteArguments)

    bool IsGiven() const { return !given.empty(); }
};

struct Arguments {
    Command command = Command::Help;
    std::string helpTopic;  // Help: the command whose help is asked for; empty: the program's
    FileArgument scenario;  // filled from the tree for the demo
    FileArgument root;      // add-on tree; not given: the built tree next to the program
    FileArgument script;    // not given: none (the demo's own for the demo)
    double stepSeconds = kDefaultStepSeconds;
    bool hasUntil = false;
    double untilSeconds = 0;           // end of the run in simulation seconds, when hasUntil
    FileArgument save;                 // not given: no save at the end
    FileArgument picture;              // not given: no picture
    std::vector<double> pictureTimes;  // more pictures, at these times (sorted); needs picture
    FileArgument replay;               // not given: no replay page
    FileArgument trace;                // not given: no trace
    uint32_t traceEvery = 1;           // steps per trace object
    uint32_t seed = 1;                 // seed of the host's random numbers
    std::string frame;  // --frame: the vessel every picture and the replay are drawn from above;
                        // empty: the scenario's first vessel with doors
};

// Reads argv[1..argc-1]. False with a message when the arguments are not understood. A help
// option anywhere asks for help (of the command it follows), whatever else is wrong.
bool ParseArguments(int argc, const char* const* argv, Arguments* args, std::string* error);

// Fills the defaults that depend on where the program lives (root, the demo's files) and
// makes every path absolute against the current folder, so that nothing the host does to
// its working folder changes which files are meant.
void CompleteArguments(Arguments* args);

// The help text of a command ("run", "demo", ...), or of the program for an empty name.
std::string HelpText(const std::string& command);

// The class whose module --version reports.
constexpr const char* kModuleClass = "KELDRONBASE2";

}  // namespace app
