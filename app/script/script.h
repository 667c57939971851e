// Scripts: timed commands for a run, one per line ("at 2.5 key G"). The whole file is read
// and checked before anything runs; the runner then carries the commands out as simulation
// time reaches them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/events/event_output.h"
#include "host/host_types.h"

namespace app {

enum class ScriptAction {
    Key,     // key press to the focus vessel
    Focus,   // give the focus to a vessel
    Type,    // answer the open input box
    Cancel,  // close the open input box without an answer
    Create,  // new vessel at a point in a reference vessel's frame
    Place,   // move a vessel to a point in a reference vessel's frame
    Walk,    // walk a crew vessel to a point in a reference vessel's frame
    Action,  // a crew member works the action area it stands in
    Dock,    // put two vessels' docking ports together
    Undock,  // put a docked port and its mate apart
    Warp,    // time acceleration
    Dump,    // print what the host knows of a vessel
    Areas,   // print the crew plug-in's action areas
    Save,    // save the scenario
    Note,    // a line of the run's story, for whoever reads it
};

struct ScriptCommand {
    double time = 0;  // seconds of simulation time from the start of the run
    int line = 0;     // line in the script file, from 1
    ScriptAction action = ScriptAction::Cancel;
    std::string vessel;      // focus, place, dump, walk, action, dock, undock: the vessel;
                             // create: the new vessel's name
    std::string className;   // create: the new vessel's class
    std::string reference;   // create, place, walk: the vessel whose frame the point is in;
                             // dock: the other vessel
    VECTOR3 point{0, 0, 0};  // create, place, walk: metres in the reference's frame
    int port = 0;            // dock, undock: the vessel's port
    int otherPort = 0;       // dock: the other vessel's port
    DWORD key = 0;           // key: scan code
    unsigned modifiers = 0;  // key: sim::kShift, sim::kCtrl
    std::string text;        // type: the answer; save: the file (absolute)
    double factor = 1;       // warp: time acceleration
    std::string given;       // the arguments as written after the command's name
};

// Where a script's save commands may write. A script is data that people pass around, so
// its saves stay inside its own folder or the tree's Scenarios folder, named relative to the
// script's folder; paths on the command line are the user's own choice and stay free.
struct SaveFolders {
    std::string scriptFolder;    // absolute
    std::string scenarioFolder;  // absolute: <tree>/Scenarios
};
// The folders for a script at this absolute path run on this tree (absolute).
SaveFolders SaveFoldersOf(const std::string& scriptPath, const std::string& root);
// Why a script may not save to this absolute path: outside the folders (links followed), or a
// link itself; empty when it may. Checked when the script is read and again at the save, as
// the folders may change while the run goes.
std::string ScriptSaveProblem(const std::string& path, const SaveFolders& folders);

struct Script {
    std::string path;                     // for messages
    std::vector<ScriptCommand> commands;  // in running order: by time, then by line
    SaveFolders saveFolders;              // where its saves may go
};

// Reads and checks a script file: shownPath names it in messages, path (absolute) is read.
// False with one message "FILE:LINE: what is wrong" per bad script line, or one message when
// the file cannot be read.
bool ReadScript(const std::string& shownPath, const std::string& path, const std::string& root,
                Script* script, std::vector<std::string>* errors);
// The same for a script already in memory.
bool ParseScript(const std::string& shownPath, const std::string& text, const SaveFolders& folders,
                 Script* script, std::vector<std::string>* errors);

// The vessel a command names, or none with a message.
OBJHANDLE NamedVessel(const std::string& name, std::string* error);

// Where the run stands in its script.
struct ScriptRunner {
    const Script* script = nullptr;
    size_t next = 0;  // index of the next command to run
};

// Tolerance when comparing a command's time with the clock, which sums step lengths.
constexpr double kScriptTimeTolerance = 1e-6;  // seconds

// Runs, in order, every command whose time has come at `elapsed` (seconds since the start of
// the run). False with a message naming the script line when a command cannot be done.
bool RunDueCommands(ScriptRunner* runner, double elapsed, EventOutput* output, std::string* error);
// True when commands remain that the run has not reached.
bool CommandsLeft(const ScriptRunner& runner);

}  // namespace app
