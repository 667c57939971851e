/*
 * Carries out the script commands that move crew and vessels by handing them to the simulation.
 * RunMotionCommand picks a helper by action; the helper turns names into handles, makes one
 * simulation call and, if that is refused, wraps the reason in a message naming the vessels. A
 * name that isn't found ends the command before the simulation is asked to move anything.
 */
#include "app/script/motion_commands.h"

#include "sim/face/motion.h"
#include "sim/face/sim.h"

namespace app {

namespace {

bool Walk(const ScriptCommand& command, std::string* error) {
    OBJHANDLE walker = NamedVessel(command.vessel, error);
    // The second name is looked up only when the first was found, so the message about the first
    // is not overwritten and one null test covers both.
    OBJHANDLE reference = walker ? NamedVessel(command.reference, error) : nullptr;
    if (!reference) return false;
    std::string why;
    if (sim::Walk(walker, reference, command.point, &why)) return true;
    *error = "cannot walk '" + command.vessel + "': " + why;
    return false;
}

bool Action(const ScriptCommand& command, std::string* error) {
    OBJHANDLE walker = NamedVessel(command.vessel, error);
    if (!walker) return false;
    std::string why;
    // Takes no area: the simulation works it out from the walker.
    if (sim::WorkActionArea(walker, &why)) return true;
    *error = "no action for '" + command.vessel + "': " + why;
    return false;
}

bool Dock(const ScriptCommand& command, std::string* error) {
    OBJHANDLE vessel = NamedVessel(command.vessel, error);
    // As in Walk, a missing first vessel skips the second lookup and keeps its message.
    OBJHANDLE other = vessel ? NamedVessel(command.reference, error) : nullptr;
    if (!other) return false;
    std::string why;
    if (sim::Dock(vessel, command.port, other, command.otherPort, &why)) return true;
    *error = "cannot dock '" + command.reference + "' to '" + command.vessel + "': " + why;
    return false;
}

bool Undock(const ScriptCommand& command, std::string* error) {
    OBJHANDLE vessel = NamedVessel(command.vessel, error);
    if (!vessel) return false;
    std::string why;
    // One side is enough here: the command gives a port, not the vessel docked there.
    if (sim::Undock(vessel, command.port, &why)) return true;
    *error = "cannot undock '" + command.vessel + "': " + why;
    return false;
}

}  // namespace

bool RunMotionCommand(const ScriptCommand& command, std::string* error) {
    switch (command.action) {
        case ScriptAction::Walk:
            return Walk(command, error);
        case ScriptAction::Action:
            return Action(command, error);
        case ScriptAction::Dock:
            return Dock(command, error);
        case ScriptAction::Undock:
            return Undock(command, error);
        // Other actions are refused with a message and change nothing.
        default:
            *error = "not a walk, action, dock or undock command";
            return false;
    }
}

}  // namespace app
