// What the player does to the world in keldron-sim play, apart from the terminal: the keys,
// walks, focus changes, warp and saves, each with the line that tells its outcome.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/play/map_grid.h"
#include "app/play/play_keys.h"
#include "app/scene/scene.h"
#include "host/host_types.h"

namespace app::play {

// The run's events as play shows them: the latest lines, and the current HUD and debug texts.
struct PlayEvents {
    std::deque<std::string> lines;  // oldest first, at most kPlayEventLines
    std::string hud, debug;
};
constexpr size_t kPlayEventLines = 200;

// A sim::EventSink; user is the PlayEvents.
void ReceivePlayEvent(void* user, double simTime, const char* kind, const char* text);
// A line of text that is not an event (a warning the host wrote), kept with the events.
void AddPlayLine(PlayEvents* events, const std::string& line);

struct PlaySession {
    OBJHANDLE base = nullptr;        // the map's frame
    ViewWindow window;               // the map as last drawn: one walk step is one cell
    OBJHANDLE walker = nullptr;      // the crew member last sent walking
    std::vector<OBJHANDLE> ejected;  // crew vessels that an eject key made (handles stay unique)
    VECTOR3 walkTarget{0, 0, 0};     // where it goes, in the base's frame
    int warpLevel = 1;               // index into the warp factors
    double zoom = 1;
    bool showKeys = false;
    bool paused = false;
    std::string boxText;         // typed into the open input box
    std::string notice;          // the outcome of the player's last command
    std::string savePath;        // --save, absolute; empty: a new file per save
    std::string saveGiven;       // as the user wrote it
    std::string scenarioPath;    // the scenario played, absolute
    std::string scenarioFolder;  // the tree's Scenarios folder, absolute
    bool quit = false;
    Scene scene;  // what the screen shows, read after every step and before every frame
    PlayEvents* events = nullptr;  // the events panel: the player's keys and the doors that
                                   // came to rest join the host's events there, as run shows them
};

double WarpFactor(const PlaySession& session);

// Carries out one key of the player while no input box is open.
void ApplyPlayInput(PlaySession* session, const PlayInput& input);
// One key while an input box is open; `code` is the character typed for BoxKey::Type.
void ApplyBoxKey(PlaySession* session, BoxKey key, int code);

// Where the next save without --save goes: <Scenarios>/<scenario name>-saved-N.scn with the
// lowest N from 1 that names no file yet.
std::string NextSavePath(const std::string& scenarioFolder, const std::string& scenarioPath);

}  // namespace app::play
