/*
 * Translates curses key codes into requests and keeps no state between keys. TranslatePlayKey
 * tries the player's own keys first and passes what is left to LetterOrDigit, which builds the
 * input for the focus vessel. TranslateBoxKey replaces it while an input box is open, so the same
 * character can be a command in one and text in the other.
 */
#include "app/play/play_keys.h"

#include <curses.h>

#include "sim/face/sim.h"

namespace app::play {

namespace {

constexpr int kCtrlP = 16;
constexpr int kCtrlQ = 17;
constexpr int kTab = '\t';
constexpr int kEscape = 27;
// Backspace arrives as this code, as Ctrl-H or as KEY_BACKSPACE, depending on the terminal.
constexpr int kDelete = 127;
constexpr int kBackspaceCtrlH = 8;
constexpr int kLineFeed = '\n';
constexpr int kReturn = '\r';

// Shift with a digit as a US keyboard reports it.
constexpr const char kShiftedDigits[] = ")!@#$%^&*(";

// The name is a digit or a capital letter; Shift and Ctrl show only in the modifiers.
PlayInput VesselKey(char name, unsigned modifiers) {
    PlayInput input;
    input.action = PlayAction::VesselKey;
    input.keyName = std::string(1, name);
    input.modifiers = modifiers;
    return input;
}

PlayInput Action(PlayAction action) {
    PlayInput input;
    input.action = action;
    return input;
}

PlayInput Walk(int x, int z) {
    PlayInput input = Action(PlayAction::Walk);
    input.walkX = x;
    input.walkZ = z;
    return input;
}

bool IsEnter(int code) {
    return code == kLineFeed || code == kReturn || code == KEY_ENTER;
}

// Letters, digits and their Shift and Ctrl forms; None for any other key.
PlayInput LetterOrDigit(int code) {
    // The terminal sends characters, not key presses, so 'a' gives "A" without modifiers and 'A'
    // gives "A" with Shift, also when Caps Lock made the capital.
    if (code >= 'a' && code <= 'z') return VesselKey(static_cast<char>(code - 'a' + 'A'), 0);
    if (code >= 'A' && code <= 'Z') return VesselKey(static_cast<char>(code), sim::kShift);
    if (code >= '0' && code <= '9') return VesselKey(static_cast<char>(code), 0);
    // The place in the string is the digit: '#' is at index 3 and gives "3" with Shift. Stopping
    // at 10 keeps code 0 from matching the string's closing zero.
    for (int digit = 0; digit < 10; ++digit)
        if (code == kShiftedDigits[digit])
            return VesselKey(static_cast<char>('0' + digit), sim::kShift);
    // Ctrl with a letter is the letter's place in the alphabet; Tab, Enter and Backspace
    // share their codes with Ctrl-I, -J, -M and -H; Ctrl-P pauses and Ctrl-Q ends, as the
    // simulator keeps its own keys.
    if (code >= 1 && code <= 26 && code != kTab && code != kLineFeed && code != kReturn &&
        code != kBackspaceCtrlH && code != kCtrlP && code != kCtrlQ)
        return VesselKey(static_cast<char>('A' + code - 1), sim::kCtrl);
    return PlayInput();
}

}  // namespace

PlayInput TranslatePlayKey(int code, bool altHeld) {
    // Tested before altHeld, so Ctrl-Q ends play even right after an Esc.
    if (code == kCtrlQ) return Action(PlayAction::Quit);
    // Leaves before the switch, so Alt with an arrow or function key does nothing either.
    if (altHeld) return PlayInput();
    switch (code) {
        case kEscape: {
            // Built by hand because VesselKey takes a name of a single character.
            PlayInput input = Action(PlayAction::VesselKey);
            input.keyName = "Esc";
            return input;
        }
        case kCtrlP:
            return Action(PlayAction::Pause);
        case kTab:
            return Action(PlayAction::NextFocus);
        case KEY_BTAB:
            return Action(PlayAction::PreviousFocus);
        case KEY_UP:
            return Walk(0, 1);
        case KEY_DOWN:
            return Walk(0, -1);
        case KEY_LEFT:
            return Walk(-1, 0);
        case KEY_RIGHT:
            return Walk(1, 0);
        case KEY_F(5):
            return Action(PlayAction::Save);
        case ']':
            return Action(PlayAction::WarpUp);
        case '[':
            return Action(PlayAction::WarpDown);
        case '+':
        // '+' and '=' share a key on a US keyboard, so zooming in works without Shift.
        case '=':
            return Action(PlayAction::ZoomIn);
        case '-':
            return Action(PlayAction::ZoomOut);
        case KEY_F(1):
        case '?':
            return Action(PlayAction::Help);
        default:
            break;
    }
    // Enter has three codes, so it is tested by IsEnter and not in the switch.
    if (IsEnter(code)) return Action(PlayAction::WorkArea);
    return LetterOrDigit(code);
}

BoxKey TranslateBoxKey(int code) {
    // Quit comes first here too: an open box does not hold the player in the program.
    if (code == kCtrlQ) return BoxKey::Quit;
    if (code == kEscape) return BoxKey::Cancel;
    if (IsEnter(code)) return BoxKey::Answer;
    if (code == KEY_BACKSPACE || code == kDelete || code == kBackspaceCtrlH) return BoxKey::Erase;
    // Printable ASCII only. The result does not carry the character, so the caller has to keep the
    // code.
    if (code >= 32 && code < 127) return BoxKey::Type;
    return BoxKey::None;
}

}  // namespace app::play
