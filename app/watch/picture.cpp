/*
 * Turns a captured top view into one SVG text and writes it to a file, at given times of a run and
 * once at its end. PictureSvg first fixes the drawing's box, from which the text height follows,
 * then lays out the legend to its right, and only then draws, appending to one shared Svg. The
 * order of drawing is the layering, since later SVG elements cover earlier ones. It also decides
 * which label keeps its place, because Label moves a new one clear of those already put down. One
 * unit is a metre and y grows downwards, so a vessel's z is negated.
 */
#include "app/watch/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/cli/text_format.h"
#include "app/script/script.h"
#include "app/watch/embedded_files.h"
#include "host/text.h"
#include "sim/formats/text_lines.h"

namespace app {

namespace {

constexpr int kCoordinateDecimals = 2;      // centimetres
constexpr double kMarginFraction = 0.04;    // of the drawing's larger side, on every side
constexpr double kMinimumExtent = 20;       // metres; a lone small vessel is still visible
constexpr double kFontFraction = 1.0 / 70;  // text height, of the drawing's larger side
constexpr double kCharacterWidth = 0.56;    // of the text height, for sans-serif on average
constexpr double kLineSpacing = 1.35;       // of the text height
constexpr double kWalkerRadius = 0.5;       // of the text height
constexpr double kMarkerRadius = 3;         // metres, vessels without a mesh
constexpr double kMinimumAreaRadius = 1;    // metres
constexpr double kScaleBarFraction = 0.2;   // of the drawing's width, at most
constexpr size_t kEscapeCapacity = 16;      // "&#xNN;" and the terminator
constexpr size_t kNumberCapacity = 32;
// Lines by which a label moves, in order, until it overlaps no other.
constexpr double kLabelShifts[] = {0, -1.2, 1.2, -2.4, 2.4, -3.6, 3.6, -4.8, 4.8};

// The picture's style (picture.css, compiled in), one rule a line there, on one line here.
constexpr std::string_view kStyleFile = "picture.css";

// Trailing zeros go, then a point left bare: 12.50 becomes "12.5" and 3.00 becomes "3". Stopping
// at the point keeps the zeros of whole numbers, so 100.00 becomes "100". A small negative value
// that rounds to zero comes out as "0".
std::string Number(double value) {
    std::string text = FixedText(value, kCoordinateDecimals);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        bool point = text.back() == '.';
        text.pop_back();
        if (point) break;
    }
    return text == "-0" ? "0" : text;
}

std::string PointText(const PicturePoint& p) {
    return Number(p.x) + "," + Number(p.y);
}

// The smallest upright box around the points added so far. The first point sets both corners,
// because growing from the initial zeros would pull the point 0,0 into the box even when nothing
// lies there.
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
    // Two opposite corners of the square around the circle are enough, as Add widens both axes.
    void AddCircle(const PicturePoint& c, double r) {
        Add({c.x - r, c.y - r});
        Add({c.x + r, c.y + r});
    }
};

PicturePoint Shifted(const PicturePoint& p, const PicturePoint& by) {
    return PicturePoint{p.x + by.x, p.y + by.y};
}

// A group's outline where it lies now, in picture coordinates.
std::vector<PicturePoint> PlacedHull(const ViewVessel& vessel, size_t group) {
    std::vector<PicturePoint> placed;
    // The offset is in the vessel's own coordinates, like the hull, so it is added before placing.
    // Added afterwards, it would miss the turn that placing gives the hull.
    for (const PicturePoint& p : vessel.groups[group].hull)
        placed.push_back(PlaceOnPicture(vessel, Shifted(p, vessel.offsets[group])));
    return placed;
}

// The corners go round the rectangle in order, so that PathOf draws a box and not a crossed shape.
// DrawAirlocks also relies on corners 0 and 2 being opposite.
std::vector<PicturePoint> AirlockCorners(const ViewVessel& vessel) {
    const SceneAirlock& a = vessel.scene->airlock;
    return {PlaceOnPicture(vessel, {a.xMin, -a.zMin}), PlaceOnPicture(vessel, {a.xMax, -a.zMin}),
            PlaceOnPicture(vessel, {a.xMax, -a.zMax}), PlaceOnPicture(vessel, {a.xMin, -a.zMax})};
}

