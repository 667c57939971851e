/*
 * Composes the whole screen as strings and leaves the painting to the caller. ComposePlayScreen
 * builds the lower lines first, because their number decides how many rows the map gets.
 * PlayWindow then picks the part of the world to show, DrawTopView draws it, and the side panel is
 * joined to the map row by row. Text that is too long is cut, not wrapped, so the layout depends
 * on the terminal's size and not on the content.
 */
#include "app/play/play_screen.h"

#include <algorithm>

#include "app/cli/text_format.h"
#include "app/play/hangar_layout.h"

namespace app::play {

namespace {

constexpr int kSidePanelWidth = 46;
// Together with kSidePanelWidth this sets the width, 66 columns, below which the side panel is
// left out.
constexpr int kNarrowestMap = 20;
constexpr int kFewestEventLines = 3;

// Shown in the side panel, so text beyond kSidePanelWidth is cut, and lines beyond the map's
// height do not appear.
constexpr const char* kKeyLines[] = {
    "Keys",
    " letters, digits, Esc  to the focus vessel",
    "   (Shift and Ctrl with them where the",
    "   terminal tells: A = Shift-A, ^A = Ctrl-A)",
    " Tab / Shift-Tab  next / previous vessel",
    " arrow keys       walk the focus crew member",
    " Enter            work the action area it",
    "                  stands in",
    " F5               save the scenario",
    " ] / [            time faster / slower",
    " Ctrl-P           pause / go on",
    " + / -            zoom in / out",
    " F1 or ?          these keys / the panel",
    " Ctrl-Q           end",
    "Input box open: type, Backspace, Enter to",
    " answer, Esc to cancel",
    "Hangar: G front door, O second large door,",
    " K rear door, 3-6 storage bays 1-4; the",
    " airlock doors only from their action areas",
    " 0 and 1; S status, 1/2 select, E EVA,",
    " Esc eject, M add crew, C EVA mesh \"mmu\"",
};

std::string Fit(const std::string& text, int width) {
    // The sign is tested before the cast, as a negative width would become a huge size_t and cut
    // nothing.
    if (width <= 0) return std::string();
    return text.size() > static_cast<size_t>(width) ? text.substr(0, width) : text;
}

// Cuts as well as fills, so the result is exactly width characters and the columns after it line
// up.
std::string Pad(const std::string& text, int width) {
    std::string fitted = Fit(text, width);
    fitted.resize(std::max(width, 0), ' ');
    return fitted;
}

// One decimal; SidePanel uses it for positions in metres too.
std::string Seconds(double value) {
    return FixedText(value, 1);
}

std::string DoorLine(const DoorStatus& door) {
    // The three padded columns take 25 + 2 + 9 = 36 characters, which leaves 10 of the panel's 46
    // for the position. A long door name is cut so that it cannot push the state out of view.
    std::string key = HangarDoorKey(door.number);
    return Pad("DOOR" + std::to_string(door.number) + " " + door.name, 25) + Pad(key, 2) +
           Pad(DoorStateName(door.state), 9) + FixedText(door.position, 2);
}

std::vector<std::string> CrewLines(const PlayState& state) {
    std::vector<std::string> lines;
    // An empty name means that no vessel has the focus, so the panel has no crew part.
    if (state.focusName.empty()) return lines;
    if (state.focusWalks) {
        lines.push_back(state.focusName + ": a crew member on foot");
        return lines;
    }
    lines.push_back("Crew of " + state.focusName + ": " + std::to_string(state.crew.size()) +
                    " aboard");
    if (state.hasAirlock)
        lines.push_back(" " + std::to_string(state.airlock.freeSeats) + " free seats, airlock " +
                        (state.airlock.open ? "open" : "closed"));
    for (size_t i = 0; i < state.crew.size(); ++i) {
        const CrewAboard& member = state.crew[i];
        // The number is the member's place in state.crew, counted from 0.
        lines.push_back(" " + std::to_string(i) + " " + Pad(member.role, 5) + " " + member.name +
                        ", " + std::to_string(member.age));
    }
    return lines;
}

std::vector<std::string> SidePanel(const PlayScreenInput& input) {
    std::vector<std::string> lines;
    // Replaces the whole panel, the map's legend included.
    if (input.showKeys) {
        for (const char* line : kKeyLines) lines.push_back(line);
        return lines;
    }
    // Not null here: ComposePlayScreen returns early without a state.
    const PlayState& state = *input.state;
    if (!state.doors.empty()) {
        lines.push_back("Doors of " + state.baseName + " (key, state, position)");
        for (const DoorStatus& door : state.doors) lines.push_back(DoorLine(door));
    }
    for (const std::string& line : CrewLines(state)) lines.push_back(line);
    if (!state.others.empty()) lines.push_back("Vessels (x, z in metres)");
    // The focus mark wins over the ejected mark: an ejected member with the focus gets '@', and
    // the word "ejected" at the end of the line still tells its condition.
    for (const OtherVessel& other : state.others)
        lines.push_back(std::string(other.focus     ? " @ "
                                    : other.ejected ? " ! "
                                                    : " o ") +
                        other.name + " " + Seconds(other.x) + " " + Seconds(other.z) +
                        (other.walking ? " walking" : "") + (other.ejected ? " ejected" : ""));
    // Repeats the glyphs of LeafGlyph and the 'A' of DrawTopView, so a change there has to be made
    // here as well.
    lines.push_back("Map: = closed  . open  ~ moving  A airlock");
    lines.push_back("     * action area  @ focus  o vessel");
    lines.push_back("     ! ejected crew member");
    return lines;
}

std::string TitleLine(const PlayScreenInput& input) {
    const PlayState& state = *input.state;
    // A warp below 1 gets a decimal, since 0.1 without one would read as 0.
    std::string title = "keldron-sim play  t " + Seconds(input.simTime) + " s  warp x" +
                        FixedText(input.warp, input.warp < 1 ? 1 : 0) +
                        (input.paused ? "  PAUSED" : "") + "  zoom x" + FixedText(input.zoom, 0) +
                        "  focus ";
    title += state.focusName.empty() ? std::string("none")
                                     : state.focusName + " (" + state.focusClass + ")";
    return title + "  F1 keys";
}

// Gives 4 + eventLines lines whatever the input holds, for eventLines of 0 or more. The map's
// height is worked out from this number, so a line added only at times would make the map jump.
std::vector<std::string> LowerLines(const PlayScreenInput& input, int eventLines) {
    std::vector<std::string> lines;
    lines.push_back("HUD: " + input.hud);
    lines.push_back("DEBUG: " + input.debug);
    if (input.boxOpen)
        lines.push_back("INPUT " + input.boxTitle + ": " + input.boxText +
                        "_   (Enter answers, Esc cancels)");
    else
        lines.push_back(input.notice);
    // The line above is there even when the notice is empty, which keeps this heading in its row
    // when a box opens or closes.
    lines.push_back("Events");
    std::vector<std::string> recent;
    if (input.events) {
        size_t count = input.events->size();
        // Takes the newest events: with 10 events and 4 lines, first is 6 and entries 6 to 9 are
        // shown, oldest at the top.
        size_t first = count > static_cast<size_t>(eventLines) ? count - eventLines : 0;
        for (size_t i = first; i < count; ++i) recent.push_back((*input.events)[i]);
    }
    // Fills up with blank lines when there are fewer events, or no list at all.
    recent.resize(std::max(eventLines, 0));
    lines.insert(lines.end(), recent.begin(), recent.end());
    return lines;
}

}  // namespace

std::string DoorStateName(int state) {
    switch (state) {
        case 0:
            return "closed";
        case 1:
            return "open";
        case 2:
            return "closing";
        case 3:
            return "opening";
        default:
            // Keeps an unexpected number visible instead of passing it off as a known state.
            return "state " + std::to_string(state);
    }
}

ViewWindow PlayWindow(const PlayState& state, double zoom, int width, int height) {
    // Without an outline the view falls back to a square of 100 m around the origin.
    ViewBox box = state.scene.hasOutline ? state.scene.outline : ViewBox{-50, 50, -50, 50};
    ViewWindow window = WindowAround(box, width, height);
    // A zoom below 1 is treated as 1, which also keeps zero out of the division below.
    if (zoom <= 1) return window;
    // Zoom 4 turns 2 m per column into 0.5. The centre moves to the focus vessel only here,
    // because the box no longer fits the map.
    window.metresPerColumn /= zoom;
    window.centreX = state.focusX;
    window.centreZ = state.focusZ;
    return window;
}

std::vector<std::string> ComposePlayScreen(const PlayScreenInput& input, int width, int height,
                                           ViewWindow* windowUsed) {
    std::vector<std::string> screen;
    // The result is empty and windowUsed stays as it was, so a caller keeps its earlier window.
    if (!input.state || width <= 0 || height <= 0) return screen;
    // A fifth of the screen: 40 rows give 8 event lines, so 12 lower lines and, after the title,
    // 27 rows of map. Below 20 rows the minimum of 3 applies.
    int eventLines = std::max(kFewestEventLines, height / 5);
    std::vector<std::string> lower = LowerLines(input, eventLines);
    int mapHeight = std::max(height - 1 - static_cast<int>(lower.size()), 0);
    int panelWidth = width >= kNarrowestMap + kSidePanelWidth ? kSidePanelWidth : 0;
    // One column goes to the blank between map and panel: a width of 100 leaves 53 for the map.
    int mapWidth = width - panelWidth - (panelWidth > 0 ? 1 : 0);
    // Takes the map's size, not the screen's, and the same size goes to DrawTopView; otherwise the
    // scale and the centre would not match the grid.
    ViewWindow window = PlayWindow(*input.state, input.zoom, mapWidth, mapHeight);
    if (windowUsed) *windowUsed = window;
    std::vector<std::string> map = DrawTopView(input.state->scene, window, mapWidth, mapHeight);
    std::vector<std::string> panel = SidePanel(input);
    screen.push_back(Fit(TitleLine(input), width));
    for (int row = 0; row < mapHeight; ++row) {
        // Each map row is mapWidth characters long, blanks included, so the panel starts in the
        // same column on every row.
        std::string line = map[row];
        if (panelWidth > 0)
            line += " " + (static_cast<size_t>(row) < panel.size() ? Fit(panel[row], panelWidth)
                                                                   : std::string());
        screen.push_back(line);
    }
    for (const std::string& line : lower) screen.push_back(Fit(line, width));
    // On fewer than 8 rows the title and the lower lines alone are too many. Cutting from the end
    // drops events first and keeps the title and HUD longest.
    screen.resize(height);
    return screen;
}

}  // namespace app::play
