// The generated hangar mesh in the built add-on tree: every group the door animations slide is
// there, and the leaves sit where the doors and their action areas are and slide clear of one
// another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/formats/mesh_file.h"
#include "tests/support/test_tree.h"

namespace {

// The hangar's door table: per leaf, where its motion starts in the stroke, its slide and the
// mesh groups it moves.
struct Leaf {
    int door;
    // Door position, from 0 closed to 1 open, at which this leaf begins to move; it must stay
    // below 1, since Slide divides by 1 - from.
    double from;
    // The whole slide in metres, reached at position 1 wherever the motion began.
    VECTOR3 shift;
    std::vector<int> groups;
};

// Builds 38 leaves: ten each for doors 0 and 1, two for door 2, one each for doors 3 and 4, and 3,
// 4, 4 and 3 for doors 5 to 8. The numbers must follow the hangar's own door table, or the tests
// below check motions that the hangar does not make.
std::vector<Leaf> DoorLeaves() {
    std::vector<Leaf> leaves;
    // The longer a leaf's slide, the earlier it starts, so that they move at nearly one speed:
    // 108.8 m over the whole stroke, and 21.1 m over its last fifth, which is 105.5 m per stroke.
    // The outer leaves thus wait until the inner ones reach them. The first five go towards +x,
    // the last five towards -x.
    const double largeFrom[10] = {0.8, 0.6, 0.4, 0.2, 0.0, 0.0, 0.2, 0.4, 0.6, 0.8};
    const double largeShift[10] = {21.1,   42.9,  65.2,  87.0,  108.8,
                                   -108.8, -87.0, -65.2, -42.9, -21.1};
    // Row i belongs to entry i of largeFrom and largeShift, so the arrays must be reordered
    // together.
    const int frontGroups[10][2] = {{20, 37}, {21, 38}, {22, 39}, {23, 40}, {24, 41},
                                    {19, 42}, {18, 43}, {17, 44}, {16, 45}, {15, 46}};
    const int innerGroups[10][2] = {{10, 27}, {11, 28}, {12, 29}, {13, 30}, {14, 31},
                                    {9, 32},  {8, 33},  {7, 34},  {6, 35},  {5, 36}};
    for (int i = 0; i < 10; ++i) {
        leaves.push_back(
            {0, largeFrom[i], _V(largeShift[i], 0, 0), {frontGroups[i][0], frontGroups[i][1]}});
        leaves.push_back(
            {1, largeFrom[i], _V(largeShift[i], 0, 0), {innerGroups[i][0], innerGroups[i][1]}});
    }
    leaves.push_back({2, 0.0, _V(14.0, 0, 0), {26, 4}});
    leaves.push_back({2, 0.0, _V(-14.0, 0, 0), {25, 3}});
    leaves.push_back({3, 0.0, _V(-2.78, 0, 0), {55}});
    leaves.push_back({4, 0.0, _V(-2.78, 0, 0), {54, 56}});
    const Leaf bays[] = {
        {5, 0.6, _V(0, 0, 29.2), {77, 61}},  {5, 0.3, _V(0, 0, 57.6), {78, 62}},
        {5, 0.0, _V(0, 0, 85.6), {79, 63}},  {6, 0.75, _V(0, 0, 32.4), {74, 83}},
        {6, 0.5, _V(0, 0, 63.5), {73, 82}},  {6, 0.25, _V(0, 0, 95.5), {72, 81}},
        {6, 0.0, _V(0, 0, 124.5), {71, 80}}, {7, 0.75, _V(0, 0, 32.4), {70, 87}},
        {7, 0.5, _V(0, 0, 63.5), {69, 86}},  {7, 0.25, _V(0, 0, 95.5), {68, 85}},
        {7, 0.0, _V(0, 0, 124.5), {67, 84}}, {8, 0.6, _V(0, 0, 29.2), {64, 90}},
        {8, 0.3, _V(0, 0, 57.6), {89, 65}},  {8, 0.0, _V(0, 0, 85.6), {66, 88}},
    };
    leaves.insert(leaves.end(), std::begin(bays), std::end(bays));
    return leaves;
}

// The hangar's action areas on the ground: point, radius and the door each one works.
struct Area {
    double x, z, radius;
    int door;
};
// Door 1 has no area here, so DoorsStandAtTheirActionAreas does not check its place.
const Area kAreas[] = {
    {-97.74154, -178.406, 2, 3},  {-97.48835, -182.9494, 2, 4}, {151.5493, 112.2137, 8, 5},
    {151.9841, 24.42339, 8, 5},   {151.3511, -28.44929, 8, 6},  {151.3511, -28.44929, 8, 6},
    {-151.4557, -29.06965, 8, 7}, {-151.4984, -151.2548, 8, 7}, {-151.991, 112.2137, 8, 8},
    {-152.0337, 25.05727, 8, 8},  {-14.9829, -181.1753, 8, 2},  {13.85118, -181.9311, 8, 2},
    {110.9091, 144.4968, 8, 0},   {-110.936, 144.7169, 8, 0},
};

struct Box {
    // Starts inside out, so the first point added becomes both corners; a box without points keeps
    // lo above hi.
    VECTOR3 lo{1e30, 1e30, 1e30};
    VECTOR3 hi{-1e30, -1e30, -1e30};

