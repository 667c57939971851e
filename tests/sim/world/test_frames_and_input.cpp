// What happens between and after steps: the focus vessel's HUD frame and its events, the debug
// line, key presses with the keyboard state, and the input box.
#include <gtest/gtest.h>

#include <cstring>

#include "host/keys.h"
#include "host/oapi.h"
#include "host/text.h"
#include "tests/sim/probe_fixture.h"

namespace {

// The tests put a probe vessel in focus, give it texts to draw or press keys, and then read what
// the host recorded: the last HUD frame's calls, the event list and the probe's own log. A HUD
// text appears only when a step draws a frame, so setHud is followed by StepOnce, while a key
// press reaches the vessel at once. HUD and debug events report changes, not frames, so the tests
// count events over several steps to see that a repeated text stays silent.
class FrameTest : public ProbeFixture {
  protected:
    // The probe has to exist and have focus before the logs are cleared, so that a test sees only
    // its own events and lines. A failed ASSERT in here returns from this helper only; the calling
    // test goes on.
    void StartWithProbe(sim::Options options = sim::Options()) {
        ASSERT_TRUE(StartSim(options));
        probe = Create("Probe1");
        ASSERT_TRUE(sim::SetFocus(probe));
        setHud = ProbeExport<SetHudFn>("ProbeSetHud");
        ClearEvents();
        ClearProbeLog();
    }
    OBJHANDLE probe = nullptr;
    SetHudFn setHud = nullptr;
};

TEST_F(FrameTest, HudFrameRecordsTextCallsAndReportsChanges) {
    sim::Options options;
    options.hudWidth = 800;
    options.hudHeight = 600;
    StartWithProbe(options);
    // The count of 4 applies to the first text and cuts "Door open" to "Door"; the second text is
    // drawn whole.
    setHud(probe, "Door open", "Crew 4", 4);
    StepOnce();
    EXPECT_EQ(ProbeLogOf("DrawHUD"), (Lines{"DrawHUD Probe1 1 800 600 400 300"}));
    const std::vector<sim::TextCall>& calls = sim::HudCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].x, 5);
    EXPECT_EQ(calls[0].y, 0);
    EXPECT_EQ(calls[0].text, "Door") << "only the first `count` characters";
    EXPECT_EQ(calls[0].count, 4);
    EXPECT_EQ(calls[1].y, 20);
    EXPECT_EQ(calls[1].text, "Crew 4");

    StepOnce();  // the same text again: no new event
    // A count of -1 draws the whole string, and a null text makes no call at all.
    setHud(probe, "Door open", nullptr, -1);
    StepOnce();
    setHud(probe, nullptr, nullptr, -1);
    StepOnce();
    StepOnce();
    // Five steps give three events: the second and fifth steps repeat the frame before them.
    // Several texts of one frame are joined with " | ", and a frame that becomes empty is reported
    // as an empty text.
    EXPECT_EQ(EventsOfKind("HUD"), (Lines{"\"Door | Crew 4\"", "\"Door open\"", "\"\""}));
    EXPECT_TRUE(sim::HudCalls().empty());
}

// The platform's TextOutA draws `count` characters, zero bytes included: a count that runs past
// the text's end shows there, not here.
TEST_F(FrameTest, TextOutRecordsTheCountItIsGivenPastAZeroByte) {
    StartWithProbe();
    // A C string ends at its first zero byte, so '~' holds that place in the argument. The 9
    // covers "Door", the zero byte and "open".
    setHud(probe, "Door~open", nullptr, 9);
    StepOnce();
    ASSERT_EQ(sim::HudCalls().size(), 1u);
    EXPECT_EQ(sim::HudCalls()[0].count, 9);
    // The explicit length keeps the expected string from ending at its zero byte.
    EXPECT_EQ(sim::HudCalls()[0].text, std::string("Door\0open", 9));
    EXPECT_EQ(EventsOfKind("HUD"), (Lines{"\"Door\\x00open\""}));
    // A count of 0 is still recorded as a call, with an empty text, unlike a null text.
    setHud(probe, "Gone", nullptr, 0);
    StepOnce();
    EXPECT_EQ(sim::HudCalls()[0].count, 0);
    EXPECT_EQ(sim::HudCalls()[0].text, "");
}