// Z draws the closing side, so the first point is not repeated at the end: three points give
// "M0,0L4,0L4,3Z".
std::string PathOf(const std::vector<PicturePoint>& points) {
    std::string d;
    for (size_t i = 0; i < points.size(); ++i) d += (i == 0 ? "M" : "L") + PointText(points[i]);
    return d + "Z";
}

// State 1 is open, 2 and above are moving, and the rest, negative values included, count as
// closed. The results are string literals, so LegendLine can keep the bare pointer.
const char* DoorLook(int state) {
    if (state == 1) return "open";
    if (state >= 2) return "moving";
    return "closed";
}

// The group with the largest outline: drawn filled, as the vessel's ground plan.
size_t OutlineGroup(const ViewVessel& vessel) {
    // Zero is also the result for a vessel without groups, so a caller that indexes with it must
    // check for groups first, as DrawVessels does.
    size_t best = 0;
    // Below zero, so that a group whose outline has no area can still be chosen when there is
    // nothing larger.
    double bestArea = -1;
    for (size_t g = 0; g < vessel.groups.size(); ++g) {
        const std::vector<PicturePoint>& h = vessel.groups[g].hull;
        double area = 0;
        for (size_t i = 0; i < h.size(); ++i) {
            const PicturePoint &a = h[i], &b = h[(i + 1) % h.size()];
            // The shoelace sum is twice the signed area, with the sign given by the direction of
            // the points, hence the fabs below: a 4 by 3 rectangle gives 24 or -24. The factor of
            // two does not matter when looking for the largest.
            area += a.x * b.y - b.x * a.y;
        }
        if (std::fabs(area) > bestArea && vessel.groups[g].doorKey.empty()) {
            bestArea = std::fabs(area);
            best = g;
        }
    }
    return best;
}

// The pointer goes into the scene's own door list and holds only while that list stays unchanged.
// Null for a key that no door has, which makes DrawVessel draw the group as a fixed part.
const SceneDoor* FindDoor(const ViewVessel& vessel, const std::string& key) {
    for (const SceneDoor& door : vessel.scene->doors)
        if (door.key == key) return &door;
    return nullptr;
}

std::string DoorTitle(const SceneDoor& door) {
    std::string title = door.key;
    if (!door.name.empty()) title += " " + door.name;
    return title + ": " + DoorStateName(door.state);
}

std::string Position(double position) {
    char text[kNumberCapacity];
    FormatText(text, sizeof text, "%.2f", position);
    return text;
}

// --- the parts of the picture ---

struct Svg {
    std::string text;
    double font = 1;
    PictureBox area;                 // labels stay inside it
    std::vector<PictureBox> labels;  // where labels have gone so far

    // A label near `at` that overlaps no earlier label: moved up or down a line or more when
    // needed, and along x to stay inside the drawing.
    void Label(PicturePoint at, const std::string& content, const char* anchor,
               const std::string& extra) {
        // An estimate, as no font is measured here: 10 characters at a text height of 2 take 10 *
        // 2 * 0.56 = 11.2 metres.
        const double width = content.size() * font * kCharacterWidth;
        const bool middle = std::string(anchor) == "middle";
        double left = middle ? at.x - width / 2 : at.x;
        // The right edge is limited first and the left edge last, so a label wider than the
        // drawing begins at its left side and runs over on the right.
        left = std::max(area.minX, std::min(left, area.minX + area.width - width));
        // The anchor is worked out again from the limited left edge, since a middle anchor needs
        // the centre of the text.
        at.x = middle ? left + width / 2 : left;
        // `at.y` is the baseline: the box begins one text height above it and reaches 0.2 of one
        // below, for descenders. The call of Text below goes back from the box's top to the
        // baseline in the same way.
        PictureBox box{left, at.y - font, width, font * 1.2};
        for (double shift : kLabelShifts) {
            box.minY = at.y - font + shift * font;
            // The first free shift wins. When none is free, the loop runs out and the label stays
            // at the last one, 4.8 text heights down, overlapping.
            if (std::none_of(labels.begin(), labels.end(),
                             [&](const PictureBox& other) { return Overlap(box, other); }))
                break;
        }
        labels.push_back(box);
        Text({at.x, box.minY + font}, content, anchor, extra);
    }

