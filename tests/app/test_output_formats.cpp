// The forms of what keldron-sim writes: event lines, trace records, picture text and the
// picture's projection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/events/event_output.h"
#include "app/watch/picture.h"
#include "app/watch/trace.h"
#include "tests/support/test_tree.h"

namespace {

TEST(EventLines, TimeInTenColumnsThenKindThenText) {
    EXPECT_EQ(app::EventLine(1.5, "HUD", "\"Welcome\""), "     1.500 HUD \"Welcome\"");
    EXPECT_EQ(app::EventLine(0, "AREAS", ""), "     0.000 AREAS");
    EXPECT_EQ(app::EventLine(12345.6789, "DUMP", "Keldron"), " 12345.679 DUMP Keldron");
    EXPECT_EQ(app::EventLine(1234567.0, "FOCUS", "A"), "1234567.000 FOCUS A");
}

TEST(EventLines, DumpedLinesFollowIndented) {
    TestTree tree;
    FILE* file = fopen(tree.Path("events.txt").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    app::EventOutput output;
    output.out = file;
    app::EmitEventWithLines(&output, 2, "DUMP", "Keldron",
                            {"EMPTYMASS 10200.000", "ANIM 0 0.5000"});
    app::EmitEvent(&output, 2.02, "HUD", "\"\"");
    fclose(file);
    EXPECT_EQ(tree.ReadFile("events.txt"),
              "     2.000 DUMP Keldron\n"
              "    EMPTYMASS 10200.000\n"
              "    ANIM 0 0.5000\n"
              "     2.020 HUD \"\"\n");
}

// Each event kind with its own fields, texts escaped once (the host's quoting taken off, then
// JSON's put on), bytes from 0x80 up read as Latin-1.
TEST(TraceRecords, EventsGetTheFieldsOfTheirKindWithTextsEscapedOnce) {
    struct Case {
        app::RecordedEvent event;
        const char* json;
    };
    const Case cases[] = {
        {{0.02, "HUD", "\"Capt \\\"Milo\\\" \\ aged 41\"", {}},
         R"({"kind":"HUD","t":0.02,"text":"Capt \"Milo\" \\ aged 41"})"},
        {{1, "HUD", "\"caf\xe9 \\x07 two\\nlines\"", {}},
         R"({"kind":"HUD","t":1.0,"text":"caf\u00e9 \u0007 two\nlines"})"},
        {{0, "CREATE", "UMmu_Capt-Milo_Corvane UMmu", {}},
         R"({"class":"UMmu","kind":"CREATE","t":0.0,"vessel":"UMmu_Capt-Milo_Corvane"})"},
        {{263.1, "ACTION", "Keldron 12", {}},
         R"({"area":12,"kind":"ACTION","owner":"Keldron","t":263.1})"},
        {{24.3, "DOOR", "Keldron DOOR5 open", {}},
         R"({"door":"DOOR5","kind":"DOOR","state":"open","t":24.3,"vessel":"Keldron"})"},
        {{3, "KEY", "E shift", {}}, R"({"key":"E","kind":"KEY","modifier":"shift","t":3.0})"},
        {{3.5, "WALK", "UMmu_A Keldron 110.9 0 -181", {}},
         R"({"kind":"WALK","point":[110.9,0,-181],"reference":"Keldron","t":3.5,"vessel":"UMmu_A"})"},
        {{540, "DOCK", "Ferry 0 Relay 1", {}},
         R"({"kind":"DOCK","other":"Relay","otherPort":1,"port":0,"t":540.0,"vessel":"Ferry"})"},
        {{0, "SOUND", "SoundOption3 0 5 0", {}},
         R"({"arguments":"0 5 0","call":"SoundOption3","kind":"SOUND","t":0.0})"},
        {{536, "TYPE", "\"Ann \\\"Kepler\\\"\"", {}},
         R"({"kind":"TYPE","t":536.0,"text":"Ann \"Kepler\""})"},
        {{2, "DUMP", "Keldron", {"DOOR0 3 0.5000", "ANIM 0 0.5000"}},
         R"({"kind":"DUMP","lines":["DOOR0 3 0.5000","ANIM 0 0.5000"],"t":2.0,"vessel":"Keldron"})"},
        {{9, "NOTE", "The door opens.", {}}, R"({"kind":"NOTE","t":9.0,"text":"The door opens."})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::EventJsonText(c.event), c.json) << c.event.kind << " " << c.event.text;
}

// Every event reported goes to each recorder, with its time, kind, text and lines.
TEST(TraceRecords, EveryEventIsKeptForEachRecorder) {
    TestTree tree;
    app::EventOutput output;
    output.out = fopen(tree.Path("events.txt").c_str(), "wb");
    ASSERT_NE(output.out, nullptr);
    std::vector<app::RecordedEvent> trace, replay;
    output.recorders = {&trace, &replay};
    app::EmitEvent(&output, 0.02, "HUD", "\"Welcome\"");
    app::EmitEventWithLines(&output, 4.5, "DUMP", "Keldron", {"DOOR0 1 1.0000"});
    fclose(output.out);
    for (const std::vector<app::RecordedEvent>* kept : {&trace, &replay}) {
        ASSERT_EQ(kept->size(), 2u);
        EXPECT_EQ((*kept)[0].time, 0.02);
        EXPECT_EQ((*kept)[0].kind, "HUD");
        EXPECT_EQ((*kept)[0].text, "\"Welcome\"");
        EXPECT_TRUE((*kept)[0].lines.empty());
        EXPECT_EQ((*kept)[1].lines, std::vector<std::string>{"DOOR0 1 1.0000"});
    }
}

TEST(PictureText, MarkupAndOddBytesAreEscaped) {
    EXPECT_EQ(app::XmlText("Base <1> & \"2\" 'x'"),
              "Base &lt;1&gt; &amp; &quot;2&quot; &apos;x&apos;");
    EXPECT_EQ(app::XmlText("caf\xe9"), "caf&#xE9;");
    EXPECT_EQ(app::XmlText("a\x01"
                           "b"),
              "a?b");
}

// A turn of `angle` about the y axis, vessel -> global.
MATRIX3 TurnAboutY(double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return MATRIX3{c, 0, s, 0, 1, 0, -s, 0, c};
}

// The style is compiled in from a file of one rule a line and written on one line.
TEST(PictureText, TheStyleIsOneLineOfEveryRule) {
    const std::string svg = app::PictureSvg(app::TopView());
    const std::string style =
        "<style>text{font-family:sans-serif}"
        ".part{fill:none;stroke:#777;stroke-width:1;vector-effect:non-scaling-stroke}"
        ".outline{fill:#ececec;stroke:#333;stroke-width:1.5;vector-effect:non-scaling-stroke}"
        ".door{stroke-width:4;stroke-linejoin:round;vector-effect:non-scaling-stroke}"
        ".open{fill:#2e7d32;stroke:#2e7d32}.closed{fill:#c62828;stroke:#c62828}"
        ".moving{fill:#ef8f00;stroke:#ef8f00}"
        ".airlock{fill:#1e88e5;fill-opacity:0.15;stroke:#1e88e5;stroke-width:1.5;"
        "stroke-dasharray:4 3;vector-effect:non-scaling-stroke}"
        ".area{fill:#8e24aa;fill-opacity:0.12;stroke:#8e24aa;stroke-width:1;"
        "vector-effect:non-scaling-stroke}"
        ".vessel{fill:none;stroke:#1f4e79;stroke-width:1;vector-effect:non-scaling-stroke}"
        ".walker{fill:#1565c0;stroke:#fff;stroke-width:1;vector-effect:non-scaling-stroke}"
        ".scale{stroke:#000;stroke-width:2;vector-effect:non-scaling-stroke}"
        ".legend{fill:#fafafa;stroke:#999;stroke-width:1;vector-effect:non-scaling-stroke}"
        "</style>\n";
    EXPECT_NE(svg.find("</title>\n" + style + "<rect "), std::string::npos) << svg;
}

TEST(PictureProjection, TopViewOfTheFrameVesselShowsItsOwnXAndZ) {
    // Seen in its own frame, a vessel's points land at (x, -z) wherever it is and however it
    // is turned.
    app::ViewFrame view;
    view.origin = _V(6.371e6, 120, -35);
    view.rotation = TurnAboutY(0.7);
    app::PicturePoint p = app::ProjectPoint(view, view.origin, view.rotation, _V(12, 5, -30));
    EXPECT_NEAR(p.x, 12, 1e-6);
    EXPECT_NEAR(p.y, 30, 1e-6);
}

TEST(PictureProjection, OtherVesselsAreMovedAndTurnedIntoTheView) {
    app::ViewFrame view;  // the global frame itself
    // A vessel 100 m along x, turned a quarter about y: its own x points along global -z.
    app::PicturePoint p =
        app::ProjectPoint(view, _V(100, 0, 0), TurnAboutY(M_PI / 2), _V(10, 0, 0));
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);  // global z = -10, shown 10 below the x axis
    // The same vessel seen from one 50 m further along x, turned the same way.
    view.origin = _V(150, 0, 0);
    view.rotation = TurnAboutY(M_PI / 2);
    p = app::ProjectPoint(view, _V(100, 0, 0), TurnAboutY(M_PI / 2), _V(10, 0, 0));
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 50, 1e-9);
}

