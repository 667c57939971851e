// --replay: one self-contained HTML page (no network, no other files) that plays the run: the
// top view of the picture (picture.h) over the whole run in the frame of the vessel that had
// the focus when the run began, a time slider, a play button, the message and debug lines,
// the doors and crew, and the events up to the time shown. The recorder keeps a frame of the
// world every kFrameSeconds of simulation time, and every event; the page is written at the
// end. The page's address may end in "#t=SECONDS" to open at that time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/events/event_output.h"
#include "app/scene/top_view.h"
#include "app/watch/watcher.h"

namespace sim {
struct Mesh;
}

namespace app {

constexpr double kReplayFrameSeconds = 0.5;  // of simulation time between frames

struct ReplayRecorder {
    std::string path;  // of the page
    bool started = false;
    ViewFrame frame;                          // the view's frame, fixed when the run began
    std::string frameName;                    // the vessel it belongs to
    double nextFrame = 0;                     // simulation time of the next frame
    std::map<OBJHANDLE, int> ids;             // vessel -> index in the vessel table
    std::string vessels;                      // the vessel table: JSON objects, comma separated
    std::map<const sim::Mesh*, int> meshIds;  // mesh -> index in the mesh table
    std::string meshes;                       // the mesh table: JSON objects, comma separated
    std::string frames;                       // the frames: JSON objects, comma separated
    std::vector<RecordedEvent> events;        // every event of the run
    // What the last frame held, so that a frame holds only what changed.
    std::map<int, std::string> offsets, doors, crew, states;
    std::string areas;
    bool hasBox = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // every frame's drawing
};

// The replay as a watcher: a frame before the first step, after the steps when one is due, and
// at the end, when it writes the page (false with a message when it cannot).
Watcher ReplayWatcher(ReplayRecorder* recorder);

}  // namespace app
