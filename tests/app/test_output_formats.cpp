// The forms of what keldron-sim writes: event lines, trace records, picture text and the
// picture's projection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/event_output.h"
#include "app/picture.h"
#include "app/trace.h"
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

TEST(TraceRecords, TextsAreEscapedToPlainJson) {
    struct Case {
        const char* text;
        const char* json;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"plain text", "\"plain text\""},
        {"\"quoted\"", "\"\\\"quoted\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\r\tend", "\"two\\nlines\\r\\tend\""},
        {"bell\x07", "\"bell\\u0007\""},
        {"caf\xe9", "\"caf\\u00e9\""},
        {"\x7f", "\"\\u007f\""},
    };
    for (const Case& c : cases) EXPECT_EQ(app::JsonString(c.text), c.json) << c.json;
}

TEST(TraceRecords, OneObjectPerEventWithLinesForDumps) {
    TestTree tree;
    const std::string path = tree.Path("trace.jsonl");
    app::TraceFile trace;
    std::string error;
    ASSERT_TRUE(app::OpenTrace(path, "t.jsonl", &trace, &error)) << error;
    app::EventOutput output;
    output.out = fopen(tree.Path("events.txt").c_str(), "wb");
    output.trace = &trace;
    app::EmitEvent(&output, 0.02, "HUD", "\"Welcome \\ aboard\"");
    app::EmitEventWithLines(&output, 4.5, "DUMP", "Keldron", {"DOOR0 1 1.0000", "ANIM 0 1.0000"});
    fclose(output.out);
    ASSERT_TRUE(app::CloseTrace(&trace, &error)) << error;
    FILE* in = fopen(path.c_str(), "r");
    ASSERT_NE(in, nullptr);
    char text[512] = {0};
    size_t n = fread(text, 1, sizeof text - 1, in);
    fclose(in);
    EXPECT_EQ(std::string(text, n),
              "{\"t\":0.020000,\"kind\":\"HUD\",\"text\":\"\\\"Welcome \\\\ aboard\\\"\"}\n"
              "{\"t\":4.500000,\"kind\":\"DUMP\",\"text\":\"Keldron\","
              "\"lines\":[\"DOOR0 1 1.0000\",\"ANIM 0 1.0000\"]}\n");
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

}  // namespace
