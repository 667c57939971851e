/*
 * Turns positions in metres into rows of characters. WindowAround chooses the scale and centre
 * that fit a box into a number of cells, and Grid uses that window to convert x and z to columns
 * and rows. DrawTopView paints in layers on a blank Grid, each layer overwriting the ones before,
 * so the order of its loops decides what stays visible.
 */
#include "app/play/map_grid.h"

#include <algorithm>
#include <cmath>

namespace app::play {

namespace {

constexpr double kRowHeightInColumns = 2;  // a terminal cell is about twice as high as wide

// Cells of the grid and the metres they stand for.
struct Grid {
    // Held by reference: the window has to outlive the Grid.
    const ViewWindow& window;
    int width, height;
    std::vector<std::string> lines;

    Grid(const ViewWindow& w, int cols, int rows)
        : window(w), width(cols), height(rows), lines(rows, std::string(cols, ' ')) {}

    double RowMetres() const { return window.metresPerColumn * kRowHeightInColumns; }
    // The cell a point falls in; may be outside the grid.
    int Column(double x) const {
        // floor, not a plain cast, keeps points left of the map outside it: at width 80, centre 0
        // and 1 m per column, x = -40.5 gives column -1, where a cast would give 0.
        return static_cast<int>(
            std::floor((x - window.centreX) / window.metresPerColumn + width / 2.0));
    }
    int Row(double z) const {
        // z grows upwards but rows count downwards, hence the minus. With height 20, centre 0 and
        // 2 m per row, z = 5 gives 7.5, so row 7.
        return static_cast<int>(std::floor(height / 2.0 - (z - window.centreZ) / RowMetres()));
    }
    void Put(int column, int row, char glyph) {
        // Clipping happens here, so callers may pass cells outside the grid.
        if (column < 0 || row < 0 || column >= width || row >= height) return;
        lines[row][column] = glyph;
    }
    void PutAt(double x, double z, char glyph) { Put(Column(x), Row(z), glyph); }
    // Every cell the box touches (at least the one its centre is in).
    void Fill(const ViewBox& box, char glyph) {
        // Clamped first, so a huge box costs no more than the grid; a box wholly outside leaves an
        // empty range.
        int c0 = std::max(Column(box.minX), 0), c1 = std::min(Column(box.maxX), width - 1);
        int r0 = std::max(Row(box.maxZ), 0), r1 = std::min(Row(box.minZ), height - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) Put(c, r, glyph);
    }
    void Frame(const ViewBox& box) {
        // Not clamped as in Fill: a side outside the view has to vanish, not move to the map's
        // edge.
        int c0 = Column(box.minX), c1 = Column(box.maxX), r0 = Row(box.maxZ), r1 = Row(box.minZ);
        for (int c = c0 + 1; c < c1; ++c) {
            Put(c, r0, '-');
            Put(c, r1, '-');
        }
        for (int r = r0 + 1; r < r1; ++r) {
            Put(c0, r, '|');
            Put(c1, r, '|');
        }
        for (int c : {c0, c1})
            for (int r : {r0, r1}) Put(c, r, '+');
    }
};

char DoorDigit(int number) {
    // A label has one cell, so numbers of two digits become '#'.
    return number >= 0 && number <= 9 ? static_cast<char>('0' + number) : '#';
}

}  // namespace

ViewWindow WindowAround(const ViewBox& box, int width, int height) {
    ViewWindow window;
    window.centreX = (box.minX + box.maxX) / 2;
    window.centreZ = (box.minZ + box.maxZ) / 2;
    // Two cells are kept back as a margin. The lower bounds avoid a zero scale for a point-sized
    // box and a division by zero for a tiny map.
    double across = std::max(box.maxX - box.minX, 1.0) / std::max(width - 2, 1);
    double down =
        std::max(box.maxZ - box.minZ, 1.0) / (std::max(height - 2, 1) * kRowHeightInColumns);
    // The coarser scale fits both ways: 100 m by 60 m in 52 x 22 cells needs 100/50 = 2 across and
    // 60/40 = 1.5 down, so 2.
    window.metresPerColumn = std::max(across, down);
    return window;
}

char LeafGlyph(int state) {
    if (state == 2 || state >= 3) return '~';
    return state == 1 ? '.' : '=';
}

std::vector<std::string> DrawTopView(const ViewScene& scene, const ViewWindow& window, int width,
                                     int height) {
    // A negative size would turn into a huge count in the string and vector constructors.
    Grid grid(window, std::max(width, 0), std::max(height, 0));
    if (scene.hasOutline) grid.Frame(scene.outline);
    for (const ViewDoor& door : scene.doors)
        for (const ViewBox& leaf : door.leaves) grid.Fill(leaf, LeafGlyph(door.state));
    // A second pass, so that no leaf of a later door covers a label.
    for (const ViewDoor& door : scene.doors)
        grid.PutAt((door.closed.minX + door.closed.maxX) / 2,
                   (door.closed.minZ + door.closed.maxZ) / 2, DoorDigit(door.number));
    for (const ViewMark& area : scene.areas) grid.PutAt(area.x, area.z, area.glyph);
    for (const ViewBox& airlock : scene.airlocks) grid.Fill(airlock, 'A');
    for (const ViewMark& mark : scene.crew) grid.PutAt(mark.x, mark.z, mark.glyph);
    return grid.lines;
}

}  // namespace app::play