    // Strict comparisons, so that boxes which merely share an edge do not count as overlapping and
    // labels can be stacked closely.
    static bool Overlap(const PictureBox& a, const PictureBox& b) {
        return a.minX < b.minX + b.width && b.minX < a.minX + a.width &&
               a.minY < b.minY + b.height && b.minY < a.minY + a.height;
    }

    // Places the text as told, without regard to other labels. `content` is escaped here and must
    // come unescaped, or an ampersand would show as "&amp;". `extra` goes in as it is: attributes
    // with a leading space, their values already escaped.
    void Text(const PicturePoint& at, const std::string& content, const char* anchor,
              const std::string& extra = "") {
        text += "<text x=\"" + Number(at.x) + "\" y=\"" + Number(at.y) + "\" font-size=\"" +
                Number(font) + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
                XmlText(content.c_str()) + "</text>\n";
    }
};

// Every part of a vessel but its ground plan (drawn before all vessels), or its dot.
void DrawVessel(const ViewVessel& vessel, Svg* svg) {
    std::string name = XmlText(vessel.name.c_str());
    svg->text += "<g class=\"vessel-parts\" data-name=\"" + name + "\">\n";
    if (vessel.walker) {
        svg->text += "<circle class=\"walker\" data-name=\"" + name + "\" cx=\"" +
                     Number(vessel.origin.x) + "\" cy=\"" + Number(vessel.origin.y) + "\" r=\"" +
                     Number(svg->font * kWalkerRadius) + "\"/>\n";
        // The 0.8 to the right clears the dot, whose radius is 0.5 of the text height, and the
        // 0.35 down sets the baseline so that the letters stand about level with the dot's centre.
        svg->Label({vessel.origin.x + svg->font * 0.8, vessel.origin.y + svg->font * 0.35},
                   vessel.label, "start", " class=\"walker-label\" font-weight=\"bold\"");
        svg->text += "</g>\n";
        return;
    }
    size_t outline = OutlineGroup(vessel);
    for (bool doors : {false, true})  // the doors over the fixed parts
        for (size_t g = 0; g < vessel.groups.size(); ++g) {
            const std::string& key = vessel.groups[g].doorKey;
            const SceneDoor* door = key.empty() ? nullptr : FindDoor(vessel, key);
            // The last test leaves a group to its own pass: groups without a known door in the
            // first, doors in the second. Fewer than three points enclose nothing, and the outline
            // group has already been drawn by DrawVessels.
            if (vessel.groups[g].hull.size() < 3 || g == outline || (door != nullptr) != doors)
                continue;
            std::string cls = door ? std::string("door ") + DoorLook(door->state) : "part";
            svg->text += "<path class=\"" + cls + "\"" +
                         (door ? " data-door=\"" + XmlText(key.c_str()) + "\"" : std::string()) +
                         " d=\"" + PathOf(PlacedHull(vessel, g)) + "\"/>\n";
        }
    if (vessel.groups.empty())
        svg->text += "<circle class=\"vessel\" cx=\"" + Number(vessel.origin.x) + "\" cy=\"" +
                     Number(vessel.origin.y) + "\" r=\"" + Number(kMarkerRadius) + "\"/>\n";
    svg->text += "</g>\n";
}

