// --picture: a top view of the frame vessel's surroundings (--frame) as an SVG file that fits any window
// (a view box and no fixed size): each vessel's mesh groups as outlines; its doors filled where
// the host has moved them, labelled with their names and states, open, closed and moving doors
// in colours of their own; crew airlocks as dashed boxes; the action areas in use as circles
// with their ids; walking crew as labelled dots; a scale bar; and a legend with the time, the
// doors' positions, the crew aboard and the free seats.
#pragma once

#include <string>

#include "app/scene/top_view.h"
#include "app/watch/watcher.h"

namespace app {

// The SVG text of a view.
std::string PictureSvg(const TopView& view);

// Writes the picture of the scene as it is now. False with a message when the file cannot be
// written.
bool WritePicture(Scene* scene, const std::string& path, std::string* error);

// --picture and --picture-at as a watcher: a picture at each of the times, when the run gets
// there, and one at the end.
struct PictureTimes {
    std::string path;           // --picture's
    std::vector<double> times;  // --picture-at, in order
    size_t next = 0;            // the next of them
};
Watcher PictureWatcher(PictureTimes* pictures);

// The file of the picture at a time, after --picture's: "end.svg" at 12.5 s -> "end-12.5s.svg".
std::string PicturePathAt(const std::string& path, double seconds);

// Text made safe for SVG character data and attribute values: markup characters escaped,
// bytes from 0x80 up taken as Latin-1, control characters shown as '?'.
std::string XmlText(const char* text);

// The picture's parts that the replay page draws in the same way.
struct PictureBox {
    double minX = 0, minY = 0, width = 0, height = 0;  // the drawing, legend apart
};
// The part of the page that the view's vessels, doors and areas need, with a margin.
PictureBox DrawingBox(const TopView& view);

}  // namespace app