TEST_F(FrameTest, TextOutOutsideAFrameIsNotRecorded) {
    StartWithProbe();
    setHud(probe, "Shown", nullptr, -1);
    StepOnce();
    // Outside a frame the call returns 0, and the list of the last frame stays as it was.
    EXPECT_EQ(TextOutA(nullptr, 1, 1, "stray", 5), 0);
    ASSERT_EQ(sim::HudCalls().size(), 1u);
    EXPECT_EQ(sim::HudCalls()[0].text, "Shown");
}

TEST_F(FrameTest, OnlyTheFocusVesselDrawsAndPlainVesselsDrawNothing) {
    StartWithProbe();
    OBJHANDLE plain = Create("Flat", "Plain");
    setHud(probe, "Probe text", nullptr, -1);
    // The probe keeps its text while it has no focus, so the text appears as soon as the focus
    // comes back.
    ASSERT_TRUE(sim::SetFocus(plain));
    StepOnce();
    EXPECT_TRUE(ProbeLogOf("DrawHUD").empty());
    EXPECT_TRUE(EventsOfKind("HUD").empty());
    ASSERT_TRUE(sim::SetFocus(probe));
    StepOnce();
    EXPECT_EQ(EventsOfKind("HUD"), (Lines{"\"Probe text\""}));
}

TEST_F(FrameTest, KeyPressGoesToTheFocusVesselWithTheKeyboardState) {
    StartWithProbe();
    EXPECT_EQ(sim::PressKey(OAPI_KEY_G, sim::kShift), 1);
    EXPECT_EQ(sim::PressKey(OAPI_KEY_K, sim::kCtrl), 0);
    EXPECT_EQ(sim::PressKey(OAPI_KEY_E, sim::kShift | sim::kCtrl), 0);
    // Each press reaches the vessel twice, down and then up, with the same modifiers, whatever
    // PressKey returned.
    EXPECT_EQ(ProbeLogOf("Key"),
              (Lines{"Key Probe1 0x22 down shift=1 ctrl=0", "Key Probe1 0x22 up shift=1 ctrl=0",
                     "Key Probe1 0x25 down shift=0 ctrl=1", "Key Probe1 0x25 up shift=0 ctrl=1",
                     "Key Probe1 0x12 down shift=1 ctrl=1", "Key Probe1 0x12 up shift=1 ctrl=1"}));
}

TEST(KeyNames, NamesGiveScanCodes) {
    // Names match without regard to case. Hexadecimal codes need digits after 0x and nothing else:
    // signs and spaces, which the C number functions would accept, are refused, as is the
    // three-digit 0x123.
    struct Case {
        const char* name;
        bool known;
        DWORD code;
    } cases[] = {
        {"G", true, 0x22},    {"g", true, 0x22},   {"Q", true, 0x10},   {"A", true, 0x1E},
        {"Z", true, 0x2C},    {"M", true, 0x32},   {"1", true, 0x02},   {"9", true, 0x0A},
        {"0", true, 0x0B},    {"Esc", true, 0x01}, {"ESC", true, 0x01}, {"0x22", true, 0x22},
        {"0X9d", true, 0x9D}, {"0x", false, 0},    {"0x123", false, 0}, {"0xZZ", false, 0},
        {"", false, 0},       {"GG", false, 0},    {"#", false, 0},     {"0x-1", false, 0},
        {"0x+f", false, 0},   {"0x 1", false, 0},
    };
    for (const Case& c : cases) {
        // No expected code has this value, so a known name that leaves the output unwritten fails
        // the comparison.
        DWORD code = 0xFFFF;
        EXPECT_EQ(sim::KeyCodeByName(c.name, &code), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(code, c.code) << c.name;
        }
    }
}

TEST_F(FrameTest, DebugLineChangesAreReportedOnce) {
    StartWithProbe();
    sim::PressKey(OAPI_KEY_D, 0);
    // The change is reported by the key press itself, before any step has run.
    EXPECT_EQ(EventsOfKind("DEBUG"), (Lines{"\"debug from Probe1\""}));
    StepOnce();
    sim::PressKey(OAPI_KEY_D, 0);
    EXPECT_EQ(EventsOfKind("DEBUG").size(), 1u) << "unchanged text is not reported again";
    EXPECT_STREQ(sim::DebugLine(), "debug from Probe1");

    // Writing into the host's buffer raises no event by itself; the next step notices the change
    // and reports the empty text.
    oapiDebugString()[0] = '\0';
    StepOnce();
    EXPECT_EQ(EventsOfKind("DEBUG"), (Lines{"\"debug from Probe1\"", "\"\""}));
}