// The ground plan first, then the other parts and doors on top of it.
void DrawVessels(const TopView& view, Svg* svg) {
    // Two loops, so that the ground plans lie below the parts of all vessels. In a single loop,
    // the plan of a docked neighbour could cover doors drawn before it. Walkers are left to
    // DrawWalkersAndNames.
    for (const ViewVessel& vessel : view.vessels) {
        if (vessel.walker || vessel.groups.empty()) continue;
        size_t g = OutlineGroup(vessel);
        svg->text += "<path class=\"outline\" data-name=\"" + XmlText(vessel.name.c_str()) +
                     "\" d=\"" + PathOf(PlacedHull(vessel, g)) + "\"/>\n";
    }
    for (const ViewVessel& vessel : view.vessels)
        if (!vessel.walker) DrawVessel(vessel, svg);
}

void DrawAirlocks(const TopView& view, Svg* svg) {
    for (const ViewVessel& vessel : view.vessels) {
        if (!vessel.scene->hasAirlock || vessel.walker) continue;
        std::vector<PicturePoint> corners = AirlockCorners(vessel);
        svg->text += "<path class=\"airlock\" data-name=\"" + XmlText(vessel.name.c_str()) +
                     "\" d=\"" + PathOf(corners) + "\"/>\n";
        // The smallest y is the highest place on the picture, and on a turned vessel it can belong
        // to any of the four corners.
        double top = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        double centre = (corners[0].x + corners[2].x) / 2;
        if (vessel.name != view.frameName) continue;  // small vessels: the box says enough
        svg->Label({centre, top - svg->font * 0.3}, "airlock", "middle",
                   " class=\"airlock-label\" fill=\"#1565c0\"");
    }
}

void DrawAreas(const TopView& view, Svg* svg) {
    for (const ViewArea& area : view.areas) {
        // DrawingBox applies the same lower limit, so an area of radius 0 is drawn as a circle of
        // 1 metre and still fits the drawing. The two must be changed together.
        double r = std::max(area.radius, kMinimumAreaRadius);
        svg->text += "<circle class=\"area\" data-id=\"" + std::to_string(area.id) + "\" cx=\"" +
                     Number(area.centre.x) + "\" cy=\"" + Number(area.centre.y) + "\" r=\"" +
                     Number(r) + "\"/>\n";
        svg->Label({area.centre.x, area.centre.y + svg->font * 0.35}, std::to_string(area.id),
                   "middle", " class=\"area-label\" fill=\"#6a1b9a\"");
    }
}

// The mean of the points, not the centre of the area they enclose. No points give 0,0 instead of a
// division by zero.
PicturePoint Centroid(const std::vector<PicturePoint>& points) {
    PicturePoint c{0, 0};
    for (const PicturePoint& p : points) c = Shifted(c, p);
    double n = points.empty() ? 1 : static_cast<double>(points.size());
    return PicturePoint{c.x / n, c.y / n};
}

void DrawDoorLabels(const TopView& view, Svg* svg) {
    for (const ViewVessel& vessel : view.vessels)
        for (const SceneDoor& door : vessel.scene->doors) {
            // Gathers the outlines of the groups that share the door's key, so a door of two
            // leaves gets one label between them. A door without outline points gets no label here
            // but keeps its line in the legend.
            std::vector<PicturePoint> points;
            for (size_t g = 0; g < vessel.groups.size(); ++g)
                if (vessel.groups[g].doorKey == door.key)
                    for (const PicturePoint& p : PlacedHull(vessel, g)) points.push_back(p);
            if (points.empty()) continue;
            PicturePoint at = Centroid(points);
            svg->Label({at.x, at.y - svg->font * 0.6}, DoorTitle(door), "middle",
                       " class=\"door-label\" data-door=\"" + XmlText(door.key.c_str()) +
                           "\" stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\"" +
                           " vector-effect=\"non-scaling-stroke\"");
        }
}

// Runs after the parts, airlocks and areas, so that walkers' dots lie on top of them. As Label
// favours what came first, the names and walker labels are the ones that give way to airlock, area
// and door labels.
void DrawWalkersAndNames(const TopView& view, Svg* svg) {
    for (const ViewVessel& vessel : view.vessels) {
        if (vessel.walker) {
            DrawVessel(vessel, svg);
            continue;
        }
        svg->Label({vessel.origin.x, vessel.origin.y + svg->font * 0.35}, vessel.name, "middle",
                   " class=\"vessel-label\" font-weight=\"bold\" fill=\"#1f4e79\"");
    }
}

