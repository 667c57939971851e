// keldron-sim play apart from the terminal: what each key asks for, what the map draws, the
// vessel lines the panel reads and the save names it picks.
#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/play/map_grid.h"
#include "app/play/play_keys.h"
#include "app/play/play_screen.h"
#include "app/play/play_state.h"
#include "app/play/play_world.h"
#include "sim/face/sim.h"
#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

using app::play::PlayAction;

// A terminal sends characters, not key presses, so the modifier has to be worked out from the
// code. A capital means Shift, and so does the sign above a digit: '#' comes back as 3 with Shift,
// which holds for a US keyboard. Ctrl with a letter arrives as the letter's place in the alphabet,
// so 19 is S. Codes 8, 9, 10 and 13 are also Backspace, Tab and the two line ends, so Ctrl with H,
// I, J or M cannot be told apart from those.
TEST(PlayKeys, LettersDigitsAndEscGoToTheVesselWithTheirModifiers) {
    struct Case {
        int code;
        bool altHeld;
        PlayAction action;
        const char* keyName;
        // Stays 0, with an empty key name, for each action that is not a key for the vessel.
        unsigned modifiers;
    };
    const Case cases[] = {
        {'g', false, PlayAction::VesselKey, "G", 0},
        {'G', false, PlayAction::VesselKey, "G", sim::kShift},
        {'3', false, PlayAction::VesselKey, "3", 0},
        {'#', false, PlayAction::VesselKey, "3", sim::kShift},
        {'!', false, PlayAction::VesselKey, "1", sim::kShift},
        {')', false, PlayAction::VesselKey, "0", sim::kShift},
        {1, false, PlayAction::VesselKey, "A", sim::kCtrl},   // Ctrl-A
        {19, false, PlayAction::VesselKey, "S", sim::kCtrl},  // Ctrl-S
        {5, false, PlayAction::VesselKey, "E", sim::kCtrl},   // Ctrl-E
        {27, false, PlayAction::VesselKey, "Esc", 0},
        {'e', true, PlayAction::None, "", 0},   // Alt-E: neither E nor Esc
        {17, false, PlayAction::Quit, "", 0},   // Ctrl-Q
        {16, false, PlayAction::Pause, "", 0},  // Ctrl-P
        {17, true, PlayAction::Quit, "", 0},
        {8, false, PlayAction::None, "", 0},  // Ctrl-H is Backspace
        {'~', false, PlayAction::None, "", 0},
        {'\t', false, PlayAction::NextFocus, "", 0},
        {KEY_BTAB, false, PlayAction::PreviousFocus, "", 0},
        {'\n', false, PlayAction::WorkArea, "", 0},
        {'\r', false, PlayAction::WorkArea, "", 0},
        {KEY_F(5), false, PlayAction::Save, "", 0},
        {']', false, PlayAction::WarpUp, "", 0},
        {'[', false, PlayAction::WarpDown, "", 0},
        {'+', false, PlayAction::ZoomIn, "", 0},
        {'-', false, PlayAction::ZoomOut, "", 0},
        {KEY_F(1), false, PlayAction::Help, "", 0},
    };
    for (const Case& c : cases) {
        app::play::PlayInput input = app::play::TranslatePlayKey(c.code, c.altHeld);
        // Compared as numbers, so that a failure prints values that can be looked up in the enum.
        EXPECT_EQ(static_cast<int>(input.action), static_cast<int>(c.action)) << c.code;
        EXPECT_EQ(input.keyName, c.keyName) << c.code;
        EXPECT_EQ(input.modifiers, c.modifiers) << c.code;
    }
}

// Up is +z and right is +x, the same way round as the map is drawn, so a walk goes where the arrow
// points on the screen.
TEST(PlayKeys, ArrowsWalkOneCellInTheirDirection) {
    struct Case {
        int code, x, z;
    };
    for (const Case& c : {Case{KEY_UP, 0, 1}, Case{KEY_DOWN, 0, -1}, Case{KEY_LEFT, -1, 0},
                          Case{KEY_RIGHT, 1, 0}}) {
        app::play::PlayInput input = app::play::TranslatePlayKey(c.code, false);
        EXPECT_EQ(static_cast<int>(input.action), static_cast<int>(PlayAction::Walk)) << c.code;
        EXPECT_EQ(input.walkX, c.x) << c.code;
        EXPECT_EQ(input.walkZ, c.z) << c.code;
    }
}

