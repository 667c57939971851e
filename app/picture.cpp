/*
 * Draws the current vessels from above as an SVG file. WritePicture picks the vessel whose frame
 * is used, projects every vessel into that frame while one shared Bounds grows, and then turns the
 * drawings and the framed bounds into text. Coordinates stay in metres throughout; the view box
 * does the scaling to pixels. The vessels must all be drawn before the box is framed, because its
 * size depends on all of them.
 */
#include "app/picture.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/text_format.h"
#include "app/vessel_names.h"
#include "host/oapi.h"
#include "host/text.h"
#include "sim/formats/geometry.h"
#include "sim/formats/mesh_file.h"
#include "sim/formats/text_lines.h"
#include "sim/runner/sim.h"

namespace app {

namespace {

constexpr int kCoordinateDecimals = 3;        // millimetres
constexpr double kPictureWidthPixels = 1200;  // the view box is scaled to this width
constexpr double kMarginFraction = 0.05;      // of the drawing's larger side, on every side
constexpr double kMinimumExtent = 20;         // metres; a lone small vessel is still visible
constexpr double kLabelFraction = 0.015;      // label height, of the drawing's larger side
constexpr double kMarkerRadius = 2;           // metres, vessels without a mesh
constexpr size_t kEscapeCapacity = 16;        // "&#xNN;" and the terminator
constexpr const char* kColours[] = {"#1f4e79", "#a0522d", "#2e7d32", "#6a1b9a", "#c62828"};

// The empty flag, not the zeros, marks a box without points. The first point replaces the zeros,
// so a drawing far from the origin is not stretched to include (0, 0).
struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;

