// The screen of keldron-sim play as lines of text: a title line, the map with a side panel
// (doors, crew, vessels, or the keys), the head-up display and debug lines, the open input
// box and the latest events.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/play/map_grid.h"
#include "app/play/play_state.h"

namespace app::play {

struct PlayScreenInput {
    const PlayState* state = nullptr;
    double simTime = 0;
    double warp = 1;
    double zoom = 1;
    bool paused = false;
    std::string hud, debug;  // as the events give them
    bool boxOpen = false;
    std::string boxTitle, boxText;  // while a box is open
    std::string notice;             // the player's last outcome (saved, refused, ...)
    bool showKeys = false;
    const std::deque<std::string>* events = nullptr;  // oldest first
};

// height lines, each at most width characters; window, when given, receives the map's window.
std::vector<std::string> ComposePlayScreen(const PlayScreenInput& input, int width, int height,
                                           ViewWindow* window = nullptr);

// "closed", "open", "closing", "opening" or "state N".
std::string DoorStateName(int state);

// The map's window for the scene at this zoom: the whole base at zoom 1, else centred on the
// focus vessel.
ViewWindow PlayWindow(const PlayState& state, double zoom, int width, int height);

}  // namespace app::play