// With a box open the same codes mean other things: letters and digits are text instead of vessel
// keys, Esc cancels the box instead of reaching the vessel, and Tab and the up arrow do nothing.
// Ctrl-Q (17) still quits. 127 is the DEL code that many terminals send for Backspace, so it
// erases just as KEY_BACKSPACE does.
TEST(PlayKeys, AnOpenBoxTakesTheTyping) {
    using app::play::BoxKey;
    const std::pair<int, BoxKey> cases[] = {
        {'a', BoxKey::Type},    {' ', BoxKey::Type},         {'G', BoxKey::Type},
        {'7', BoxKey::Type},    {127, BoxKey::Erase},        {KEY_BACKSPACE, BoxKey::Erase},
        {'\n', BoxKey::Answer}, {KEY_ENTER, BoxKey::Answer}, {27, BoxKey::Cancel},
        {17, BoxKey::Quit},     {KEY_UP, BoxKey::None},      {'\t', BoxKey::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(app::play::TranslateBoxKey(c.first)), static_cast<int>(c.second))
            << c.first;
}

// One metre per column, two per row, centred on the origin: every kind of thing in its cell,
// the crew over the airlock, the door's label over its leaves, nothing outside the grid.
TEST(PlayMap, DrawsEachThingInItsCells) {
    // The expected cells fit column = floor(x + 5) and row = floor(2.5 - z / 2), with larger z
    // higher up. The outline from -4 to 4 thus takes columns 1 to 9 and rows 0 to 4.
    app::play::ViewScene scene;
    scene.hasOutline = true;
    // A box is given as x from, x to, z from, z to.
    scene.outline = app::play::ViewBox{-4, 4, -4, 4};
    app::play::ViewDoor door;
    door.number = 2;
    door.state = 3;
    // The closed box places the label: its middle, x 0 and z 3.25, falls in column 5 of row 0,
    // where the 2 is expected.
    door.closed = app::play::ViewBox{-1, 1, 3, 3.5};
    // The leaf covers columns 6 to 7, and its depth from 3 to 3.5 crosses a row border, so it
    // shows in rows 0 and 1.
    door.leaves.push_back(app::play::ViewBox{1.0, 2.9, 3, 3.5});
    scene.doors.push_back(door);
    // Covers column 2 in rows 2 and 3. The crew member at (-2.9, -0.9) falls in row 2 of that
    // column and hides one of the two A marks.
    scene.airlocks.push_back(app::play::ViewBox{-3, -2.5, -1, -0.5});
    scene.areas.push_back(app::play::ViewMark{3, -1, '*'});
    scene.crew.push_back(app::play::ViewMark{-2.9, -0.9, '@'});
    // Would be column 25 of 10: it must be dropped, not moved to the edge.
    scene.crew.push_back(app::play::ViewMark{20, 0, 'o'});
    app::play::ViewWindow window;
    window.metresPerColumn = 1;
    std::vector<std::string> expected = {
        " +---2~~-+", " |    ~~ |", " |@      |", " |A     *|", " +-------+",
    };
    EXPECT_EQ(app::play::DrawTopView(scene, window, 10, 5), expected);

    EXPECT_EQ(app::play::LeafGlyph(0), '=');
    EXPECT_EQ(app::play::LeafGlyph(1), '.');
    EXPECT_EQ(app::play::LeafGlyph(2), '~');
    EXPECT_EQ(app::play::LeafGlyph(3), '~');
    // A number that is no door state is drawn like state 0, a closed door.
    EXPECT_EQ(app::play::LeafGlyph(-1), '=');
}

TEST(PlayMap, TheWholeBaseFitsTheWindow) {
    // The hangar's ground: 320 m across, 345 m deep, in 40 x 20 cells with a cell to spare
    // on each side: the depth decides, 345 m over 18 rows of two columns each.
    app::play::ViewWindow window =
        app::play::WindowAround(app::play::ViewBox{-160, 160, -190, 155}, 40, 20);
    // The width alone would need only 320 / 38, about 8.4 m a column. The larger of the two scales
    // is taken so that both directions fit.
    EXPECT_DOUBLE_EQ(window.metresPerColumn, 345.0 / 36);
    EXPECT_DOUBLE_EQ(window.centreX, 0);
    // The middle of -190 and 155.
    EXPECT_DOUBLE_EQ(window.centreZ, -17.5);
}

TEST(PlayScreen, ShowsTheDoorsTheCrewTheHudAndTheOpenBox) {
    app::play::PlayState state;
    state.baseName = "Keldron";
    state.focusName = "Keldron";
    state.focusClass = "KELDRONBASE2";
    // Number, state, position and label. State 3 is shown as opening and state 0 as closed.
    state.doors = {{0, 3, 0.5, "front door"}, {3, 0, 0, "inner airlock door"}};
    state.crew = {{"Capt", "Milo Corvane", 41}};
    state.hasAirlock = true;
    state.airlock.open = true;
    state.airlock.freeSeats = 3;
    state.others = {{"UMmu_Pax-Ann_Lee", 0, -12.5, false, false, true}};
    std::deque<std::string> events = {"     1.000 FOCUS Keldron"};
    app::play::PlayScreenInput input;
    // The input holds pointers to the state and the events, so both must outlive the call that
    // composes the screen.
    input.state = &state;
    input.simTime = 12.3;
    input.hud = "1 souls aboard ship Keldron, 3 seats available";
    input.boxOpen = true;
    input.boxTitle = "Enter crew's age";
    input.boxText = "42";
    input.events = &events;
    std::vector<std::string> screen = app::play::ComposePlayScreen(input, 120, 40);
    ASSERT_EQ(screen.size(), 40u);
    // The rows are joined with line ends so that an expected text starting with "\n" is found only
    // at the start of a row.
    std::string all;
    for (const std::string& line : screen) {
        EXPECT_LE(line.size(), 120u);
        all += line + "\n";
    }
    // No warp is set above, so "warp x1" comes from the defaults.
    for (const char* shown :
         {"t 12.3 s  warp x1", "focus Keldron (KELDRONBASE2)",
          "DOOR0 front door         G opening  0.50", "DOOR3 inner airlock door - closed   0.00",
          "Crew of Keldron: 1 aboard", " 3 free seats, airlock open", " 0 Capt  Milo Corvane, 41",
          "\nHUD: 1 souls aboard ship Keldron, 3 seats available\n",
          "\nINPUT Enter crew's age: 42_", "\n     1.000 FOCUS Keldron\n",
          " ! UMmu_Pax-Ann_Lee 0.0 -12.5 ejected", "     ! ejected crew member"})
        EXPECT_NE(all.find(shown), std::string::npos) << shown << "\n" << all;
}

// The lowest free number is taken, gaps included: with 1 and 3 present the answer is 2, and once 2
// exists it is 4. Only the scenario's name, Demo, is used from its path; the save goes into the
// folder given.
TEST(PlaySaves, EachSaveWithoutAFileNameGetsANewOne) {
    TestTree tree;
    ASSERT_TRUE(tree.WriteFile("Scenarios/Demo-saved-1.scn", "taken\n"));
    ASSERT_TRUE(tree.WriteFile("Scenarios/Demo-saved-3.scn", "taken\n"));
    std::string folder = tree.Root() + "/Scenarios";
    EXPECT_EQ(app::play::NextSavePath(folder, "/elsewhere/Demo.scn"), folder + "/Demo-saved-2.scn");
    ASSERT_TRUE(tree.WriteFile("Scenarios/Demo-saved-2.scn", "taken\n"));
    EXPECT_EQ(app::play::NextSavePath(folder, "/elsewhere/Demo.scn"), folder + "/Demo-saved-4.scn");
}

struct SeenEvent {
    double time;
    std::string kind, text;
};

// `user` is the vector handed to SetEventSink, which must live as long as the sink is set. The
// texts are copied into strings, so nothing kept depends on the caller's pointers.
void KeepEvent(void* user, double simTime, const char* kind, const char* text) {
    static_cast<std::vector<SeenEvent>*>(user)->push_back({simTime, kind, text});
}

// The space after the key keeps DOOR1 from matching a DOOR10 line. Gives an empty string when the
// vessel has no such line.
std::string DoorLine(OBJHANDLE vessel, const std::string& key) {
    std::vector<std::string> lines;
    sim::DumpVessel(vessel, &lines);
    for (const std::string& line : lines)
        if (line.compare(0, key.size() + 1, key + " ") == 0) return line;
    return "";
}

// A paused frame draws the vessel's display as it stands: the welcome text at time 0, and a
// door that a key has set opening does not move until time runs.
TEST(PlayFrames, APausedFrameShowsTheDisplayWithoutATimeStep) {
    TestTree tree;
    CopyBuiltTree(&tree);
    ASSERT_TRUE(tree.WriteFile("base.scn", kBaseScenario));
    std::vector<SeenEvent> events;
    // Set before the start, so that events from starting and loading would be kept too; the checks
    // below therefore look at the last one.
    sim::SetEventSink(KeepEvent, &events);
    sim::Options options;
    options.root = tree.Root();
    std::string error;
    ASSERT_TRUE(sim::Start(options, &error)) << error;
    ASSERT_TRUE(sim::LoadScenario(tree.Path("base.scn").c_str(), &error)) << error;
    OBJHANDLE base = sim::FindVessel("Base");
    ASSERT_NE(base, nullptr);

    sim::DrawFrame();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, "HUD");
    EXPECT_EQ(events.back().text,
              "\"Welcome aboard ! E=EVA 1,2=select UMmu D=Open/Close airlock S=info M=add crew\"");
    EXPECT_EQ(events.back().time, 0);

    DWORD g = 0;
    ASSERT_TRUE(sim::KeyCodeByName("G", &g));
    sim::PressKey(g, 0);
    // Several frames, so that any movement made by drawing would add up and show in the door's
    // position.
    for (int frame = 0; frame < 3; ++frame) sim::DrawFrame();
    EXPECT_EQ(sim::SimTime(), 0);
    EXPECT_EQ(DoorLine(base, "DOOR0"), "DOOR0 3 0.0000");
    // The door covers 0.25 of its stroke per second, so one second brings it from 0 to 0.2500,
    // still in state 3.
    sim::Step(1.0);
    EXPECT_EQ(DoorLine(base, "DOOR0"), "DOOR0 3 0.2500");
    // Taken off before stopping, so that no event is sent to the local vector during or after the
    // stop.
    sim::SetEventSink(nullptr, nullptr);
    sim::Stop();
}

}  // namespace