TEST_F(FrameTest, QuotesAndLineEndsInATextKeepTheEventOnOneLine) {
    StartWithProbe();
    // Quotes get a backslash, the line end becomes \n and the tab \x09, while the backslash in the
    // text passes through unchanged.
    CopyText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "say \"hi\"\nC:\\x\t!");
    StepOnce();
    EXPECT_EQ(EventsOfKind("DEBUG"), (Lines{"\"say \\\"hi\\\"\\nC:\\x\\x09!\""}));
}

TEST_F(FrameTest, DebugLineWithoutTerminatorIsCutToItsCapacity) {
    StartWithProbe();
    // No byte is left for a terminator, so the text has to be cut by one character to make room
    // for it.
    memset(oapiDebugString(), 'x', OAPI_DEBUGSTRING_CAPACITY);
    StepOnce();
    EXPECT_EQ(strlen(sim::DebugLine()), static_cast<size_t>(OAPI_DEBUGSTRING_CAPACITY - 1));
}

TEST_F(FrameTest, InputBoxTakesAnswersUntilOneIsAccepted) {
    StartWithProbe();
    // With no box open, an answer is refused.
    EXPECT_FALSE(sim::AnswerInputBox("nothing open"));
    sim::PressKey(0x17, 0);  // I opens the probe's box
    EXPECT_EQ(EventsOfKind("INPUTBOX"), (Lines{"\"Probe box\""}));
    ASSERT_TRUE(sim::InputBoxOpen());
    EXPECT_STREQ(sim::InputBoxTitle(), "Probe box");
    sim::InputBoxInfo box = sim::InputBoxState();
    EXPECT_EQ(box.initialText, "initial");
    EXPECT_EQ(box.width, 20);
    EXPECT_EQ(box.owner, probe) << "opened from the probe's key callback";

    EXPECT_FALSE(Answer("no"));
    EXPECT_TRUE(sim::InputBoxOpen()) << "a refused answer keeps the box open";
    EXPECT_TRUE(Answer("Ann Lee"));
    EXPECT_FALSE(sim::InputBoxOpen());
    // The number is the answer's length: 2 for "no" and 7 for "Ann Lee". The refused answer
    // reached the callback as well.
    EXPECT_EQ(ProbeLogOf("Answer"), (Lines{"Answer Probe1 2 no", "Answer Probe1 7 Ann Lee"}));

    sim::PressKey(0x17, 0);
    // Cancelling closes the box without an answer, and a later answer is refused like one given
    // with no box open.
    sim::CancelInputBox();
    EXPECT_FALSE(sim::InputBoxOpen());
    EXPECT_FALSE(Answer("late"));
}

// The answer would call back into the vessel that opened the box: the box goes with it.
TEST_F(FrameTest, AnInputBoxClosesWhenTheVesselThatOpenedItIsDeleted) {
    StartWithProbe();
    // The second vessel is deleted first, to tell "its owner is gone" apart from "some vessel is
    // gone".
    OBJHANDLE other = Create("Other");
    sim::PressKey(0x17, 0);
    ASSERT_TRUE(oapiDeleteVessel(other));
    EXPECT_TRUE(sim::InputBoxOpen()) << "another vessel's deletion leaves it open";
    ASSERT_TRUE(oapiDeleteVessel(probe));
    EXPECT_FALSE(sim::InputBoxOpen());
    EXPECT_FALSE(sim::InputBoxState().open);
    EXPECT_FALSE(Answer("too late"));
    EXPECT_TRUE(ProbeLogOf("Answer").empty());

    // Opened from the test and not from a vessel's callback, the box has no owner, and the null
    // initial text becomes an empty string.
    oapiOpenInputBox("From outside", nullptr, nullptr, 5, nullptr);
    sim::InputBoxInfo box = sim::InputBoxState();
    EXPECT_TRUE(box.open);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.initialText, "");
    EXPECT_EQ(box.width, 5);
}

TEST_F(FrameTest, LongAnswerIsCutToTheAnswerBuffer) {
    StartWithProbe();
    sim::PressKey(0x17, 0);
    // The answer is still accepted; of its 1000 characters the callback gets 255.
    EXPECT_TRUE(Answer(std::string(1000, 'a')));
    Lines answers = ProbeLogOf("Answer");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].substr(0, 18), "Answer Probe1 255 ");
}

}  // namespace
