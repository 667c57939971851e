// The keys of keldron-sim play: what a key read from the terminal (a curses key code) asks
// for. Letters, digits and Esc go to the focus vessel as the simulator passes them, with Shift
// and Ctrl where the terminal tells them apart; the other keys are the player's own.
#pragma once

#include <string>

namespace app::play {

enum class PlayAction {
    None,           // a key that does nothing here
    VesselKey,      // keyName (and modifiers) to the focus vessel
    NextFocus,      // Tab
    PreviousFocus,  // Shift-Tab
    Walk,           // arrow keys: walk the focus crew member by (walkX, walkZ) steps
    WorkArea,       // Enter: the focus crew member works the action area it stands in
    Save,           // F5
    WarpUp,         // ]
    WarpDown,       // [
    ZoomIn,         // + or =
    ZoomOut,        // -
    Help,           // F1 or ?
    Pause,          // Ctrl-P: time stops, the screen still shows the vessel's frames
    Quit,           // Ctrl-Q
};

struct PlayInput {
    PlayAction action = PlayAction::None;
    std::string keyName;       // VesselKey: a letter, a digit or "Esc"
    unsigned modifiers = 0;    // VesselKey: sim::kShift, sim::kCtrl
    int walkX = 0, walkZ = 0;  // Walk: one step right (+x) or up (+z) in the map
};

// A key while no input box is open. Alt-combinations arrive as Esc and a key: the caller
// passes altHeld for the key that followed an Esc at once, and such keys do nothing.
PlayInput TranslatePlayKey(int code, bool altHeld);

// What a key does while an input box is open: the box takes the typing.
enum class BoxKey { None, Type, Erase, Answer, Cancel, Quit };
BoxKey TranslateBoxKey(int code);

}  // namespace app::play