    void Add(const PicturePoint& p) {
        if (empty) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            empty = false;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

// One vessel as it will be drawn.
struct VesselDrawing {
    std::string name;
    std::vector<std::string> paths;  // one "d" text per mesh group
    PicturePoint origin{0, 0};       // where the vessel's own origin lands
    bool hasMesh = false;
};

std::string Coordinate(double value) {
    return FixedText(value, kCoordinateDecimals);
}

std::string PointText(const PicturePoint& p) {
    return Coordinate(p.x) + "," + Coordinate(p.y);
}

// The vessel whose frame the picture is drawn in: the focus vessel, else the first one.
OBJHANDLE FrameVessel(const std::vector<OBJHANDLE>& vessels) {
    if (OBJHANDLE focus = sim::Focus()) return focus;
    return vessels.empty() ? nullptr : vessels.front();
}

// With no vessel, or one without a pose, the default frame is used; the reset also drops whatever
// the failed call may have written.
ViewFrame ViewOf(OBJHANDLE frameVessel) {
    ViewFrame view;
    if (frameVessel && !sim::VesselPose(frameVessel, &view.origin, &view.rotation))
        view = ViewFrame();
    return view;
}

// The outlines of one mesh group: a closed sub-path per triangle, or its bounding box.
std::string GroupPath(const sim::MeshGroup& group, const std::vector<PicturePoint>& projected,
                      Bounds* bounds) {
    std::string d;
    const std::vector<uint32_t>& t = group.triangles;
    // Stepping by three with i + 2 < size ignores one or two leftover indices at the end.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        // Mesh data may name vertices that do not exist; such a triangle is left out and the rest
        // of the group is still drawn.
        if (t[i] >= projected.size() || t[i + 1] >= projected.size() ||
            t[i + 2] >= projected.size())
            continue;
        d += "M" + PointText(projected[t[i]]) + "L" + PointText(projected[t[i + 1]]) + "L" +
             PointText(projected[t[i + 2]]) + "Z";
    }
    // Bounds grow by the vertices the triangles use, so an unused stray vertex does not widen the
    // picture.
    for (uint32_t index : t)
        if (index < projected.size()) bounds->Add(projected[index]);
    // The box stands in when the group has vertices but no triangle could be drawn. A group
    // without vertices gives an empty path, which DrawVessel drops.
    if (!d.empty() || projected.empty()) return d;
    Bounds box;
    for (const PicturePoint& p : projected) box.Add(p);
    bounds->Add(PicturePoint{box.minX, box.minY});
    bounds->Add(PicturePoint{box.maxX, box.maxY});
    return "M" + PointText({box.minX, box.minY}) + "L" + PointText({box.maxX, box.minY}) + "L" +
           PointText({box.maxX, box.maxY}) + "L" + PointText({box.minX, box.maxY}) + "Z";
}

VesselDrawing DrawVessel(OBJHANDLE vessel, const ViewFrame& view, Bounds* bounds) {
    VesselDrawing drawing;
    drawing.name = VesselName(vessel);
    VECTOR3 position{0, 0, 0};
    MATRIX3 rotation = ViewFrame().rotation;
    // Without a pose the drawing keeps its name and the default origin, and it adds nothing to the
    // bounds.
    if (!sim::VesselPose(vessel, &position, &rotation)) return drawing;
    drawing.origin = ProjectPoint(view, position, rotation, _V(0, 0, 0));
    // Added even when a mesh follows, because the label stands at the origin and has to fall
    // inside the view box.
    bounds->Add(drawing.origin);
    std::vector<PicturePoint> projected;
    for (UINT m = 0; m < sim::MeshCount(vessel); ++m) {
        const sim::Mesh* mesh = sim::VesselMesh(vessel, m);
        if (!mesh) continue;
        // Set for a mesh without drawable groups too, so the marker circle is kept for vessels
        // with no mesh at all.
        drawing.hasMesh = true;
        for (UINT g = 0; g < mesh->groups.size(); ++g) {
            const sim::MeshGroup& group = mesh->groups[g];
            VECTOR3 offset = sim::GroupOffset(vessel, m, g);
            // The buffer is reused between groups, but must hold exactly this group's vertices in
            // their order, since the triangle indices point into it. The group's offset is added
            // in the vessel's own coordinates, before the rotation.
            projected.clear();
            for (const VECTOR3& v : group.vertices)
                projected.push_back(ProjectPoint(view, position, rotation, sim::Add(v, offset)));
            std::string d = GroupPath(group, projected, bounds);
            if (!d.empty()) drawing.paths.push_back(d);
        }
    }
    return drawing;
}

// The view box: the drawing with a margin, each side at least kMinimumExtent long.
Bounds Framed(Bounds bounds) {
    // With no points at all the picture is centred on (0, 0) and comes out 22 by 22 metres: the
    // minimum of 20 and a margin of 1 on each side.
    if (bounds.empty) bounds.Add({0, 0});
    double width = bounds.maxX - bounds.minX, height = bounds.maxY - bounds.minY;
    // One margin serves both directions, taken from the longer side. A drawing of 100 by 10 gets a
    // margin of 5, half sides of 55 and 15, and so a box of 110 by 30.
    double margin = std::max({width, height, kMinimumExtent}) * kMarginFraction;
    double halfX = std::max(width, kMinimumExtent) / 2 + margin;
    double halfY = std::max(height, kMinimumExtent) / 2 + margin;
    double centreX = (bounds.minX + bounds.maxX) / 2, centreY = (bounds.minY + bounds.maxY) / 2;
    Bounds framed;
    framed.Add({centreX - halfX, centreY - halfY});
    framed.Add({centreX + halfX, centreY + halfY});
    return framed;
}

// Expects a box from Framed, whose sides are at least 22 metres, so the division by width below is
// sound.
std::string SvgDocument(const std::vector<VesselDrawing>& drawings, const Bounds& box,
                        const std::string& frameName) {
    double width = box.maxX - box.minX, height = box.maxY - box.minY;
    double label = std::max(width, height) * kLabelFraction;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The pixel height follows the box's proportions: 110 by 30 metres become 1200 by 327.273
    // pixels.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + Coordinate(box.minX) + " " +
           Coordinate(box.minY) + " " + Coordinate(width) + " " + Coordinate(height) +
           "\" width=\"" + Coordinate(kPictureWidthPixels) + "\" height=\"" +
           Coordinate(kPictureWidthPixels * height / width) + "\">\n";
    svg += "<title>Top view in the frame of " + XmlText(frameName.c_str()) +
           ": x to the right, z up, metres</title>\n";
    // An SVG has no background of its own, so a white rectangle covers the view box; it comes
    // first because later elements are painted over it.
    svg += "<rect x=\"" + Coordinate(box.minX) + "\" y=\"" + Coordinate(box.minY) + "\" width=\"" +
           Coordinate(width) + "\" height=\"" + Coordinate(height) + "\" fill=\"white\"/>\n";
    for (size_t i = 0; i < drawings.size(); ++i) {
        const VesselDrawing& drawing = drawings[i];
        // Colours repeat after the last one: with five of them, the sixth vessel gets the first
        // colour again.
        std::string colour = kColours[i % (sizeof kColours / sizeof kColours[0])];
        std::string name = XmlText(drawing.name.c_str());
        svg += "<g class=\"vessel\" data-name=\"" + name + "\" fill=\"none\" stroke=\"" + colour +
               "\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\">\n";
        // vector-effect is not inherited from the group, so each path carries it; without it the
        // stroke would be one metre wide instead of one pixel.
        for (const std::string& d : drawing.paths)
            svg += "<path vector-effect=\"non-scaling-stroke\" d=\"" + d + "\"/>\n";
        if (!drawing.hasMesh)
            svg += "<circle cx=\"" + Coordinate(drawing.origin.x) + "\" cy=\"" +
                   Coordinate(drawing.origin.y) + "\" r=\"" + Coordinate(kMarkerRadius) + "\"/>\n";
        // The label needs its own fill and no stroke, because the group sets the opposite for the
        // outlines. Its font size is in metres, like the coordinates, and so keeps its proportion
        // to the drawing.
        svg += "<text x=\"" + Coordinate(drawing.origin.x) + "\" y=\"" +
               Coordinate(drawing.origin.y) + "\" font-size=\"" + Coordinate(label) +
               "\" font-family=\"sans-serif\" fill=\"" + colour + "\" stroke=\"none\">" + name +
               "</text>\n</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace

// Makes a text fit for XML content and for quoted attributes; null gives an empty text. The result
// is pure ASCII, so it agrees with the UTF-8 declaration whatever bytes came in.
std::string XmlText(const char* text) {
    std::string out;
    for (const char* c = text ? text : ""; *c; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        // The continue statements go on with the next character of the for loop, past the byte
        // checks below the switch.
        switch (byte) {
            case '&':
                out += "&amp;";
                continue;
            case '<':
                out += "&lt;";
                continue;
            case '>':
                out += "&gt;";
                continue;
            case '"':
                out += "&quot;";
                continue;
            case '\'':
                out += "&apos;";
                continue;
            default:
                break;
        }
        // A byte from 0x80 up is taken as the Latin-1 character of that code: 0xE9 becomes
        // "&#xE9;".
        if (byte >= 0x80) {
            char escape[kEscapeCapacity];
            FormatText(escape, sizeof escape, "&#x%02X;", static_cast<unsigned>(byte));
            out += escape;
        } else if (byte < 0x20 || byte == 0x7F) {
            // XML 1.0 forbids most control characters even as references, so they are replaced;
            // tabs and line ends are replaced as well.
            out += '?';
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

// Goes from the vessel's coordinates to global ones and from there into the view's frame. Dropping
// y gives the view from above, and z changes sign because y grows downwards in SVG: (3, 7, 5) in
// the view's frame lands at (3, -5).
PicturePoint ProjectPoint(const ViewFrame& view, const VECTOR3& position, const MATRIX3& rotation,
                          const VECTOR3& local) {
    VECTOR3 global = sim::Add(position, sim::Mul(rotation, local));
    VECTOR3 inView = sim::TMul(view.rotation, sim::Sub(global, view.origin));
    return PicturePoint{inView.x, -inView.z};
}

bool WritePicture(const std::string& path, std::string* error) {
    std::vector<OBJHANDLE> vessels = sim::Vessels();
    OBJHANDLE frameVessel = FrameVessel(vessels);
    ViewFrame view = ViewOf(frameVessel);
    Bounds bounds;
    std::vector<VesselDrawing> drawings;
    // The list keeps the order of the vessels, which decides their colours and which of them is
    // painted on top.
    for (OBJHANDLE vessel : vessels) drawings.push_back(DrawVessel(vessel, view, &bounds));
    std::string svg = SvgDocument(drawings, Framed(bounds),
                                  frameVessel ? VesselName(frameVessel) : std::string("the world"));
    std::string why;
    // error is written on failure alone, so a caller has to go by the return value.
    if (sim::WriteTextFile(path, svg, &why)) return true;
    *error = "cannot write the picture: " + why;
    return false;
}

}  // namespace app