// 1, 2 or 5 times a power of ten, at most `longest` metres.
double ScaleLength(double longest) {
    // Goes up through 1, 2, 5, 10, 20 and so on and keeps the last length that fits: 43 gives 20,
    // as 50 is too long. Below 1 nothing fits and the result stays 1.
    double length = 1;
    for (double power = 1; power <= longest; power *= 10)
        for (double step : {1.0, 2.0, 5.0})
            if (step * power <= longest) length = step * power;
    return length;
}

// Stands one text height in from the drawing's lower left corner. A drawing 21.6 metres wide
// allows 21.6 * 0.2 = 4.32 metres, so the bar shows 2. The caption uses Text and not Label,
// because it must stay with the bar.
void DrawScaleBar(const PictureBox& box, Svg* svg) {
    double length = ScaleLength(box.width * kScaleBarFraction);
    double x = box.minX + svg->font, y = box.minY + box.height - svg->font;
    svg->text += "<g class=\"scale-bar\"><path class=\"scale\" d=\"M" + Number(x) + "," +
                 Number(y - svg->font * 0.4) + "V" + Number(y) + "H" + Number(x + length) + "V" +
                 Number(y - svg->font * 0.4) + "\" fill=\"none\"/>\n";
    svg->Text({x + length / 2, y - svg->font * 0.6}, Number(length) + " m", "middle");
    svg->text += "</g>\n";
}

// --- the legend ---

struct LegendLine {
    std::string text;
    const char* swatch = nullptr;  // a door look's class, drawn before the text
    bool heading = false;
};

// The order of the lines here is their order in the legend. The texts stay unescaped, since
// Svg::Text escapes them and LegendBox counts their characters.
std::vector<LegendLine> LegendLines(const TopView& view) {
    std::vector<LegendLine> lines;
    lines.push_back({"time " + FixedText(view.time, 3) + " s", nullptr, true});
    if (!view.frameName.empty()) lines.push_back({"seen from above " + view.frameName});
    for (const ViewVessel& vessel : view.vessels) {
        if (vessel.scene->doors.empty()) continue;
        lines.push_back({vessel.name + " doors (position 0 closed .. 1 open)", nullptr, true});
        for (const SceneDoor& door : vessel.scene->doors)
            lines.push_back(
                {DoorTitle(door) + " " + Position(door.position), DoorLook(door.state)});
    }
    for (const ViewVessel& vessel : view.vessels) {
        if (vessel.walker || !vessel.scene->carriesCrew) continue;
        std::string seats =
            vessel.scene->hasAirlock
                ? ", " + std::to_string(vessel.scene->airlock.freeSeats) + " seats free"
                : std::string();
        lines.push_back(
            {vessel.name + ": " + std::to_string(vessel.scene->crew.size()) + " aboard" + seats,
             nullptr, true});
        for (const SceneMember& member : vessel.scene->crew)
            lines.push_back({"  " + member.Label()});
    }
    // Collected before any line is added, because the heading above the names gives their number.
    std::vector<std::string> outside;
    for (const ViewVessel& vessel : view.vessels)
        if (vessel.walker) outside.push_back(vessel.label);
    if (!outside.empty()) {
        lines.push_back({"outside: " + std::to_string(outside.size()), nullptr, true});
        for (const std::string& name : outside) lines.push_back({"  " + name});
    }
    return lines;
}

PictureBox LegendBox(const std::vector<LegendLine>& lines, const PictureBox& drawing, double font) {
    size_t longest = 0;
    // The three extra characters leave room for a swatch, which moves its text by 1.4 text
    // heights, or 1.4 / 0.56 = 2.5 average characters.
    for (const LegendLine& line : lines) longest = std::max(longest, line.text.size() + 3);
    PictureBox box;
    box.minX = drawing.minX + drawing.width + font;
    box.minY = drawing.minY;
    box.width = longest * font * kCharacterWidth + 2 * font;
    // Has to match the steps in DrawLegend: two lines give 2 * 1.35 + 1.5 = 4.2 text heights, with
    // the baselines at 1.5 and 2.85.
    box.height = lines.size() * font * kLineSpacing + 1.5 * font;
    return box;
}

