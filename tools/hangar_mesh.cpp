// Geometry of the hangar base. Seen from above (x right, z up the page): a hall 295 m wide
// whose front wall (z = 144) holds the large front door, with a second large door 24 m inside;
// a rear wall (z = -181) with the rear door in the middle and the airlock at x = -98; a storage
// bay along each side wall near each end, closed by doors in the side walls (x = +-148).
//
// Every door leaf is a box standing in a layer of its own just outside its wall, so that the
// telescoping leaves slide past one another. A leaf's first group is its panel and its second
// group (when it has one) the strip along its top. Closed, the leaves of a door tile its
// opening; open, they lie stacked beside it, each having slid by its animation's shift.
#include "tools/hangar_mesh.h"

#include <cstdint>
#include <string>
#include <utility>

#include "hangar/door_table.h"

namespace {

using sim::Mesh;
using sim::MeshGroup;

// --- boxes ---------------------------------------------------------------------------------

// Adds an axis-aligned box: four corners per face, so that every face has its own normal, and
// triangles wound so that (b - a) x (c - a) points out of the box.
void AddBox(MeshGroup* group, const VECTOR3& lo, const VECTOR3& hi) {
    // Corners of a face in its two other axes (0 low, 1 high), in turning order.
    static const int kCornersHigh[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const int kCornersLow[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    const double bounds[2][3] = {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            const int(*corners)[2] = side == 1 ? kCornersHigh : kCornersLow;
            uint32_t first = static_cast<uint32_t>(group->vertices.size());
            for (int c = 0; c < 4; ++c) {
                double p[3];
                p[axis] = bounds[side][axis];
                p[u] = bounds[corners[c][0]][u];
                p[v] = bounds[corners[c][1]][v];
                group->vertices.push_back(_V(p[0], p[1], p[2]));
            }
            for (uint32_t corner : kQuad) group->triangles.push_back(first + corner);
        }
    }
}

void AddBox(Mesh* mesh, uint32_t group, double x0, double x1, double y0, double y1, double z0,
            double z1) {
    AddBox(&mesh->groups[group], _V(x0, y0, z0), _V(x1, y1, z1));
}

// --- the building --------------------------------------------------------------------------

constexpr double kWallThickness = 1.0;  // m
constexpr double kHallHeight = 32.0;    // m, top of the walls
constexpr double kSideWallX = 148.0;    // m, centre line of the side walls
constexpr double kFrontWallZ = 144.0;   // m, centre line of the front wall
constexpr double kRearWallZ = -181.0;   // m, centre line of the rear wall

constexpr double kSideOuter = kSideWallX + kWallThickness / 2;    // outer face of a side wall
constexpr double kSideInner = kSideWallX - kWallThickness / 2;    // inner face of a side wall
constexpr double kFrontOuter = kFrontWallZ + kWallThickness / 2;  // outer face of the front wall
constexpr double kRearOuter = kRearWallZ - kWallThickness / 2;    // outer face of the rear wall

// Groups that no door moves.
constexpr uint32_t kFloorGroup = 0;
constexpr uint32_t kWallsGroup = 1;
constexpr uint32_t kRoofFrameGroup = 2;
constexpr uint32_t kInnerPortalGroup = 47;  // posts and lintel around the second large door
constexpr uint32_t kFrontLintelGroup = 48;
constexpr uint32_t kRearLintelGroup = 49;             // lintel and rail of the rear door
constexpr uint32_t kBayGroups[4] = {50, 51, 52, 53};  // storage bays 1..4
constexpr uint32_t kAirlockChamberGroup = 57;
constexpr uint32_t kAirlockStepGroup = 58;
constexpr uint32_t kFrontRailGroup = 59;
constexpr uint32_t kInnerRailGroup = 60;
constexpr uint32_t kRightBayRailGroup = 75;
constexpr uint32_t kLeftBayRailGroup = 76;

// --- door leaves ---------------------------------------------------------------------------

constexpr double kLeafThickness = 0.4;  // m
constexpr double kLayerPitch = 0.5;     // m between the layers of a telescoping door
constexpr double kLayerGap = 0.1;       // m between a wall's face and the first layer
constexpr double kHeadHeight = 0.6;     // m, the top strip of a leaf

constexpr uint32_t kNoGroup = UINT32_MAX;

// One sliding leaf: its groups, the slide of its animation (along x or z) and its layer (0
// next to the wall). Leaves with the longest slide lie nearest the wall.
struct SlidingLeaf {
    uint32_t panelGroup;
    uint32_t headGroup;  // kNoGroup when the leaf is one group
    double shift;        // m
    int layer;
};

// Door numbers in the door table.
constexpr int kFrontDoor = 0, kInnerDoor = 1, kRearDoor = 2;
constexpr int kInnerAirlockDoor = 3, kOuterAirlockDoor = 4;
constexpr int kFirstBayDoor = 5;  // storage bays 1..4 are doors 5..8, sliding along z

// Leaf `index` of a door as the door table gives it. Its layer counts the door's strokes that
// start sooner: the leaf moving over the whole stroke lies next to the wall.
SlidingLeaf LeafOf(int door, int index) {
    const Door& d = DoorTable(door);
    const DoorLeaf& leaf = d.leaves[index];
    SlidingLeaf out{leaf.groups[0], leaf.groupCount > 1 ? leaf.groups[1] : kNoGroup,
                    door >= kFirstBayDoor ? leaf.shift.z : leaf.shift.x, 0};
    for (int i = 0; i < d.leafCount; ++i) {
        bool earlier = d.leaves[i].from < leaf.from;
        for (int j = 0; j < i && earlier; ++j)
            if (d.leaves[j].from == d.leaves[i].from) earlier = false;  // counted already
        if (earlier) ++out.layer;
    }
    return out;
}

// Start of a layer, counted outwards from a wall face.
double LayerStart(double wallFace, int layer, double outward) {
    return wallFace + outward * (kLayerGap + layer * kLayerPitch);
}

// A leaf seen as an interval along its slide axis, an interval across the wall (its layer)
// and its height.
void AddLeaf(Mesh* mesh, const SlidingLeaf& leaf, int slideAxis, double along0, double along1,
             double across0, double across1, double height) {
    double panelTop = leaf.headGroup == kNoGroup ? height : height - kHeadHeight;
    double x0 = slideAxis == 0 ? along0 : across0, x1 = slideAxis == 0 ? along1 : across1;
    double z0 = slideAxis == 0 ? across0 : along0, z1 = slideAxis == 0 ? across1 : along1;
    if (x0 > x1) std::swap(x0, x1);
    if (z0 > z1) std::swap(z0, z1);
    AddBox(mesh, leaf.panelGroup, x0, x1, 0, panelTop, z0, z1);
    if (leaf.headGroup != kNoGroup) AddBox(mesh, leaf.headGroup, x0, x1, panelTop, height, z0, z1);
}

// --- the large doors (DOOR0 front, DOOR1 inside): ten leaves over x -110..110 --------------

constexpr double kLargeDoorHeight = 30.0;  // m
constexpr double kLargeLeafWidth = 22.4;   // m; the shifts differ by about 21.8 m
// Centre of the open stack on the +x side: the leaf that slides 108.8 m closes at x = 0..22.4.
constexpr double kLargeStackX = 120.0;
constexpr double kInnerDoorZ = 120.0;  // m, line of the second large door's portal
constexpr double kLargeOpeningX = 110.0;

double Sign(double value) {
    return value < 0 ? -1.0 : 1.0;
}
double Abs(double value) {
    return value < 0 ? -value : value;
}

// Leaves in layers in front of the line z = face; a rail above them over the whole travel.
void AddLargeDoor(Mesh* mesh, int door, double face, uint32_t railGroup) {
    for (int i = 0; i < DoorTable(door).leafCount; ++i) {
        const SlidingLeaf leaf = LeafOf(door, i);
        double centre = Sign(leaf.shift) * (kLargeStackX - Abs(leaf.shift));
        double z0 = LayerStart(face, leaf.layer, 1);
        AddLeaf(mesh, leaf, 0, centre - kLargeLeafWidth / 2, centre + kLargeLeafWidth / 2, z0,
                z0 + kLeafThickness, kLargeDoorHeight);
    }
    double railX = kLargeStackX + kLargeLeafWidth / 2 + 0.5;
    double railZ1 = LayerStart(face, 4, 1) + kLeafThickness;
    AddBox(mesh, railGroup, -railX, railX, kLargeDoorHeight, kLargeDoorHeight + 0.4,
           LayerStart(face, 0, 1), railZ1);
}

// --- the rear door (DOOR2): two 14 m leaves over x -14..14 ---------------------------------

constexpr double kRearDoorHeight = 20.0;  // m
constexpr double kRearLeafWidth = 14.0;   // m

void AddRearDoor(Mesh* mesh) {
    double z1 = LayerStart(kRearOuter, 0, -1);
    double z0 = z1 - kLeafThickness;
    for (int i = 0; i < DoorTable(kRearDoor).leafCount; ++i) {
        const SlidingLeaf leaf = LeafOf(kRearDoor, i);
        AddLeaf(mesh, leaf, 0, 0, Sign(leaf.shift) * kRearLeafWidth, z0, z1, kRearDoorHeight);
    }
    AddBox(mesh, kRearLintelGroup, -kRearLeafWidth, kRearLeafWidth, kRearDoorHeight, kHallHeight,
           kRearOuter, kRearOuter + kWallThickness);
    AddBox(mesh, kRearLintelGroup, -2 * kRearLeafWidth, 2 * kRearLeafWidth, kRearDoorHeight,
           kRearDoorHeight + 0.4, z0, z1);
}

// --- the airlock (DOOR3 inner, DOOR4 outer): a chamber through the rear wall ----------------

constexpr double kAirlockX = -98.0;         // m, centre of the chamber
constexpr double kAirlockInnerZ = -179.0;   // m, inner end of the chamber
constexpr double kAirlockOuterZ = -183.0;   // m, outer end of the chamber
constexpr double kAirlockLeafWidth = 2.8;   // m; the leaves slide 2.78 m along -x
constexpr double kAirlockHeight = 3.0;      // m, inside the chamber
constexpr double kAirlockLeafHeight = 2.6;  // m
constexpr double kChamberWall = 0.2;        // m

constexpr double kChamberHalfWidth = 1.5;  // m, inner half width
constexpr double kChamberX0 = kAirlockX - kChamberHalfWidth - kChamberWall;
constexpr double kChamberX1 = kAirlockX + kChamberHalfWidth + kChamberWall;

void AddAirlock(Mesh* mesh) {
    double leaf0 = kAirlockX - kAirlockLeafWidth / 2, leaf1 = kAirlockX + kAirlockLeafWidth / 2;
    double inner0 = LayerStart(kAirlockInnerZ, 0, 1);
    AddLeaf(mesh, LeafOf(kInnerAirlockDoor, 0), 0, leaf0, leaf1, inner0, inner0 + kLeafThickness,
            kAirlockLeafHeight);
    double outer1 = LayerStart(kAirlockOuterZ, 0, -1);
    AddLeaf(mesh, LeafOf(kOuterAirlockDoor, 0), 0, leaf0, leaf1, outer1 - kLeafThickness, outer1,
            kAirlockLeafHeight);

    double inside0 = kAirlockX - kChamberHalfWidth, inside1 = kAirlockX + kChamberHalfWidth;
    AddBox(mesh, kAirlockChamberGroup, kChamberX0, inside0, 0, kAirlockHeight, kAirlockOuterZ,
           kAirlockInnerZ);
    AddBox(mesh, kAirlockChamberGroup, inside1, kChamberX1, 0, kAirlockHeight, kAirlockOuterZ,
           kAirlockInnerZ);
    AddBox(mesh, kAirlockChamberGroup, kChamberX0, kChamberX1, kAirlockHeight,
           kAirlockHeight + kChamberWall, kAirlockOuterZ, kAirlockInnerZ);
    AddBox(mesh, kAirlockStepGroup, kAirlockX - 2.5, kAirlockX + 2.5, 0, 0.2,
           outer1 - kLeafThickness - 2.5, outer1 - kLeafThickness - 0.1);
}

// --- the storage bay doors (DOOR5..DOOR8): leaves in the side walls, sliding along +z ------

constexpr double kBayDoorHeight = 12.0;  // m
constexpr double kBayDepth = 15.0;       // m, from the side wall's inner face inwards

struct BayDoor {
    int door;          // in the door table
    double leafWidth;  // m
    double stackZ;     // m, centre of the open stack: each leaf closes at stackZ - shift
    double side;       // +1 right (x > 0), -1 left
    uint32_t bayGroup;
};

// Bays 1 and 4 (three leaves) near the front, bays 2 and 3 (four leaves) near the rear.
constexpr double kFrontBayLeafWidth = 28.8;  // m; the shifts differ by about 28.2 m
constexpr double kFrontBayStackZ = 128.0;    // m
constexpr double kRearBayLeafWidth = 32.0;   // m; the shifts differ by about 30.7 m
constexpr double kRearBayStackZ = -12.2;     // m

constexpr BayDoor kBayDoors[4] = {
    {kFirstBayDoor, kFrontBayLeafWidth, kFrontBayStackZ, 1, kBayGroups[0]},
    {kFirstBayDoor + 1, kRearBayLeafWidth, kRearBayStackZ, 1, kBayGroups[1]},
    {kFirstBayDoor + 2, kRearBayLeafWidth, kRearBayStackZ, -1, kBayGroups[2]},
    {kFirstBayDoor + 3, kFrontBayLeafWidth, kFrontBayStackZ, -1, kBayGroups[3]},
};

// The opening a bay door closes: from the far end of its longest leaf to the near end of its
// shortest one.
double BayOpeningStart(const BayDoor& door) {
    return door.stackZ - LeafOf(door.door, DoorTable(door.door).leafCount - 1).shift -
           door.leafWidth / 2;
}
double BayOpeningEnd(const BayDoor& door) {
    return door.stackZ - LeafOf(door.door, 0).shift + door.leafWidth / 2;
}

void AddBayDoor(Mesh* mesh, const BayDoor& door) {
    for (int i = 0; i < DoorTable(door.door).leafCount; ++i) {
        const SlidingLeaf leaf = LeafOf(door.door, i);
        double centre = door.stackZ - leaf.shift;
        double x0 = door.side * LayerStart(kSideOuter, leaf.layer, 1);
        AddLeaf(mesh, leaf, 2, centre - door.leafWidth / 2, centre + door.leafWidth / 2, x0,
                x0 + door.side * kLeafThickness, kBayDoorHeight);
    }
    // The bay behind the door: a floor plate, the wall to the hall and the two end walls.
    double z0 = BayOpeningStart(door), z1 = BayOpeningEnd(door);
    double outer = door.side * kSideInner, inner = door.side * (kSideInner - kBayDepth);
    double xLo = door.side > 0 ? inner : outer, xHi = door.side > 0 ? outer : inner;
    AddBox(mesh, door.bayGroup, xLo, xHi, 0, 0.3, z0, z1);
    double wall0 = door.side > 0 ? xLo - kWallThickness : xHi;
    AddBox(mesh, door.bayGroup, wall0, wall0 + kWallThickness, 0, kHallHeight, z0 - 0.5, z1 + 0.5);
    AddBox(mesh, door.bayGroup, xLo, xHi, 0, kBayDoorHeight, z0 - 0.5, z0);
    AddBox(mesh, door.bayGroup, xLo, xHi, 0, kBayDoorHeight, z1, z1 + 0.5);
}

void AddBayRails(Mesh* mesh) {
    double x0 = LayerStart(kSideOuter, 0, 1), x1 = LayerStart(kSideOuter, 3, 1) + kLeafThickness;
    double z0 = BayOpeningStart(kBayDoors[1]);
    double z1 = kFrontBayStackZ + kFrontBayLeafWidth / 2;
    AddBox(mesh, kRightBayRailGroup, x0, x1, kBayDoorHeight, kBayDoorHeight + 0.4, z0, z1);
    AddBox(mesh, kLeftBayRailGroup, -x1, -x0, kBayDoorHeight, kBayDoorHeight + 0.4, z0, z1);
}

// --- walls, floor, roof --------------------------------------------------------------------

void AddSideWall(Mesh* mesh, double side) {
    double x0 = side > 0 ? kSideInner : -kSideOuter, x1 = side > 0 ? kSideOuter : -kSideInner;
    const BayDoor& rear = kBayDoors[side > 0 ? 1 : 2];
    const BayDoor& front = kBayDoors[side > 0 ? 0 : 3];
    const double cuts[4] = {BayOpeningStart(rear), BayOpeningEnd(rear), BayOpeningStart(front),
                            BayOpeningEnd(front)};
    double z = kRearOuter;
    for (int i = 0; i < 4; i += 2) {
        AddBox(mesh, kWallsGroup, x0, x1, 0, kHallHeight, z, cuts[i]);
        AddBox(mesh, kWallsGroup, x0, x1, kBayDoorHeight, kHallHeight, cuts[i], cuts[i + 1]);
        z = cuts[i + 1];
    }
    AddBox(mesh, kWallsGroup, x0, x1, 0, kHallHeight, z, kFrontOuter);
}

void AddFrontAndRearWalls(Mesh* mesh) {
    double front0 = kFrontWallZ - kWallThickness / 2, front1 = kFrontOuter;
    AddBox(mesh, kWallsGroup, -kSideInner, -kLargeOpeningX, 0, kHallHeight, front0, front1);
    AddBox(mesh, kWallsGroup, kLargeOpeningX, kSideInner, 0, kHallHeight, front0, front1);
    AddBox(mesh, kFrontLintelGroup, -kLargeOpeningX, kLargeOpeningX, kLargeDoorHeight, kHallHeight,
           front0, front1);

    double rear0 = kRearOuter, rear1 = kRearWallZ + kWallThickness / 2;
    AddBox(mesh, kWallsGroup, -kSideInner, kChamberX0, 0, kHallHeight, rear0, rear1);
    AddBox(mesh, kWallsGroup, kChamberX0, kChamberX1, kAirlockHeight + kChamberWall, kHallHeight,
           rear0, rear1);
    AddBox(mesh, kWallsGroup, kChamberX1, -kRearLeafWidth, 0, kHallHeight, rear0, rear1);
    AddBox(mesh, kWallsGroup, kRearLeafWidth, kSideInner, 0, kHallHeight, rear0, rear1);
}

void AddInnerPortal(Mesh* mesh) {
    double z0 = kInnerDoorZ - kWallThickness, z1 = kInnerDoorZ;
    AddBox(mesh, kInnerPortalGroup, -kLargeOpeningX - 2, -kLargeOpeningX, 0, kLargeDoorHeight, z0,
           z1);
    AddBox(mesh, kInnerPortalGroup, kLargeOpeningX, kLargeOpeningX + 2, 0, kLargeDoorHeight, z0,
           z1);
    AddBox(mesh, kInnerPortalGroup, -kLargeOpeningX - 2, kLargeOpeningX + 2, kLargeDoorHeight,
           kHallHeight, z0, z1);
}

// Beams across the hall every 30 m and along it every 50 m, at the top of the walls.
void AddRoofFrame(Mesh* mesh) {
    const double top0 = kHallHeight - 1, top1 = kHallHeight;
    const double zFront = kFrontWallZ - kWallThickness / 2, zRear = kRearWallZ + kWallThickness / 2;
    for (double z = -170; z < zFront; z += 30)
        AddBox(mesh, kRoofFrameGroup, -kSideInner, kSideInner, top0, top1, z - 0.5, z + 0.5);
    for (double x = -100; x <= 100; x += 50)
        AddBox(mesh, kRoofFrameGroup, x - 0.5, x + 0.5, top0, top1, zRear, zFront);
}

void AddFloor(Mesh* mesh) {
    AddBox(mesh, kFloorGroup, -160, 160, -0.5, 0, -190, 155);
}

// --- labels --------------------------------------------------------------------------------

// Every group is labelled with what it is; a door's leaves with the door's scenario key and
// name, so that a viewer can tell them and their door apart.
constexpr int kDoorCount = 9;
constexpr const char* kDoorNames[kDoorCount] = {
    "front door",         "second large door",  "rear door",
    "inner airlock door", "outer airlock door", "storage bay 1 door",
    "storage bay 2 door", "storage bay 3 door", "storage bay 4 door"};

struct GroupName {
    uint32_t group;
    const char* label;
};

constexpr GroupName kFixedGroupNames[] = {
    {kFloorGroup, "floor"},
    {kWallsGroup, "walls"},
    {kRoofFrameGroup, "roof frame"},
    {kInnerPortalGroup, "second large door portal"},
    {kFrontLintelGroup, "front door lintel"},
    {kRearLintelGroup, "rear door lintel and rail"},
    {kBayGroups[0], "storage bay 1"},
    {kBayGroups[1], "storage bay 2"},
    {kBayGroups[2], "storage bay 3"},
    {kBayGroups[3], "storage bay 4"},
    {kAirlockChamberGroup, "airlock chamber"},
    {kAirlockStepGroup, "airlock step"},
    {kFrontRailGroup, "front door rail"},
    {kInnerRailGroup, "second large door rail"},
    {kRightBayRailGroup, "right storage bay rail"},
    {kLeftBayRailGroup, "left storage bay rail"},
};

void LabelGroups(Mesh* mesh) {
    for (const GroupName& name : kFixedGroupNames) mesh->groups[name.group].label = name.label;
    for (int door = 0; door < kDoorCount; ++door) {
        const Door& d = DoorTable(door);
        std::string label = "DOOR" + std::to_string(door) + " " + kDoorNames[door];
        for (int i = 0; i < d.leafCount; ++i)
            for (UINT g = 0; g < d.leaves[i].groupCount; ++g)
                mesh->groups[d.leaves[i].groups[g]].label = label;
    }
}

}  // namespace

void BuildHangarMesh(Mesh* mesh) {
    mesh->groups.assign(kHangarGroupCount, MeshGroup());
    AddFloor(mesh);
    AddFrontAndRearWalls(mesh);
    AddSideWall(mesh, 1);
    AddSideWall(mesh, -1);
    AddRoofFrame(mesh);
    AddLargeDoor(mesh, kFrontDoor, kFrontOuter, kFrontRailGroup);
    AddInnerPortal(mesh);
    AddLargeDoor(mesh, kInnerDoor, kInnerDoorZ, kInnerRailGroup);
    AddRearDoor(mesh);
    AddAirlock(mesh);
    for (const BayDoor& door : kBayDoors) AddBayDoor(mesh, door);
    AddBayRails(mesh);
    LabelGroups(mesh);
}
