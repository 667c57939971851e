/*
 * Turns the scene and the host's present poses and meshes into a flat picture seen from above one
 * vessel. ChooseFrameVessel settles that vessel's name once; every capture looks the name up again
 * through FrameOf, so the view moves with the vessel, unless the caller passes its own frame to
 * CaptureTopViewIn. Each vessel is stored as an origin and an angle in the picture, with its mesh
 * groups still in its own plane, and PlaceOnPicture joins the two.
 */
#include "app/scene/top_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/script/vessel_names.h"
#include "host/crew_plugin.h"
#include "host/vessel.h"
#include "sim/face/sim.h"
#include "sim/formats/mesh_file.h"

namespace app {

namespace {

constexpr double kRadiansToDegrees = 180.0 / M_PI;

// --- frames ---

OBJHANDLE FrameVessel(const std::vector<OBJHANDLE>& vessels) {
    if (OBJHANDLE focus = sim::Focus()) return focus;
    return vessels.empty() ? nullptr : vessels.front();
}

ViewFrame ViewOf(OBJHANDLE frameVessel) {
    ViewFrame view;
    // A failed call may have written part of the frame, so the default one (global origin, no
    // rotation) is put back whole.
    if (frameVessel && !sim::VesselPose(frameVessel, &view.origin, &view.rotation))
        view = ViewFrame();
    return view;
}

PicturePoint OwnPlane(const VECTOR3& local) {
    // Height (y) is dropped and z negated because the page's y runs down: (2, 5, 3) becomes (2,
    // -3).
    return PicturePoint{local.x, -local.z};
}

// --- mesh groups ---

void AddGroups(OBJHANDLE vessel, bool outlines, ViewVessel* view) {
    // Groups and offsets are pushed in pairs, so one index serves both lists; a mesh slot without
    // a mesh adds to neither.
    for (UINT m = 0; m < sim::MeshCount(vessel); ++m) {
        const sim::Mesh* mesh = sim::VesselMesh(vessel, m);
        if (!mesh) continue;
        for (UINT g = 0; g < mesh->groups.size(); ++g) {
            const sim::MeshGroup& group = mesh->groups[g];
            GroupOutline outline;
            outline.label = group.label;
            outline.doorKey = DoorKeyOf(group.label);
            if (outlines) {
                std::vector<PicturePoint> points;
                for (const VECTOR3& v : group.vertices) points.push_back(OwnPlane(v));
                outline.hull = ConvexHull(points);
            }
            view->groups.push_back(outline);
            view->offsets.push_back(OwnPlane(sim::GroupOffset(vessel, m, g)));
        }
    }
}

ViewVessel CaptureVessel(const SceneVessel& vessel, const ViewFrame& frame, ViewDetail detail) {
    ViewVessel view;
    view.handle = vessel.handle;
    view.name = vessel.name;
    view.className = vessel.className;
    view.walker = vessel.walker;
    // Points into scene->vessels, so the view is good only while that list is neither resized nor
    // cleared.
    view.scene = &vessel;
    view.hasHeading = sim::SavedHeading(vessel.handle, &view.headingDegrees);
    view.label = view.walker ? WalkerLabel(view.name) : view.name;
    VECTOR3 position{0, 0, 0};
    MATRIX3 rotation = sim::Identity();
    sim::VesselPose(vessel.handle, &position, &rotation);
    view.global = position;
    view.origin = ProjectPoint(frame, position, rotation, _V(0, 0, 0));
    view.height = ViewPoint(frame, position, rotation, _V(0, 0, 0)).y;
    // The angle comes from projecting a point one metre along the vessel's x axis. If that axis
    // points to the view's -z, the point lands at (0, 1) from the origin and atan2 gives 90: down
    // the page, hence clockwise.
    PicturePoint xAxis = ProjectPoint(frame, position, rotation, _V(1, 0, 0));
    view.angleDegrees =
        std::atan2(xAxis.y - view.origin.y, xAxis.x - view.origin.x) * kRadiansToDegrees;
    AddGroups(vessel.handle, detail == ViewDetail::Picture, &view);
    return view;
}

bool IsNear(OBJHANDLE vessel, const ViewFrame& frame) {
    VECTOR3 position{0, 0, 0};
    MATRIX3 rotation = sim::Identity();
    // A vessel without a pose counts as not near. The distance includes height, and one of exactly
    // kSurroundingsMetres is still near.
    if (!sim::VesselPose(vessel, &position, &rotation)) return false;
    VECTOR3 d = sim::Sub(position, frame.origin);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= kSurroundingsMetres;
}

// --- action areas ---

// The scene's action areas in picture coordinates.
void AddAreas(const Scene& scene, const ViewFrame& frame, TopView* view) {
    for (const SceneArea& area : scene.areas) {
        VECTOR3 position{0, 0, 0};
        MATRIX3 rotation = sim::Identity();
        // An area is fixed in its owner's frame, so it can't be placed without the owner's pose
        // and is left out. The radius needs no scaling, as picture coordinates are metres too.
        if (!sim::VesselPose(area.owner, &position, &rotation)) continue;
        ViewArea shown;
        shown.owner = area.ownerName;
        shown.id = area.id;
        shown.centre = ProjectPoint(frame, position, rotation, area.centre);
        shown.height = ViewPoint(frame, position, rotation, area.centre).y;
        shown.radius = area.radius;
        view->areas.push_back(shown);
    }
}

double Cross(const PicturePoint& o, const PicturePoint& a, const PicturePoint& b) {
    // Positive when the path o, a, b turns from +x towards +y, zero when the three are in line:
    // (0,0), (1,0), (0,1) gives 1.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

VECTOR3 ViewPoint(const ViewFrame& view, const VECTOR3& position, const MATRIX3& rotation,
                  const VECTOR3& local) {
    // Goes through the global frame. The transpose of a rotation is its inverse, so TMul takes the
    // frame vessel's own turn back out.
    VECTOR3 global = sim::Add(position, sim::Mul(rotation, local));
    return sim::TMul(view.rotation, sim::Sub(global, view.origin));
}

PicturePoint ProjectPoint(const ViewFrame& view, const VECTOR3& position, const MATRIX3& rotation,
                          const VECTOR3& local) {
    VECTOR3 inView = ViewPoint(view, position, rotation, local);
    return PicturePoint{inView.x, -inView.z};
}

PicturePoint PlaceOnPicture(const ViewVessel& vessel, const PicturePoint& own) {
    // Turns the point by the vessel's angle, then shifts it: with origin (10, 20) and 90 degrees,
    // (1, 0) lands at (10, 21). Pitch and roll don't enter, so a tilted vessel is drawn flat.
    double a = vessel.angleDegrees / kRadiansToDegrees;
    return PicturePoint{vessel.origin.x + own.x * std::cos(a) - own.y * std::sin(a),
                        vessel.origin.y + own.x * std::sin(a) + own.y * std::cos(a)};
}

std::vector<PicturePoint> ConvexHull(std::vector<PicturePoint> points) {
    // Both chains below need this order, and std::unique drops only neighbouring repeats, so equal
    // points must first be brought together.
    std::sort(points.begin(), points.end(), [](const PicturePoint& a, const PicturePoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const PicturePoint& a, const PicturePoint& b) {
                                 return a.x == b.x && a.y == b.y;
                             }),
                 points.end());
    // No, one or two distinct points come back as they are, so callers must accept a hull that
    // encloses nothing.
    if (points.size() < 3) return points;
    std::vector<PicturePoint> hull(2 * points.size());
    size_t k = 0;
    // A point is dropped once the next one shows it to be inside or on a straight edge (<= 0). For
    // the corners (0,0), (0,1), (1,0), (1,1), (1,0) pushes out (0,1), which the upper chain picks
    // up again.
    for (size_t i = 0; i < points.size(); ++i) {  // lower chain
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Starts left of the last point, which already ends the lower chain; `lower` keeps that point
    // from being popped.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);  // the last point is the first again
    return hull;
}

bool ChooseFrameVessel(Scene* scene, const std::string& wanted, std::string* error) {
    if (!wanted.empty()) {
        // Stored before the check, so the name stays in the scene even when false is returned.
        scene->frameVessel = wanted;
        if (sim::FindVessel(wanted.c_str())) return true;
        *error = "--frame names no vessel of the scenario: '" + wanted + "'";
        return false;
    }
    for (const SceneVessel& vessel : scene->vessels)
        if (!vessel.doors.empty()) {
            scene->frameVessel = vessel.name;
            return true;
        }
    // Keeping the name, not the focus, holds the view on this vessel when the focus later moves.
    OBJHANDLE focus = FrameVessel(sim::Vessels());
    scene->frameVessel = focus ? VesselName(focus) : std::string();
    return true;
}

ViewFrame FrameOf(const std::string& frameVessel, std::string* frameName) {
    OBJHANDLE vessel = frameVessel.empty() ? nullptr : sim::FindVessel(frameVessel.c_str());
    // The caller gets the name of the vessel really used, which may differ from the one asked for.
    if (!vessel) vessel = FrameVessel(sim::Vessels());
    *frameName = vessel ? VesselName(vessel) : std::string();
    return ViewOf(vessel);
}

TopView CaptureTopView(Scene* scene, ViewDetail detail) {
    std::string frameName;
    ViewFrame frame = FrameOf(scene->frameVessel, &frameName);
    return CaptureTopViewIn(scene, frame, frameName, detail);
}

TopView CaptureTopViewIn(Scene* scene, const ViewFrame& frame, const std::string& frameName,
                         ViewDetail detail) {
    TopView view;
    view.time = sim::SimTime();
    view.frameName = frameName;
    if (detail == ViewDetail::Picture) ReadAnimationStates(scene);
    // Distance limits pictures only; StateOnly takes vessels however far away, and leaves the
    // areas empty.
    for (const SceneVessel& vessel : scene->vessels)
        if (detail == ViewDetail::StateOnly || IsNear(vessel.handle, frame))
            view.vessels.push_back(CaptureVessel(vessel, frame, detail));
    if (detail == ViewDetail::Picture) {
        ReadAreas(scene);
        AddAreas(*scene, frame, &view);
    }
    return view;
}

std::string WalkerLabel(const std::string& vesselName) {
    const std::string prefix = "UMmu_";
    if (vesselName.compare(0, prefix.size(), prefix) != 0 || vesselName.size() == prefix.size())
        return vesselName;
    std::string rest = vesselName.substr(prefix.size());
    // Only the first dash splits: "UMmu_Doc-Ann-Lee" is "Doc Ann-Lee", and without a dash there is
    // no role.
    const size_t dash = rest.find('-');
    std::string role = dash == std::string::npos ? "" : rest.substr(0, dash);
    std::string person = dash == std::string::npos ? rest : rest.substr(dash + 1);
    for (char& c : person)
        if (c == '_') c = ' ';
    // A role with nobody after it ("UMmu_Doc-") falls back to the full name.
    if (person.empty()) return vesselName;
    return role.empty() ? person : role + " " + person;
}

}  // namespace app