// The outline of a group: the corners of what it covers seen from above, inner points and
// points on an edge left out, counter-clockwise on the page.
TEST(PictureOutlines, AGroupsOutlineIsTheHullOfItsPoints) {
    std::vector<app::PicturePoint> hull =
        app::ConvexHull({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {2, 1}, {2, 0}, {4, 0}, {1, 1.5}});
    ASSERT_EQ(hull.size(), 4u);
    const double expected[4][2] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hull[i].x, expected[i][0]) << "corner " << i;
        EXPECT_EQ(hull[i].y, expected[i][1]) << "corner " << i;
    }
    EXPECT_EQ(app::ConvexHull({{1, 1}, {1, 1}}).size(), 1u);
    EXPECT_TRUE(app::ConvexHull({}).empty());
}

TEST(PictureLegend, CrewLinesGiveRoleNameAndAge) {
    struct Case {
        const char* line;
        bool read;
        const char* role;
        const char* name;
        int age;
    };
    const Case cases[] = {
        {"Capt-Milo_Corvane-41-65-74", true, "Capt", "Milo Corvane", 41},
        {"-Ruben_Jr_Corvane-15-70-45", true, "", "Ruben Jr Corvane", 15},
        {"Eng-Ann-Marie_Lee-30-70-60", true, "Eng", "Ann-Marie Lee", 30},
        {"Capt-41-65-74", false, "", "", 0},
        {"Capt-41-65", false, "", "", 0},
        {"Milo", false, "", "", 0},
    };
    for (const Case& c : cases) {
        app::SceneMember member;
        EXPECT_EQ(app::ParseCrewValue(c.line, &member), c.read) << c.line;
        if (!c.read) continue;
        EXPECT_EQ(member.role, c.role) << c.line;
        EXPECT_EQ(member.name, c.name) << c.line;
        EXPECT_EQ(member.age, c.age) << c.line;
    }
}

