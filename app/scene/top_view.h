// What a top view shows of the world at one moment: every vessel near the focus vessel with its
// mesh groups as outlines, its doors (mesh groups labelled with a door's scenario key, "DOOR0
// front door", moved as the host has moved them), its airlock box and crew, the action areas
// in use, the time. Doors, crew, airlocks and areas come from the scene (scene.h), poses and
// meshes from the host. The picture (picture.h), the replay page (replay.h) and the trace
// (trace.h) draw it.
//
// The view looks down the y axis of the focus vessel's frame (of the first vessel when none
// has the focus): x to the right, z up the page, metres. Picture coordinates are x to the right
// and y down the page (minus the view's z), in metres.
#pragma once

#include <string>
#include <vector>

#include "app/scene/scene.h"
#include "host/host_types.h"
#include "sim/formats/geometry.h"

namespace app {

struct PicturePoint {
    double x, y;
};

// The view's frame: a point's view coordinates are rotation^T (global - origin).
struct ViewFrame {
    VECTOR3 origin{0, 0, 0};
    MATRIX3 rotation = sim::Identity();  // the frame vessel's, vessel -> global
};

// Where a point of a vessel's own frame lands in the picture, the vessel being at `position`
// with `rotation` (vessel -> global).
PicturePoint ProjectPoint(const ViewFrame& view, const VECTOR3& position, const MATRIX3& rotation,
                          const VECTOR3& local);
// The same point in the view's frame itself (x, y up, z), metres: ProjectPoint is its (x, -z).
VECTOR3 ViewPoint(const ViewFrame& view, const VECTOR3& position, const MATRIX3& rotation,
                  const VECTOR3& local);

// One mesh group as an outline: the convex hull of its vertices seen from above, in the
// vessel's own plane (x, -z), where the group lies without any animation.
struct GroupOutline {
    std::string doorKey;  // "DOOR0" when the group's label names a door; empty otherwise
    std::string label;    // the group's label, as the mesh gives it
    std::vector<PicturePoint> hull;
};

struct ViewVessel {
    OBJHANDLE handle = nullptr;
    std::string name, className;
    VECTOR3 global{0, 0, 0};  // position in the host's global frame, metres
    bool hasHeading = false;  // it has a HEADING scenario line (a landed vessel)
    double headingDegrees = 0;
    bool walker = false;        // a crew member outside (class "UMmu..."): drawn as a dot
    std::string label;          // how a person reads the name: "Doc Oskar Mendwelle" for a
                                // walker "UMmu_Doc-Oskar_Mendwelle", else the name itself
    PicturePoint origin{0, 0};  // picture coordinates of the vessel's origin
    double height = 0;          // and its height in the view's frame (y), metres
    double angleDegrees = 0;    // its x axis in the picture, turned clockwise from the page's
    std::vector<GroupOutline> groups;   // every mesh group, in mesh order
    std::vector<PicturePoint> offsets;  // per group: where the animations have moved it (own plane)
    const SceneVessel* scene = nullptr;  // its doors, airlock and crew
};

// An action area in use in the crew plug-in's table.
struct ViewArea {
    std::string owner;
    int id = 0;
    PicturePoint centre{0, 0};  // picture coordinates
    double height = 0;          // of the centre in the view's frame (y), metres
    double radius = 0;          // metres
};

struct TopView {
    double time = 0;        // simulation seconds
    std::string frameName;  // the vessel whose frame the view is in; empty: none
    std::vector<ViewVessel> vessels;
    std::vector<ViewArea> areas;
};

// A walker's name as a person reads it: "UMmu_Doc-Oskar_Mendwelle" is "Doc Oskar Mendwelle",
// "UMmu_-Ann_Lee" "Ann Lee"; a name of another form is itself.
std::string WalkerLabel(const std::string& vesselName);

// Vessels farther than this from the frame vessel are left out of a picture.
constexpr double kSurroundingsMetres = 2000;

enum class ViewDetail {
    Picture,    // the frame vessel's surroundings, with every group's outline
    StateOnly,  // every vessel, its groups' labels and offsets but no outlines
};

// The world as the scene and the host have it now (the scene's action areas are read first),
// seen from above the scene's frame vessel.
TopView CaptureTopView(Scene* scene, ViewDetail detail = ViewDetail::Picture);
// The same in a given frame (the replay keeps the one it began with); frameName names it.
TopView CaptureTopViewIn(Scene* scene, const ViewFrame& frame, const std::string& frameName,
                         ViewDetail detail);
// The vessel a run's pictures, replay page and trace are seen from, chosen once the scenario
// is loaded and read into the scene: `wanted` when given (false with a message when no vessel
// has that name), else the first vessel of the scenario with doors, else the focus vessel.
bool ChooseFrameVessel(Scene* scene, const std::string& wanted, std::string* error);
// The frame of that vessel as it stands now, and its name; while no vessel has the name, the
// focus vessel's (the first vessel's when none has the focus).
ViewFrame FrameOf(const std::string& frameVessel, std::string* frameName);

// A point of a vessel's own plane in picture coordinates.
PicturePoint PlaceOnPicture(const ViewVessel& vessel, const PicturePoint& own);

// The convex hull of the points, counter-clockwise on the page, without repeated points.
std::vector<PicturePoint> ConvexHull(std::vector<PicturePoint> points);

}  // namespace app
