/*
 * Records a run as JSON text and puts it into one page at the end. RecordFrame captures the scene
 * and appends to lists in the ReplayRecorder, which carries the state between the callbacks.
 * Meshes and vessels go once into tables and are referred to by index. Positions stand in every
 * frame, but offsets, doors, animation states, crew and areas only when they differ from what was
 * last written, so a reader must go through the frames in order and carry values forward. PageData
 * joins the lists into the text that WritePage hands to ReplayPage.
 */
#include "app/watch/replay.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/cli/text_format.h"
#include "app/watch/picture.h"
#include "app/watch/replay_model.h"
#include "app/watch/replay_page.h"
#include "sim/face/sim.h"
#include "sim/formats/event_text.h"
#include "sim/formats/mesh_file.h"
#include "sim/formats/text_lines.h"

namespace app {

namespace {

using nlohmann::json;

constexpr double kCoordinateResolution = 100;  // per metre: centimetres
constexpr double kTimeResolution = 1e6;        // per second

// Rounding also decides what counts as a change, since IfChanged and AddAreas compare rounded
// values: 1.2341 and 1.2339 are both 1.23 at 100 per metre, so nothing new is written.
double Rounded(double value, double resolution) {
    double r = std::round(value * resolution) / resolution;
    return r == 0 ? 0 : r;  // no "-0"
}

double Metres(double value) {
    return Rounded(value, kCoordinateResolution);
}

// With this handler nlohmann::json replaces bytes that are not valid UTF-8, where its default
// would throw in the middle of a recording.
std::string Text(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The lists hold items joined by commas, without the brackets, which PageData puts around them.
void Append(std::string* list, const std::string& item) {
    if (!list->empty()) *list += ',';
    *list += item;
}

json PointJson(const PicturePoint& p) {
    return json::array({Metres(p.x), Metres(p.y)});
}

// The index of a mesh in the mesh table, which takes it in when it is new.
int MeshId(ReplayRecorder* recorder, const sim::Mesh* mesh) {
    auto found = recorder->meshIds.find(mesh);
    if (found != recorder->meshIds.end()) return found->second;
    // The size before insertion is the place the mesh takes in the list. Map entry and list item
    // must be added together, or later ids would point at the wrong mesh.
    int id = static_cast<int>(recorder->meshIds.size());
    recorder->meshIds[mesh] = id;
    Append(&recorder->meshes, Text(MeshJson(*mesh)));
    return id;
}

// The vessel's meshes by slot (null for a slot without a mesh) and its translate components.
void AddModel(ReplayRecorder* recorder, OBJHANDLE vessel, json* entry) {
    json meshes = json::array();
    for (UINT m = 0; m < sim::MeshCount(vessel); ++m) {
        const sim::Mesh* mesh = sim::VesselMesh(vessel, m);
        // An empty slot gets null and is not left out, so that a place in the array stays the slot
        // number.
        meshes.push_back(mesh ? json(MeshId(recorder, mesh)) : json(nullptr));
    }
    (*entry)["meshes"] = meshes;
    (*entry)["anims"] = TranslateComponentsJson(vessel);
}

// What does not change while a vessel exists: its outlines, meshes, animations, doors' names
// and airlock.
json VesselTableEntry(ReplayRecorder* recorder, const ViewVessel& vessel) {
    json groups = json::array();
    // Follows the rule of OutlineGroup in picture.cpp: the largest outline that belongs to no
    // door, or 0 when there is none. Both must change together for the page and the picture to
    // agree on the ground plan.
    size_t outline = 0;
    double largest = -1;
    for (size_t g = 0; g < vessel.groups.size(); ++g) {
        const GroupOutline& group = vessel.groups[g];
        json hull = json::array();
        for (const PicturePoint& p : group.hull) hull.push_back(PointJson(p));
        groups.push_back({{"k", Latin1ToUtf8(group.doorKey)}, {"h", hull}});
        double area = 0;
        for (size_t i = 0; i < group.hull.size(); ++i) {
            const PicturePoint &a = group.hull[i], &b = group.hull[(i + 1) % group.hull.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if (group.doorKey.empty() && std::fabs(area) > largest) {
            largest = std::fabs(area);
            outline = g;
        }
    }
    json names = json::object();
    for (const SceneDoor& door : vessel.scene->doors)
        names[Latin1ToUtf8(door.key)] = Latin1ToUtf8(door.name);
    json entry = {{"name", Latin1ToUtf8(vessel.name)},
                  {"cls", Latin1ToUtf8(vessel.className)},
                  {"walker", vessel.walker},
                  {"label", Latin1ToUtf8(vessel.label)},
                  {"outline", outline},
                  {"groups", groups},
                  {"doorNames", names}};
    const SceneAirlock& a = vessel.scene->airlock;
    entry["airlock"] = vessel.scene->hasAirlock
                           ? json::array({Metres(a.xMin), Metres(a.xMax), Metres(a.zMin),
                                          Metres(a.zMax), Metres(a.yMin), Metres(a.yMax)})
                           : json(nullptr);
    AddModel(recorder, vessel.handle, &entry);
    return entry;
}

// A vessel enters the table when it is first seen, so its entry describes it as it was at that
// moment. As with meshes, the id is the entry's place in the list.
int VesselId(ReplayRecorder* recorder, const ViewVessel& vessel) {
    auto found = recorder->ids.find(vessel.handle);
    if (found != recorder->ids.end()) return found->second;
    int id = static_cast<int>(recorder->ids.size());
    recorder->ids[vessel.handle] = id;
    Append(&recorder->vessels, Text(VesselTableEntry(recorder, vessel)));
    return id;
}

// Sets frame[key][id] to value when it differs from what the last frame held.
void IfChanged(std::map<int, std::string>* last, int id, const json& value, const char* key,
               json* frame) {
    // The first value for an id is written even when it is an empty list. After that, a missing
    // key means "as before".
    std::string text = Text(value);
    auto found = last->find(id);
    if (found != last->end() && found->second == text) return;
    (*last)[id] = text;
    (*frame)[key][std::to_string(id)] = value;
}

void AddVessel(ReplayRecorder* recorder, const ViewVessel& vessel, json* frame) {
    int id = VesselId(recorder, vessel);
    (*frame)["v"].push_back(
        json::array({id, Metres(vessel.origin.x), Metres(vessel.origin.y),
                     Rounded(vessel.angleDegrees, kCoordinateResolution), Metres(vessel.height)}));
    json offsets = json::array();
    // Groups that have not moved are left out. When the last one returns to its place, the list
    // becomes empty, which differs from the text before and is written, so that the old offsets
    // end.
    for (size_t g = 0; g < vessel.offsets.size(); ++g)
        if (vessel.offsets[g].x != 0 || vessel.offsets[g].y != 0)
            offsets.push_back(
                json::array({g, Metres(vessel.offsets[g].x), Metres(vessel.offsets[g].y)}));
    IfChanged(&recorder->offsets, id, offsets, "o", frame);
    json doors = json::array();
    // A door's position runs from 0 to 1, so it keeps four decimals where coordinates keep two.
    for (const SceneDoor& door : vessel.scene->doors)
        doors.push_back(
            json::array({Latin1ToUtf8(door.key), door.state, Rounded(door.position, 1e4)}));
    IfChanged(&recorder->doors, id, doors, "d", frame);
    IfChanged(&recorder->states, id, AnimationStatesJson(vessel.scene->animationStates), "s",
              frame);
    if (vessel.scene->carriesCrew && !vessel.walker) {
        json names = json::array();
        for (const SceneMember& member : vessel.scene->crew)
            names.push_back(Latin1ToUtf8(member.Label()));
        json crew = {{"n", vessel.scene->crew.size()}, {"a", names}};
        // Null says that there is no airlock, as distinct from 0 for one without a free seat.
        crew["s"] =
            vessel.scene->hasAirlock ? json(vessel.scene->airlock.freeSeats) : json(nullptr);
        IfChanged(&recorder->crew, id, crew, "c", frame);
    }
}

void AddAreas(ReplayRecorder* recorder, const TopView& view, json* frame) {
    json areas = json::array();
    for (const ViewArea& area : view.areas)
        areas.push_back(
            json::array({Latin1ToUtf8(area.owner), area.id, Metres(area.centre.x),
                         Metres(area.centre.y), Metres(area.radius), Metres(area.height)}));
    // `started` is still false during the first frame, which therefore carries the areas even when
    // there are none. RecordFrame must set it only after this call.
    std::string text = Text(areas);
    if (text == recorder->areas && recorder->started) return;
    recorder->areas = text;
    (*frame)["a"] = areas;
}

void Widen(ReplayRecorder* recorder, const TopView& view) {
    PictureBox box = DrawingBox(view);
    // Kept as edges, because two boxes are joined by taking the outer edges. PageData turns them
    // back into a width and a height. The box only grows, so it covers the views of the whole
    // recording.
    if (!recorder->hasBox) {
        recorder->minX = box.minX;
        recorder->minY = box.minY;
        recorder->maxX = box.minX + box.width;
        recorder->maxY = box.minY + box.height;
        recorder->hasBox = true;
        return;
    }
    recorder->minX = std::min(recorder->minX, box.minX);
    recorder->minY = std::min(recorder->minY, box.minY);
    recorder->maxX = std::max(recorder->maxX, box.minX + box.width);
    recorder->maxY = std::max(recorder->maxY, box.minY + box.height);
}

json EventJson(const RecordedEvent& event) {
    json out = json::array(
        {Rounded(event.time, kTimeResolution), Latin1ToUtf8(event.kind), Latin1ToUtf8(event.text)});
    // The fourth element is there only when UnquotedEventText gives a plain form, so a reader must
    // check the length.
    std::string plain;
    if (sim::UnquotedEventText(event.text, &plain)) out.push_back(Latin1ToUtf8(plain));
    return out;
}

// The data as one JSON text that can stand inside a script element.
std::string PageData(const ReplayRecorder& recorder) {
    json events = json::array();
    for (const RecordedEvent& event : recorder.events) events.push_back(EventJson(event));
    std::string data = "{\"frame\":" + Text(Latin1ToUtf8(recorder.frameName)) +
                       ",\"step\":" + Text(kReplayFrameSeconds) + ",\"box\":" +
                       Text(json::array({Metres(recorder.minX), Metres(recorder.minY),
                                         Metres(recorder.maxX - recorder.minX),
                                         Metres(recorder.maxY - recorder.minY)})) +
                       ",\"meshes\":[" + recorder.meshes + "],\"vessels\":[" + recorder.vessels +
                       "],\"frames\":[" + recorder.frames + "],\"events\":" + Text(events) + "}";
    std::string safe;
    for (size_t i = 0; i < data.size(); ++i) {
        // In JSON text a '<' can stand only inside a string, where this escape is allowed, so the
        // parsed data stays the same.
        if (data[i] == '<' && i + 1 < data.size() && data[i + 1] == '/') {
            safe += "<\\/";  // "</script>" would end the element; "\/" is "/" in JSON
            ++i;
        } else {
            safe += data[i];
        }
    }
    return safe;
}

}  // namespace

namespace {

// A frame of the scene now when one is due (the first always), or when `force` is set.
void RecordFrame(ReplayRecorder* recorder, Scene* scene, bool force) {
    double now = sim::SimTime();
    // The small tolerance keeps a frame from waiting for another step when rounding leaves the
    // time just short of the due time.
    if (recorder->started && !force && now + 1e-9 < recorder->nextFrame) return;
    // The frame of reference is chosen once and kept, so that the coordinates of later frames and
    // the common box fit together.
    if (!recorder->started) recorder->frame = FrameOf(scene->frameVessel, &recorder->frameName);
    TopView view =
        CaptureTopViewIn(scene, recorder->frame, recorder->frameName, ViewDetail::Picture);
    json frame = {{"t", Rounded(now, kTimeResolution)}, {"v", json::array()}};
    for (const ViewVessel& vessel : view.vessels) AddVessel(recorder, vessel, &frame);
    AddAreas(recorder, view, &frame);
    Widen(recorder, view);
    Append(&recorder->frames, Text(frame));
    recorder->started = true;
    // The next multiple of the interval, not the time now plus the interval, so that delays do not
    // add up: with 0.5 seconds, a frame at 1.2 makes 1.5 the next due time. A step across several
    // multiples gives one frame.
    recorder->nextFrame = (std::floor(now / kReplayFrameSeconds + 1e-9) + 1) * kReplayFrameSeconds;
}

// Records the scene before it has moved on; later calls do nothing, as FrameAfterStep takes over.
bool FirstFrame(void* self, Scene* scene, double, bool first, std::string*) {
    if (first) RecordFrame(static_cast<ReplayRecorder*>(self), scene, true);
    return true;
}

bool FrameAfterStep(void* self, Scene* scene, std::string*) {
    RecordFrame(static_cast<ReplayRecorder*>(self), scene, false);
    return true;
}

bool WritePage(void* self, Scene* scene, std::string* error) {
    ReplayRecorder* recorder = static_cast<ReplayRecorder*>(self);
    // Forced, so that the page ends with the scene's last state even between due times. The frame
    // before it can bear the same time.
    RecordFrame(recorder, scene, true);
    std::string page = ReplayPage(PageData(*recorder));
    std::string why;
    if (sim::WriteTextFile(recorder->path, page, &why)) return true;
    *error = "cannot write the replay page: " + why;
    return false;
}

}  // namespace

// The three callbacks share `recorder` through the bare pointer kept here, so it must outlive the
// run.
Watcher ReplayWatcher(ReplayRecorder* recorder) {
    return Watcher{recorder, FirstFrame, FrameAfterStep, WritePage};
}

}  // namespace app
