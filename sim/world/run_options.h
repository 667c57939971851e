// What a run is started with, and where its events go.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct Options {
    std::string root;     // add-on tree: the simulator's working folder
    uint32_t seed = 1;    // seed of oapiRand
    int hudWidth = 1024;  // head-up display size in pixels
    int hudHeight = 768;
    // The run holds its tree from Start to Stop, and a run on a tree that another holds is
    // refused: the hand-off files and the sound log have fixed names. Off only for a world
    // that writes nothing into the tree (asking a module its version).
    bool holdsTree = true;
};

// Every event of the run, in order. kind is one of HUD, DEBUG, CREATE, DELETE, FOCUS,
// INPUTBOX, ACTION, SOUND; text is the rest of the event line (texts already quoted).
typedef void (*EventSink)(void* user, double simTime, const char* kind, const char* text);

}  // namespace sim