void DrawLegend(const std::vector<LegendLine>& lines, const PictureBox& box, Svg* svg) {
    double font = svg->font;
    svg->text += "<g class=\"legend-box\">\n<rect class=\"legend\" x=\"" + Number(box.minX) +
                 "\" y=\"" + Number(box.minY) + "\" width=\"" + Number(box.width) + "\" height=\"" +
                 Number(box.height) + "\"/>\n";
    double y = box.minY + font * 1.5;
    for (const LegendLine& line : lines) {
        double x = box.minX + font;
        if (line.swatch) {
            svg->text += "<rect class=\"door " + std::string(line.swatch) + "\" x=\"" + Number(x) +
                         "\" y=\"" + Number(y - font * 0.8) + "\" width=\"" + Number(font * 0.9) +
                         "\" height=\"" + Number(font * 0.9) + "\"/>\n";
            x += font * 1.4;
        }
        svg->Text({x, y}, line.text, "start",
                  line.heading ? " class=\"legend-line\" font-weight=\"bold\""
                               : " class=\"legend-line\"");
        y += font * kLineSpacing;
    }
    svg->text += "</g>\n";
}

}  // namespace

PictureBox DrawingBox(const TopView& view) {
    Bounds bounds;
    for (const ViewVessel& vessel : view.vessels) {
        // The origin counts even when the vessel has outlines, because its name or its dot is
        // drawn there.
        bounds.Add(vessel.origin);
        for (size_t g = 0; g < vessel.groups.size(); ++g)
            for (const PicturePoint& p : PlacedHull(vessel, g)) bounds.Add(p);
        if (vessel.scene->hasAirlock)
            for (const PicturePoint& p : AirlockCorners(vessel)) bounds.Add(p);
        if (vessel.groups.empty()) bounds.AddCircle(vessel.origin, kMarkerRadius);
    }
    for (const ViewArea& area : view.areas)
        bounds.AddCircle(area.centre, std::max(area.radius, kMinimumAreaRadius));
    // A view with nothing in it still gets a box, around 0,0 and widened below to the least size.
    if (bounds.empty) bounds.Add({0, 0});
    double width = std::max(bounds.maxX - bounds.minX, kMinimumExtent);
    double height = std::max(bounds.maxY - bounds.minY, kMinimumExtent);
    double margin = std::max(width, height) * kMarginFraction;
    PictureBox box;
    // Widening to the least size is spread evenly over both sides. With x from 0 to 6 and a height
    // of at most 20, x first becomes -7 to 13, and the margin of 20 * 0.04 = 0.8 then makes it
    // -7.8 to 13.8.
    box.minX = (bounds.minX + bounds.maxX - width) / 2 - margin;
    box.minY = (bounds.minY + bounds.maxY - height) / 2 - margin;
    box.width = width + 2 * margin;
    box.height = height + 2 * margin;
    return box;
}