    void Add(const VECTOR3& p) {
        lo = _V(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = _V(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    // `b` must hold at least one point: the corners of an empty box would stretch this one to 1e30
    // in both directions.
    void Add(const Box& b) {
        Add(b.lo);
        Add(b.hi);
    }
    Box Moved(const VECTOR3& d) const {
        Box b;
        b.lo = _V(lo.x + d.x, lo.y + d.y, lo.z + d.z);
        b.hi = _V(hi.x + d.x, hi.y + d.y, hi.z + d.z);
        return b;
    }
};

// Overlap with a volume, not just touching faces.
bool Overlap(const Box& a, const Box& b) {
    // Boxes count as overlapping only when they share more than this on all three axes. A leaf
    // ending at x = 14 and another beginning there merely touch, as 14 < 14 - 1e-6 is false.
    const double kTouch = 1e-6;  // m
    return a.lo.x < b.hi.x - kTouch && b.lo.x < a.hi.x - kTouch && a.lo.y < b.hi.y - kTouch &&
           b.lo.y < a.hi.y - kTouch && a.lo.z < b.hi.z - kTouch && b.lo.z < a.hi.z - kTouch;
}

// Horizontal distance from a point to a box seen from above.
double GroundDistance(double x, double z, const Box& b) {
    // Zero while the point lies within the box's extent on that axis, else the gap to the nearer
    // face: for x = 110.9091 and a box from -110 to 110 it is 0.9091.
    double dx = std::max({b.lo.x - x, 0.0, x - b.hi.x});
    double dz = std::max({b.lo.z - z, 0.0, z - b.hi.z});
    return std::sqrt(dx * dx + dz * dz);
}

// How far a leaf has slid at door position t, with the host's linear interpolation.
VECTOR3 Slide(const Leaf& leaf, double t) {
    // A leaf with from = 0.6 and a slide of 29.2 m stands still up to t = 0.6, has f = 0.5 at t =
    // 0.8 and so 14.6 m behind it, and arrives at t = 1.
    double f = std::clamp((t - leaf.from) / (1.0 - leaf.from), 0.0, 1.0);
    return _V(leaf.shift.x * f, leaf.shift.y * f, leaf.shift.z * f);
}

// Reads the built mesh anew for each test and measures the leaves in their closed place; open
// positions are computed by moving those boxes, not the vertices.
class HangarMeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string path = std::string(BuiltAddonDir()) + "/Meshes/KELDRONBASE6.msh";
        std::string error;
        ASSERT_TRUE(sim::ReadMeshFile(path, &mesh, &error)) << error;
        leaves = DoorLeaves();
        for (const Leaf& leaf : leaves) {
            Box box;
            for (int g : leaf.groups) {
                // Checked before the group is used; the tests index mesh.groups without a check of
                // their own and rely on this one, since a fatal failure in SetUp keeps the test
                // body from running.
                ASSERT_LT(static_cast<size_t>(g), mesh.groups.size());
                for (const VECTOR3& v : mesh.groups[g].vertices) box.Add(v);
            }
            // One box per leaf in the same order, so closed[i] belongs to leaves[i] throughout the
            // tests.
            closed.push_back(box);
        }
    }

    Box ClosedDoor(int door) const {
        Box box;
        for (size_t i = 0; i < leaves.size(); ++i)
            if (leaves[i].door == door) box.Add(closed[i]);
        return box;
    }

    sim::Mesh mesh;
    std::vector<Leaf> leaves;
    std::vector<Box> closed;  // per leaf, at position 0
};

TEST_F(HangarMeshTest, HasEveryGroupTheDoorsSlide) {
    // The highest group in the door table is 90, which needs at least 91 groups.
    EXPECT_GE(mesh.groups.size(), 91u);
    for (const Leaf& leaf : leaves) {
        for (int g : leaf.groups) {
            EXPECT_FALSE(mesh.groups[g].vertices.empty()) << "group " << g;
            EXPECT_FALSE(mesh.groups[g].triangles.empty()) << "group " << g;
        }
    }
}

TEST_F(HangarMeshTest, LeavesNeverRunIntoOneAnother) {
    // Tries 21 positions, 0, 0.05 and so on to exactly 1. Pairs from different doors are compared
    // too, but with all doors at the same position.
    for (int step = 0; step <= 20; ++step) {
        double t = step / 20.0;
        std::vector<Box> boxes;
        for (size_t i = 0; i < leaves.size(); ++i)
            boxes.push_back(closed[i].Moved(Slide(leaves[i], t)));
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
                    << "at " << t << ": groups " << leaves[i].groups[0] << " and "
                    << leaves[j].groups[0];
    }
}

TEST_F(HangarMeshTest, OpenLeavesClearTheirDoorway) {
    for (int door = 0; door < 9; ++door) {
        Box doorway = ClosedDoor(door);
        // Doors 0 to 4 slide along x, doors 5 to 8 along z, so the doorway is measured on the axis
        // of the motion.
        bool alongX = door <= 4;
        double lo = alongX ? doorway.lo.x : doorway.lo.z, hi = alongX ? doorway.hi.x : doorway.hi.z;
        // For the front door, about 220 m wide, this allows 11 m at either side.
        double margin = 0.05 * (hi - lo);  // the stacked leaves may reach a little way in
        for (size_t i = 0; i < leaves.size(); ++i) {
            if (leaves[i].door != door) continue;
            Box open = closed[i].Moved(leaves[i].shift);
            double a = alongX ? open.lo.x : open.lo.z, b = alongX ? open.hi.x : open.hi.z;
            // A leaf is clear when it ends near the low side of the doorway or beyond, or begins
            // near the high side or beyond; with a doorway from -110 to 110 that means b <= -99 or
            // a >= 99.
            EXPECT_TRUE(b <= lo + margin || a >= hi - margin)
                << "DOOR" << door << " group " << leaves[i].groups[0] << " open at " << a << ".."
                << b << " in the doorway " << lo << ".." << hi;
        }
    }
}

TEST_F(HangarMeshTest, DoorsStandAtTheirActionAreas) {
    for (const Area& area : kAreas) {
        // Measured from the area's centre to the closed door seen from above, so a point level
        // with the door counts as distance 0; height plays no part.
        EXPECT_LE(GroundDistance(area.x, area.z, ClosedDoor(area.door)), area.radius)
            << "DOOR" << area.door << " area at " << area.x << ", " << area.z;
    }
}

TEST_F(HangarMeshTest, DoorsHaveTheSizeOfTheBase) {
    Box front = ClosedDoor(0);
    EXPECT_NEAR(front.lo.x, -110, 1.0);
    EXPECT_NEAR(front.hi.x, 110, 1.0);
    EXPECT_NEAR(front.lo.z, 145, 2.0);
    Box inner = ClosedDoor(1);
    EXPECT_NEAR(inner.lo.x, -110, 1.0);
    EXPECT_NEAR(inner.hi.x, 110, 1.0);
    // Together with the next check this places the whole inner door between the middle of the base
    // and the front door.
    EXPECT_LT(inner.hi.z, front.lo.z);
    EXPECT_GT(inner.lo.z, 0.0);

    // The widths of 14 and 2.78 m match the slides of these doors in DoorLeaves: an open leaf has
    // moved by its own width and so just leaves its opening.
    for (size_t i = 0; i < leaves.size(); ++i) {
        if (leaves[i].door == 2) {
            EXPECT_NEAR(closed[i].hi.x - closed[i].lo.x, 14.0, 0.5);
        }
        if (leaves[i].door == 3 || leaves[i].door == 4) {
            EXPECT_NEAR((closed[i].lo.x + closed[i].hi.x) / 2, -98.0, 0.5);
            EXPECT_NEAR(closed[i].hi.x - closed[i].lo.x, 2.78, 0.1);
        }
    }
    // The inner airlock door is on the hall's side of the airlock box, the outer one outside.
    EXPECT_GE(ClosedDoor(3).lo.z, -179.0);
    EXPECT_LE(ClosedDoor(4).hi.z, -183.0);
    for (int door = 5; door <= 8; ++door) {
        Box bay = ClosedDoor(door);
        // Doors 5 and 6 stand on the +x side, 7 and 8 on the -x side; the sign folds both onto one
        // expected value, so a centre at x = -149.5 for door 7 also gives 149.5.
        double side = door <= 6 ? 1 : -1;
        EXPECT_NEAR(side * (bay.lo.x + bay.hi.x) / 2, 149.5, 2.0) << "DOOR" << door;
    }
}

}  // namespace
