// --picture: a top view of the world at the end of the run as an SVG file. Every vessel's
// mesh groups are drawn where the host has them now (group offsets of the animations
// included), one closed outline per triangle, or the group's bounding box when it has no
// triangles; vessels without a mesh get a small circle; each vessel is labelled with its
// name. The view looks down the y axis of the focus vessel's frame (of the first vessel
// when none has the focus): x to the right, z up, metres.
#pragma once

#include <string>

#include "host/host_types.h"
#include "sim/formats/geometry.h"

namespace app {

// False with a message when the file cannot be written.
bool WritePicture(const std::string& path, std::string* error);

// Text made safe for SVG character data and attribute values: markup characters escaped,
// bytes from 0x80 up taken as Latin-1, control characters shown as '?'.
std::string XmlText(const char* text);

// The view's frame: a point's view coordinates are rotation^T (global - origin).
struct ViewFrame {
    VECTOR3 origin{0, 0, 0};
    MATRIX3 rotation = sim::Identity();  // the frame vessel's, vessel -> global
};

// A point in picture coordinates: x to the right, y down (that is, minus the view's z).
struct PicturePoint {
    double x, y;
};

// Where a point of a vessel's own frame lands in the picture, the vessel being at `position`
// with `rotation` (vessel -> global).
PicturePoint ProjectPoint(const ViewFrame& view, const VECTOR3& position, const MATRIX3& rotation,
                          const VECTOR3& local);

}  // namespace app