TEST(PictureFiles, PicturesAtTimesAreNamedAfterThePicture) {
    EXPECT_EQ(app::PicturePathAt("/tmp/run/end.svg", 12.5), "/tmp/run/end-12.5s.svg");
    EXPECT_EQ(app::PicturePathAt("/tmp/run/end.svg", 0), "/tmp/run/end-0s.svg");
    EXPECT_EQ(app::PicturePathAt("/tmp/run/view", 300), "/tmp/run/view-300s");
    EXPECT_EQ(app::PicturePathAt("/tmp/run.d/view", 1), "/tmp/run.d/view-1s");
    EXPECT_EQ(app::PicturePathAt("C:\\runs\\end.svg", 2), "C:\\runs\\end-2s.svg");
}

// What the story shows of a run: what the user does and sees, not the host's bookkeeping.
TEST(Story, TheStoryHoldsWhatTheUserDoesAndSees) {
    struct Case {
        const char* kind;
        const char* text;
        bool told;
    };
    const Case cases[] = {
        {"NOTE", "The door opens.", true},
        {"KEY", "G", true},
        {"TYPE", "\"Ann\"", true},
        {"WALK", "A Base 1 2 3", true},
        {"WORK", "A", true},
        {"ACTION", "Base 12", true},
        {"HUD", "\"Welcome\"", true},
        {"HUD", "\"\"", false},
        {"INPUTBOX", "\"Enter\"", true},
        {"DOOR", "Base DOOR0 open", true},
        {"DOCK", "A 0 B 0", true},
        {"SAVE", "a.scn", true},
        {"FOCUS", "Base", true},
        {"SOUND", "SoundOption3 0 5 0", false},
        {"DUMP", "Base", false},
        {"AREAS", "", false},
        {"CREATE", "Base KELDRONBASE2", false},
        {"DELETE", "A", false},
        {"DEBUG", "\"notice\"", false},
        {"WARP", "10", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::IsStoryEvent(c.kind, c.text), c.told) << c.kind << " " << c.text;
}

}  // namespace
