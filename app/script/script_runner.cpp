// Carrying out script commands on the running host.
#include <string>
#include <vector>

#include "app/script/command_events.h"
#include "app/script/motion_commands.h"
#include "app/script/script.h"
#include "sim/face/sim.h"

namespace app {

// The lookup happens when a command runs, not when the script is parsed, so the parser accepts
// names of vessels that do not exist yet. On a miss the result is null and error already holds the
// message; callers return false without adding to it.
OBJHANDLE NamedVessel(const std::string& name, std::string* error) {
    OBJHANDLE vessel = sim::FindVessel(name.c_str());
    if (!vessel) *error = "no vessel named '" + name + "'";
    return vessel;
}

namespace {

bool PressKey(const ScriptCommand& command, std::string* error) {
    // A negative result is reported as a missing focus; zero and above count as success.
    if (sim::PressKey(command.key, command.modifiers) >= 0) return true;
    *error = "no vessel has the focus";
    return false;
}

bool Focus(const ScriptCommand& command, std::string* error) {
    OBJHANDLE vessel = NamedVessel(command.vessel, error);
    if (!vessel) return false;
    if (sim::SetFocus(vessel)) return true;
    *error = "'" + command.vessel + "' cannot take the focus";
    return false;
}

bool AnswerBox(const ScriptCommand& command, std::string* error) {
    // Text without an open box is a failure, and RunDueCommands ends at the first failure, so a
    // type command must be timed after the box has opened.
    if (!sim::InputBoxOpen()) {
        *error = "no input box is open";
        return false;
    }
    // A refused answer leaves the box open, as it would for a user; that is not a failure.
    sim::AnswerInputBox(command.text.c_str());
    return true;
}

bool CancelBox(std::string* error) {
    if (!sim::InputBoxOpen()) {
        *error = "no input box is open";
        return false;
    }
    sim::CancelInputBox();
    return true;
}

bool Create(const ScriptCommand& command, std::string* error) {
    OBJHANDLE reference = NamedVessel(command.reference, error);
    if (!reference) return false;
    // The point is given in the frame of the reference vessel, so that vessel must be found first;
    // the status derived from it is what the new vessel is created with.
    VESSELSTATUS status{};
    if (!sim::StatusAt(reference, command.point, &status)) {
        *error = "no status for a point in the frame of '" + command.reference + "'";
        return false;
    }
    std::string why;
    if (sim::CreateVessel(command.vessel.c_str(), command.className.c_str(), status, &why))
        return true;
    *error = "cannot create '" + command.vessel + "' of class '" + command.className + "': " + why;
    return false;
}

bool Place(const ScriptCommand& command, std::string* error) {
    // The vessel to move is looked up before the reference, so when both names are unknown the
    // message names the first.
    OBJHANDLE vessel = NamedVessel(command.vessel, error);
    if (!vessel) return false;
    OBJHANDLE reference = NamedVessel(command.reference, error);
    if (!reference) return false;
    if (sim::PlaceVessel(vessel, reference, command.point)) return true;
    *error = "cannot place '" + command.vessel +
             "': a coordinate of the point, in the global "
             "frame, is not finite or lies beyond +-1000000000000 m";
    return false;
}

bool Dump(const ScriptCommand& command, EventOutput* output, std::string* error) {
    OBJHANDLE vessel = NamedVessel(command.vessel, error);
    if (!vessel) return false;
    // The lines are collected before anything is emitted, so a dump that fails leaves no DUMP
    // event behind.
    std::vector<std::string> lines;
    if (!sim::DumpVessel(vessel, &lines)) {
        *error = "cannot dump '" + command.vessel + "'";
        return false;
    }
    EmitEventWithLines(output, sim::SimTime(), "DUMP", command.vessel.c_str(), lines);
    return true;
}

void DumpAreas(EventOutput* output) {
    std::vector<std::string> lines;
    sim::DumpActionAreas(&lines);
    EmitEventWithLines(output, sim::SimTime(), "AREAS", "", lines);
}

bool Save(const ScriptCommand& command, const SaveFolders& folders, std::string* error) {
    // The text is the normalized path that ReadSave stored. ReadSave made this same check while
    // parsing, but links and folders can change between then and the time the command is due.
    std::string why = ScriptSaveProblem(command.text, folders);
    if (!why.empty()) {
        *error = "cannot save to '" + command.text + "': " + why;
        return false;
    }
    // Checked again on the folder the save writes in: a folder swapped for a link since the
    // check above is refused.
    const std::vector<std::string> within = {folders.scriptFolder, folders.scenarioFolder};
    if (sim::SaveScenario(command.text.c_str(), &why, &within)) return true;
    *error = "cannot save the scenario: " + why;
    return false;
}

// Every false return comes with a message in error, which RunDueCommands prefixes with the
// script's path and line. The code after the switch is reached only by an action that no case
// names.
bool RunCommand(const ScriptCommand& command, const Script& script, EventOutput* output,
                std::string* error) {
    switch (command.action) {
        case ScriptAction::Key:
            return PressKey(command, error);
        case ScriptAction::Focus:
            return Focus(command, error);
        case ScriptAction::Type:
            return AnswerBox(command, error);
        case ScriptAction::Cancel:
            return CancelBox(error);
        case ScriptAction::Create:
            return Create(command, error);
        case ScriptAction::Place:
            return Place(command, error);
        case ScriptAction::Warp:
            // The parser has already held the factor to the range kLeastWarp to kMostWarp, so it
            // is passed on without another test.
            sim::SetWarp(command.factor);
            return true;
        case ScriptAction::Dump:
            return Dump(command, output, error);
        case ScriptAction::Areas:
            DumpAreas(output);
            return true;
        case ScriptAction::Save:
            return Save(command, script.saveFolders, error);
        case ScriptAction::Note:
            return true;  // its event is all it does
        case ScriptAction::Walk:
        case ScriptAction::Action:
        case ScriptAction::Dock:
        case ScriptAction::Undock:
            return RunMotionCommand(command, error);
    }
    *error = "unknown command";
    return false;
}

}  // namespace

// Runs the commands that are due, from runner->next on. The loop stops at the first one that is
// not due, so it relies on ParseScript having sorted them by time; its stable sort keeps commands
// with equal times in file order. With commands at 5, 10, 10 and 20 s, next at 0 and elapsed at
// 10, the first three run and next stays at 3.
bool RunDueCommands(ScriptRunner* runner, double elapsed, EventOutput* output, std::string* error) {
    const std::vector<ScriptCommand>& commands = runner->script->commands;
    // The tolerance lets a command run when rounding has ended a step a hair before its time. The
    // functions in step_plan.cpp use the same tolerance for where steps end.
    while (runner->next < commands.size() &&
           commands[runner->next].time <= elapsed + kScriptTimeTolerance) {
        // The index moves on before the command runs, so a failed command is not tried again by a
        // later call.
        const ScriptCommand& command = commands[runner->next++];
        CommandEvent event;
        // The command's own event goes out before the command acts, so it stands ahead of the
        // events emitted while it runs, and is there even when the command fails.
        if (CommandEventOf(command, &event))
            EmitEvent(output, sim::SimTime(), event.kind, event.text.c_str());
        std::string why;
        if (!RunCommand(command, *runner->script, output, &why)) {
            *error = runner->script->path + ":" + std::to_string(command.line) + ": " + why;
            return false;
        }
    }
    return true;
}

// A runner without a script has no commands left. RunDueCommands makes no such test and needs the
// script to be set.
bool CommandsLeft(const ScriptRunner& runner) {
    return runner.script && runner.next < runner.script->commands.size();
}

}  // namespace app
