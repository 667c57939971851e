// The top view of keldron-sim play in characters: what is where, in metres of the base's frame
// (x to the right, z up), drawn into a grid of terminal cells.
#pragma once

#include <string>
#include <vector>

namespace app::play {

// A rectangle of the view, metres.
struct ViewBox {
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

struct ViewDoor {
    int number = 0;  // DOORn
    int state = 0;   // 0 closed, 1 open, 2 closing, 3 opening (others: at rest below 2)
    ViewBox closed;  // where it stands closed: its label goes there
    std::vector<ViewBox> leaves;  // where its leaves are now
};

struct ViewMark {
    double x = 0, z = 0;
    char glyph = '?';
};

// Everything the map shows.
struct ViewScene {
    ViewBox outline;  // the base
    bool hasOutline = false;
    std::vector<ViewDoor> doors;
    std::vector<ViewBox> airlocks;
    std::vector<ViewMark> areas;  // action areas
    std::vector<ViewMark> crew;   // walking crew and other vessels, drawn over everything
};

// What part of the world the map shows: `centre`, and metres per cell column (a row is two
// columns high, as terminal cells are about twice as high as wide).
struct ViewWindow {
    double centreX = 0, centreZ = 0;
    double metresPerColumn = 1;
};

// A window that shows all of box in width x height cells.
ViewWindow WindowAround(const ViewBox& box, int width, int height);

// The glyph of a door leaf in each state: '=' closed, '.' open, '~' moving.
char LeafGlyph(int state);

// height lines of width characters.
std::vector<std::string> DrawTopView(const ViewScene& scene, const ViewWindow& window, int width,
                                     int height);

}  // namespace app::play
