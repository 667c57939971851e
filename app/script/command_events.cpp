/*
 * Translates a script command into the event word and text that a run reports for it, without
 * carrying the command out. Most events repeat the arguments as written.
 */
#include "app/script/command_events.h"

#include "sim/formats/event_text.h"

namespace app {

namespace {

bool Event(const char* kind, const std::string& text, CommandEvent* event) {
    // Only the pointer is kept, so kind must outlive the event; the callers pass string literals.
    event->kind = kind;
    event->text = text;
    return true;
}

}  // namespace

bool CommandEventOf(const ScriptCommand& command, CommandEvent* event) {
    switch (command.action) {
        case ScriptAction::Key:
            return Event("KEY", command.given, event);
        case ScriptAction::Type:
            // The answer is free text, so it goes through the quoting helper, unlike a note, which
            // is passed on as it stands.
            return Event("TYPE", sim::QuotedEventText(command.text), event);
        case ScriptAction::Cancel:
            return Event("CANCEL", "", event);
        case ScriptAction::Place:
            return Event("PLACE", command.given, event);
        case ScriptAction::Walk:
            return Event("WALK", command.given, event);
        case ScriptAction::Action:
            return Event("WORK", command.given, event);
        case ScriptAction::Dock:
            return Event("DOCK", command.given, event);
        case ScriptAction::Undock:
            return Event("UNDOCK", command.given, event);
        case ScriptAction::Warp:
            return Event("WARP", command.given, event);
        case ScriptAction::Save:
            return Event("SAVE", command.given, event);
        case ScriptAction::Note:
            return Event("NOTE", command.text, event);
        // The event is left untouched here. Listing these actions instead of using a default lets
        // a compiler warn when a new one is not handled.
        case ScriptAction::Focus:
        case ScriptAction::Create:
        case ScriptAction::Dump:
        case ScriptAction::Areas:
            return false;
    }
    return false;
}

}  // namespace app
