#include "app/scene/top_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "app/script/vessel_names.h"
#include "host/crew_plugin.h"
#include "host/vessel.h"
#include "sim/face/sim.h"
#include "sim/formats/mesh_file.h"

namespace app {

namespace {

constexpr const char* kAirlockPointId = "UMmu";  // a crew airlock, published for others
constexpr const char* kCrewKey = "UMMUCREW";
constexpr const char* kHeadingKey = "HEADING";
constexpr double kRadiansToDegrees = 180.0 / M_PI;

// --- frames ---

OBJHANDLE FrameVessel(const std::vector<OBJHANDLE>& vessels) {
    if (OBJHANDLE focus = sim::Focus()) return focus;
    return vessels.empty() ? nullptr : vessels.front();
}

ViewFrame ViewOf(OBJHANDLE frameVessel) {
    ViewFrame view;
    if (frameVessel && !sim::VesselPose(frameVessel, &view.origin, &view.rotation))
        view = ViewFrame();
    return view;
}

PicturePoint OwnPlane(const VECTOR3& local) {
    return PicturePoint{local.x, -local.z};
}

// --- mesh groups ---

std::string DoorKeyOf(const std::string& label) {
    std::string key = label.substr(0, label.find(' '));
    std::vector<std::string> probe = {key + " 0 0"};
    return DoorLinesOf(probe).empty() ? std::string() : key;
}

void AddGroups(OBJHANDLE vessel, bool outlines, ViewVessel* view) {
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

// --- what the vessel saves and publishes ---

void AddDoorsAndCrew(OBJHANDLE vessel, ViewVessel* view) {
    std::vector<std::string> lines;
    if (!sim::DumpVessel(vessel, &lines)) return;
    for (const DoorLine& line : DoorLinesOf(lines)) {
        ViewDoor door;
        door.line = line;
        for (const GroupOutline& group : view->groups)
            if (group.doorKey == line.key && group.label.size() > line.key.size() + 1) {
                door.name = group.label.substr(line.key.size() + 1);
                break;
            }
        view->doors.push_back(door);
    }
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string key, value;
        words >> key >> value;
        if (key == kHeadingKey) {
            std::istringstream(value) >> view->headingDegrees;
            view->hasHeading = true;
        }
        ViewMember member;
        if (key == kCrewKey && ParseCrewLine(value, &member)) view->crew.push_back(member);
        if (key == kCrewKey) view->carriesCrew = true;
    }
}

void AddAirlock(OBJHANDLE vessel, ViewVessel* view) {
    VESSEL* v = sim::Interface(vessel);
    if (!v) return;
    for (DWORD i = 0; i < v->AttachmentCount(false); ++i) {
        ATTACHMENTHANDLE point = v->GetAttachmentHandle(false, i);
        const char* id = v->GetAttachmentId(point);
        if (!id || strcmp(id, kAirlockPointId) != 0) continue;
        VECTOR3 pos{0, 0, 0}, dir{0, 0, 0}, rot{0, 0, 0};
        v->GetAttachmentParams(point, pos, dir, rot);
        view->hasAirlock = true;
        view->carriesCrew = true;
        view->airlock = ViewAirlock{pos.x, pos.y,      dir.y,
                                    dir.z, rot.x != 0, static_cast<int>(std::trunc(rot.z))};
        return;
    }
}

ViewVessel CaptureVessel(OBJHANDLE vessel, const ViewFrame& frame, ViewDetail detail) {
    ViewVessel view;
    view.handle = vessel;
    view.name = VesselName(vessel);
    if (VESSEL* v = sim::Interface(vessel))
        if (const char* className = v->GetClassName()) view.className = className;
    view.walker = view.className.compare(0, strlen(kCrewClassPrefix), kCrewClassPrefix) == 0;
    view.label = view.walker ? WalkerLabel(view.name) : view.name;
    VECTOR3 position{0, 0, 0};
    MATRIX3 rotation = sim::Identity();
    sim::VesselPose(vessel, &position, &rotation);
    view.global = position;
    view.origin = ProjectPoint(frame, position, rotation, _V(0, 0, 0));
    PicturePoint xAxis = ProjectPoint(frame, position, rotation, _V(1, 0, 0));
    view.angleDegrees =
        std::atan2(xAxis.y - view.origin.y, xAxis.x - view.origin.x) * kRadiansToDegrees;
    AddGroups(vessel, detail == ViewDetail::Picture, &view);
    AddDoorsAndCrew(vessel, &view);
    AddAirlock(vessel, &view);
    return view;
}

bool IsNear(OBJHANDLE vessel, const ViewFrame& frame) {
    VECTOR3 position{0, 0, 0};
    MATRIX3 rotation = sim::Identity();
    if (!sim::VesselPose(vessel, &position, &rotation)) return false;
    VECTOR3 d = sim::Sub(position, frame.origin);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= kSurroundingsMetres;
}

// --- action areas ---

// "AREA record owner id x y z radius ..." (the areas dump) in picture coordinates.
void AddAreas(const ViewFrame& frame, TopView* view) {
    std::vector<std::string> lines;
    sim::DumpActionAreas(&lines);
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string word, owner;
        int record = 0;
        ViewArea area;
        VECTOR3 centre{0, 0, 0};
        if (!(words >> word >> record >> owner >> area.id >> centre.x >> centre.y >> centre.z >>
              area.radius))
            continue;
        OBJHANDLE vessel = sim::FindVessel(owner.c_str());
        VECTOR3 position{0, 0, 0};
        MATRIX3 rotation = sim::Identity();
        if (!vessel || !sim::VesselPose(vessel, &position, &rotation)) continue;
        area.owner = owner;
        area.centre = ProjectPoint(frame, position, rotation, centre);
        view->areas.push_back(area);
    }
}

double Cross(const PicturePoint& o, const PicturePoint& a, const PicturePoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

PicturePoint ProjectPoint(const ViewFrame& view, const VECTOR3& position, const MATRIX3& rotation,
                          const VECTOR3& local) {
    VECTOR3 global = sim::Add(position, sim::Mul(rotation, local));
    VECTOR3 inView = sim::TMul(view.rotation, sim::Sub(global, view.origin));
    return PicturePoint{inView.x, -inView.z};
}

PicturePoint PlaceOnPicture(const ViewVessel& vessel, const PicturePoint& own) {
    double a = vessel.angleDegrees / kRadiansToDegrees;
    return PicturePoint{vessel.origin.x + own.x * std::cos(a) - own.y * std::sin(a),
                        vessel.origin.y + own.x * std::sin(a) + own.y * std::cos(a)};
}

std::vector<PicturePoint> ConvexHull(std::vector<PicturePoint> points) {
    std::sort(points.begin(), points.end(), [](const PicturePoint& a, const PicturePoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const PicturePoint& a, const PicturePoint& b) {
                                 return a.x == b.x && a.y == b.y;
                             }),
                 points.end());
    if (points.size() < 3) return points;
    std::vector<PicturePoint> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {  // lower chain
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);  // the last point is the first again
    return hull;
}

bool ParseCrewLine(const std::string& value, ViewMember* member) {
    size_t roleEnd = value.find('-');
    if (roleEnd == std::string::npos) return false;
    size_t end = value.size();
    for (int field = 0; field < 3; ++field) {  // age, pulse, weight from the end
        end = value.rfind('-', end - 1);
        if (end == std::string::npos || end <= roleEnd) return false;
    }
    member->role = value.substr(0, roleEnd);
    member->name = value.substr(roleEnd + 1, end - roleEnd - 1);
    std::replace(member->name.begin(), member->name.end(), '_', ' ');
    return !member->name.empty();
}

ViewFrame CurrentViewFrame(std::string* frameName) {
    OBJHANDLE frameVessel = FrameVessel(sim::Vessels());
    *frameName = frameVessel ? VesselName(frameVessel) : std::string();
    return ViewOf(frameVessel);
}

TopView CaptureTopView(ViewDetail detail) {
    std::string frameName;
    ViewFrame frame = CurrentViewFrame(&frameName);
    return CaptureTopViewIn(frame, frameName, detail);
}

TopView CaptureTopViewIn(const ViewFrame& frame, const std::string& frameName, ViewDetail detail) {
    TopView view;
    view.time = sim::SimTime();
    view.frameName = frameName;
    std::vector<OBJHANDLE> vessels = sim::Vessels();
    for (OBJHANDLE vessel : vessels)
        if (detail == ViewDetail::StateOnly || IsNear(vessel, frame))
            view.vessels.push_back(CaptureVessel(vessel, frame, detail));
    AddAreas(frame, &view);
    return view;
}

std::string WalkerLabel(const std::string& vesselName) {
    const std::string prefix = "UMmu_";
    if (vesselName.compare(0, prefix.size(), prefix) != 0 || vesselName.size() == prefix.size())
        return vesselName;
    std::string rest = vesselName.substr(prefix.size());
    const size_t dash = rest.find('-');
    std::string role = dash == std::string::npos ? "" : rest.substr(0, dash);
    std::string person = dash == std::string::npos ? rest : rest.substr(dash + 1);
    for (char& c : person)
        if (c == '_') c = ' ';
    if (person.empty()) return vesselName;
    return role.empty() ? person : role + " " + person;
}

}  // namespace app