std::string PictureSvg(const TopView& view) {
    PictureBox drawing = DrawingBox(view);
    Svg svg;
    // In metres, like the rest of the drawing: 140 metres on the larger side give a text height of
    // 2. It has to be set before the legend is laid out and labels are placed, as both measure
    // with it.
    svg.font = std::max(drawing.width, drawing.height) * kFontFraction;
    svg.area = drawing;
    std::vector<LegendLine> lines = LegendLines(view);
    PictureBox legend = LegendBox(lines, drawing, svg.font);
    // The page covers the drawing and the legend beside it, while svg.area keeps labels within the
    // drawing alone.
    double width = legend.minX + legend.width - drawing.minX;
    double height = std::max(drawing.height, legend.height);
    svg.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg.text += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + Number(drawing.minX) +
                " " + Number(drawing.minY) + " " + Number(width) + " " + Number(height) +
                "\" preserveAspectRatio=\"xMidYMid meet\">\n";
    svg.text +=
        "<title>Top view" +
        (view.frameName.empty() ? std::string()
                                : " of the surroundings of " + XmlText(view.frameName.c_str())) +
        " at " + FixedText(view.time, 3) + " s: x to the right, z up, metres</title>\n";
    svg.text += "<style>";
    for (char c : EmbeddedFileText(kStyleFile))
        if (c != '\n' && c != '\r') svg.text += c;  // as checked out on any system
    svg.text += "</style>\n";
    svg.text += "<rect x=\"" + Number(drawing.minX) + "\" y=\"" + Number(drawing.minY) +
                "\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
                "\" fill=\"white\"/>\n";
    DrawVessels(view, &svg);
    DrawAirlocks(view, &svg);
    DrawAreas(view, &svg);
    DrawDoorLabels(view, &svg);
    DrawWalkersAndNames(view, &svg);
    DrawScaleBar(drawing, &svg);
    DrawLegend(lines, legend, &svg);
    svg.text += "</svg>\n";
    return svg.text;
}

std::string XmlText(const char* text) {
    std::string out;
    for (const char* c = text ? text : ""; *c; ++c) {
        // Plain char may be signed. Bytes from 0x80 up would then be negative and end up among the
        // control characters.
        unsigned char byte = static_cast<unsigned char>(*c);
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
        if (byte >= 0x80) {
            char escape[kEscapeCapacity];
            // The picture declares itself UTF-8, where a lone Latin-1 byte would be malformed, so
            // it goes out as a character reference in plain ASCII: 0xE9 becomes "&#xE9;".
            FormatText(escape, sizeof escape, "&#x%02X;", static_cast<unsigned>(byte));
            out += escape;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += '?';
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string PicturePathAt(const std::string& path, double seconds) {
    // By the text, so that the path keeps the form it was given in on every platform.
    size_t name = path.find_last_of("/\\");
    name = name == std::string::npos ? 0 : name + 1;
    size_t dot = path.rfind('.');
    // A dot in a folder's name or at the start of the file's name begins no extension, so the time
    // goes to the end: "runs.d/end" becomes "runs.d/end-5s", and ".svg" becomes ".svg-5s".
    if (dot == std::string::npos || dot <= name) dot = path.size();
    char time[kNumberCapacity];
    FormatText(time, sizeof time, "-%gs", seconds);
    return path.substr(0, dot) + time + path.substr(dot);
}

bool WritePicture(Scene* scene, const std::string& path, std::string* error) {
    std::string why;
    if (sim::WriteTextFile(path, PictureSvg(CaptureTopView(scene)), &why)) return true;
    *error = "cannot write the picture: " + why;
    return false;
}

namespace {

// Several times can come due in one step, and each then gets its own file of the same scene. The
// loop stops at the first time still ahead, so the times must be in rising order. `next` moves on
// only after a successful write.
bool DrawDuePictures(void* self, Scene* scene, double elapsed, bool, std::string* error) {
    PictureTimes* pictures = static_cast<PictureTimes*>(self);
    for (; pictures->next < pictures->times.size(); ++pictures->next) {
        double at = pictures->times[pictures->next];
        // The tolerance counts a time as reached when the elapsed time falls short of it by no
        // more than rounding.
        if (at > elapsed + kScriptTimeTolerance) break;
        if (!WritePicture(scene, PicturePathAt(pictures->path, at), error)) return false;
    }
    return true;
}

// The last picture goes to the path as given, with no time added to its name.
bool DrawLastPicture(void* self, Scene* scene, std::string* error) {
    return WritePicture(scene, static_cast<PictureTimes*>(self)->path, error);
}

}  // namespace

// The watcher keeps the bare pointer and the callbacks change `next` through it, so `pictures`
// must outlive the run.
Watcher PictureWatcher(PictureTimes* pictures) {
    return Watcher{pictures, DrawDuePictures, nullptr, DrawLastPicture};
}

}  // namespace app
