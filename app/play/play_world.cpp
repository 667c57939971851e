#include "app/play/play_world.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/cli/text_format.h"
#include "app/events/event_output.h"
#include "app/script/vessel_names.h"
#include "sim/face/motion.h"
#include "sim/face/sim.h"
#include "sim/formats/geometry.h"

namespace app::play {

namespace {

namespace fs = std::filesystem;

// PlaySession starts at index 1, which is factor 1 here; an entry put in front of it would change
// the warp a session starts with.
constexpr double kWarpFactors[] = {0.1, 1, 10, 100, 1000};
constexpr int kWarpLevels = sizeof kWarpFactors / sizeof kWarpFactors[0];
constexpr double kLargestZoom = 64;
constexpr size_t kBoxTextCapacity = 255;  // what an input box takes
constexpr int kMostSaveNumbers = 9999;

// "\"text\"" as the events quote it -> text: the quotes go, an escaped quote is a quote again
// (the other escapes stand for control characters and stay as they are).
std::string Unquoted(const char* text) {
    // Null text counts as empty. Text without a quote at both ends comes back unchanged, and the
    // size test keeps a lone quote from counting as both ends.
    std::string quoted = text ? text : "";
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return quoted;
    std::string plain;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        // The last test keeps the closing quote from being taken for an escaped one: in "a\" the
        // backslash stands right before the closing quote, so it is kept and the result is a\.
        if (quoted[i] == '\\' && quoted[i + 1] == '"' && i + 2 < quoted.size()) ++i;
        plain += quoted[i];
    }
    return plain;
}

// Moves the focus one place along the vessel list, round the ends; with no vessels nothing
// changes, not even the notice.
void SetFocusBy(int direction, PlaySession* session) {
    std::vector<OBJHANDLE> vessels = sim::Vessels();
    if (vessels.empty()) return;
    int count = static_cast<int>(vessels.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (vessels[i] == sim::Focus()) at = i;
    // The remainder of a negative number is negative in C++, hence the second step: from 0 by -1
    // among 3 vessels gives -1, then 2, the last one. A focus that is not in the list leads to the
    // first vessel in either direction.
    int next = at < 0 ? 0 : ((at + direction) % count + count) % count;
    sim::SetFocus(vessels[next]);
    session->notice.clear();
}

// Where the vessel is in the base's frame; false when either is gone.
bool PlaceInBase(OBJHANDLE base, OBJHANDLE vessel, VECTOR3* local) {
    VECTOR3 baseAt{0, 0, 0}, vesselAt{0, 0, 0};
    MATRIX3 baseRotation = sim::Identity(), vesselRotation = sim::Identity();
    if (!base || !sim::VesselPose(base, &baseAt, &baseRotation) ||
        !sim::VesselPose(vessel, &vesselAt, &vesselRotation))
        return false;
    *local = sim::TMul(baseRotation, sim::Sub(vesselAt, baseAt));
    return true;
}

// One cell of the map per press, from where the walk now heads (or from where the walker is).
void WalkFocus(const PlayInput& input, PlaySession* session) {
    OBJHANDLE walker = sim::Focus();
    if (!walker || !session->base || walker == session->base) {
        session->notice = "the focus vessel does not walk: Tab to a crew member first";
        return;
    }
    VECTOR3 at{0, 0, 0};
    if (!PlaceInBase(session->base, walker, &at)) return;
    // Keys pressed while the walk goes on add up: each moves the target a cell further.
    VECTOR3 from = walker == session->walker && sim::Walking(walker) ? session->walkTarget : at;
    double cell = session->window.metresPerColumn;
    VECTOR3 target{from.x + input.walkX * cell, 0, from.z + input.walkZ * cell * 2};
    std::string why;
    if (!sim::Walk(walker, session->base, target, &why)) {
        session->notice = "cannot walk: " + why;
        return;
    }
    session->walker = walker;
    session->walkTarget = target;
    session->notice.clear();
}

// The base's action area nearest to the walker, in the base's frame; false when it has none.
bool NearestArea(PlaySession* session, OBJHANDLE walker, SceneArea* nearest) {
    VECTOR3 at{0, 0, 0};
    if (!PlaceInBase(session->base, walker, &at)) return false;
    ReadAreas(&session->scene);
    double best = -1;
    for (const SceneArea& area : session->scene.areas) {
        if (area.owner != session->base) continue;
        const double dx = area.centre.x - at.x, dz = area.centre.z - at.z;
        if (best >= 0 && dx * dx + dz * dz >= best) continue;
        best = dx * dx + dz * dz;
        *nearest = area;
    }
    return best >= 0;
}

// Enter works the area the walker stands in; standing in none, it walks to the nearest one,
// where the next Enter works it, so that every area is in reach whatever the map's zoom.
void WorkArea(PlaySession* session) {
    OBJHANDLE walker = sim::Focus();
    std::string why;
    SceneArea area;
    if (!walker) {
        session->notice = "no focus vessel";
    } else if (sim::WorkActionArea(walker, &why)) {
        session->notice.clear();
    } else if (walker != session->base && NearestArea(session, walker, &area) &&
               sim::Walk(walker, session->base, _V(area.centre.x, 0, area.centre.z), &why)) {
        session->walker = walker;
        session->walkTarget = _V(area.centre.x, 0, area.centre.z);
        session->notice = "walking to action area " + std::to_string(area.id) + " of " +
                          area.ownerName + "; Enter there works it";
    } else {
        session->notice = "no action: " + why;
    }
}

// A given savePath is used again for every save; without one, each save looks for the next free
// name, and an empty path means none was left.
void Save(PlaySession* session) {
    std::string path = session->savePath.empty()
                           ? NextSavePath(session->scenarioFolder, session->scenarioPath)
                           : session->savePath;
    if (path.empty()) {
        session->notice = "cannot save: every save name is taken";
        return;
    }
    std::string why;
    if (sim::SaveScenario(path.c_str(), &why))
        session->notice = "saved to " + path;
    else
        session->notice = "cannot save the scenario: " + why;
}

// The key with its modifiers as run's KEY event and the status line name it: "E shift".
std::string KeyText(const PlayInput& input) {
    std::string text = input.keyName;
    if (input.modifiers & sim::kShift) text += " shift";
    if (input.modifiers & sim::kCtrl) text += " ctrl";
    return text;
}

// The vessels an eject key made are marked on the map, and the status line says where the
// last one is.
void NoteEjected(const std::vector<OBJHANDLE>& before, PlaySession* session) {
    for (OBJHANDLE vessel : sim::Vessels()) {
        if (std::find(before.begin(), before.end(), vessel) != before.end()) continue;
        session->ejected.push_back(vessel);
        VECTOR3 at{0, 0, 0};
        if (!PlaceInBase(session->base, vessel, &at)) continue;
        session->notice = VesselName(vessel) + " ejected to x " + FixedText(at.x, 1) + ", z " +
                          FixedText(at.z, 1) + " m of " + VesselName(session->base) +
                          " (! on the map)";
    }
}

// The hangar takes its keys only without Shift and Ctrl, as the simulator passes them; in a
// terminal a capital letter is Shift, so a key held so that the vessel did not take says why.
void PressKey(const PlayInput& input, PlaySession* session) {
    DWORD key = 0;
    if (!sim::KeyCodeByName(input.keyName.c_str(), &key)) return;
    if (session->events)
        AddPlayLine(session->events, EventLine(sim::SimTime(), "KEY", KeyText(input).c_str()));
    OBJHANDLE focus = sim::Focus();
    const bool eject = input.keyName == "Esc";
    const std::vector<OBJHANDLE> before = eject ? sim::Vessels() : std::vector<OBJHANDLE>();
    int taken = sim::PressKey(key, input.modifiers);
    if (taken < 0) {
        session->notice = "no focus vessel for the key";
    } else if (taken == 0 && input.modifiers != 0) {
        const char* held = input.modifiers & sim::kCtrl ? "Ctrl" : "Shift";
        session->notice = "key " + KeyText(input) + " ignored: " + VesselName(focus) +
                          " takes keys only without Shift or Ctrl; a capital or Caps Lock is " +
                          held;
    } else {
        session->notice.clear();
        if (eject && taken > 0) NoteEjected(before, session);
    }
}

}  // namespace

void ReceivePlayEvent(void* user, double simTime, const char* kind, const char* text) {
    PlayEvents* events = static_cast<PlayEvents*>(user);
    // HUD and DEBUG events replace the current text and are also kept as lines, where their text
    // stays quoted.
    if (kind && strcmp(kind, "HUD") == 0) events->hud = Unquoted(text);
    if (kind && strcmp(kind, "DEBUG") == 0) events->debug = Unquoted(text);
    AddPlayLine(events, EventLine(simTime, kind ? kind : "", text ? text : ""));
}

// Trimming after the push drops the oldest lines, so the new one always stays.
void AddPlayLine(PlayEvents* events, const std::string& line) {
    events->lines.push_back(line);
    while (events->lines.size() > kPlayEventLines) events->lines.pop_front();
}

double WarpFactor(const PlaySession& session) {
    // Levels outside the table are held to its ends: -1 gives 0.1 and 7 gives 1000.
    int level = session.warpLevel < 0 ? 0 : session.warpLevel;
    return kWarpFactors[level < kWarpLevels ? level : kWarpLevels - 1];
}

void ApplyPlayInput(PlaySession* session, const PlayInput& input) {
    switch (input.action) {
        case PlayAction::VesselKey:
            return PressKey(input, session);
        case PlayAction::NextFocus:
            return SetFocusBy(1, session);
        case PlayAction::PreviousFocus:
            return SetFocusBy(-1, session);
        case PlayAction::Walk:
            return WalkFocus(input, session);
        case PlayAction::WorkArea:
            return WorkArea(session);
        case PlayAction::Save:
            return Save(session);
        case PlayAction::WarpUp:
            if (session->warpLevel + 1 < kWarpLevels) ++session->warpLevel;
            sim::SetWarp(WarpFactor(*session));
            return;
        case PlayAction::WarpDown:
            if (session->warpLevel > 0) --session->warpLevel;
            sim::SetWarp(WarpFactor(*session));
            return;
        case PlayAction::ZoomIn:
            // Starting from 1, doubling reaches exactly 64 and halving comes back to exactly 1, so
            // both limits are met without rounding.
            if (session->zoom < kLargestZoom) session->zoom *= 2;
            return;
        case PlayAction::ZoomOut:
            if (session->zoom > 1) session->zoom /= 2;
            return;
        case PlayAction::Help:
            session->showKeys = !session->showKeys;
            return;
        case PlayAction::Pause:
            session->paused = !session->paused;
            return;
        case PlayAction::Quit:
            session->quit = true;
            return;
        case PlayAction::None:
            return;
    }
}

void ApplyBoxKey(PlaySession* session, BoxKey key, int code) {
    switch (key) {
        case BoxKey::Type:
            // Characters beyond the capacity are dropped; the text typed so far stays.
            if (session->boxText.size() < kBoxTextCapacity)
                session->boxText += static_cast<char>(code);
            return;
        case BoxKey::Erase:
            if (!session->boxText.empty()) session->boxText.pop_back();
            return;
        case BoxKey::Answer:
            // A refused answer leaves boxText as it is, so the player can correct it and answer
            // again.
            if (sim::AnswerInputBox(session->boxText.c_str())) {
                session->notice.clear();
                session->boxText.clear();
            } else {
                session->notice = "the box refused \"" + session->boxText + "\"";
            }
            return;
        case BoxKey::Cancel:
            sim::CancelInputBox();
            session->boxText.clear();
            session->notice = "input box cancelled";
            return;
        case BoxKey::Quit:
            session->quit = true;
            return;
        case BoxKey::None:
            return;
    }
}

std::string NextSavePath(const std::string& scenarioFolder, const std::string& scenarioPath) {
    // Takes the file name without folder or last extension: "Scenarios/Base.scn" gives "Base" and
    // the first candidate "Base-saved-1.scn".
    std::string stem = fs::path(scenarioPath).stem().string();
    for (int n = 1; n <= kMostSaveNumbers; ++n) {
        fs::path candidate =
            fs::path(scenarioFolder) / (stem + "-saved-" + std::to_string(n) + ".scn");
        std::error_code failure;
        // The status is that of a link itself, not of its target, so a dangling link also counts
        // as a taken name. Passing the error code keeps a failed lookup from throwing.
        if (!fs::exists(fs::symlink_status(candidate, failure))) return candidate.string();
    }
    return std::string();
}

}  // namespace app::play
