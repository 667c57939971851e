#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "hangar/doors.h"
#include "hangar/scenario_state.h"
#include "host/keys.h"
#include "sim/face/probe.h"
#include "tests/hangar/hangar_fixture.h"
#include "tests/support/line_buffer.h"
#include "tests/support/lines.h"

namespace {

TEST(DoorValueTest, ReadsStateThenPositionAndKeepsWhatCannotBeRead) {
    struct Case {
        const char* value;
        DoorState state;
        double position;
        int read;  // fields read
    } const cases[] = {
        {" 1 1.0000", 1, 1.0, 2},
        {"3 0.42", 3, 0.42, 2},
        {" 2", 2, 0.7, 1},
        {"", 9, 0.7, 0},
        {"x 0.5", 9, 0.7, 0},
        {" open 1.0000", 9, 0.7, 0},
        {"  -1   0.25", -1, 0.25, 2},
        {"7 abc", 7, 0.7, 1},
        {"99999999999 0", INT32_MAX, 0.0, 2},
        // Beyond either end of the stroke: that end; not a number: refused.
        {"3 1e300", 3, 1.0, 2},
        {"2 -0.5", 2, 0.0, 2},
        {"1 1.00001", 1, 1.0, 2},
        {"1 nan", 1, 0.7, 1},
        {"1 inf", 1, 0.7, 1},
        {"0 -inf", 0, 0.7, 1},
    };
    for (const Case& c : cases) {
        DoorState state = 9;
        double position = 0.7;
        EXPECT_EQ(ReadDoorValue(c.value, &state, &position), c.read) << '"' << c.value << '"';
        EXPECT_EQ(state, c.state) << '"' << c.value << '"';
        EXPECT_EQ(position, c.position) << '"' << c.value << '"';
    }
}

// Positions as a save writes them, and the forms around them, read as the C library reads
// numbers: every bit of the result, the sign of a zero included.
TEST(DoorValueTest, PositionsReadExactlyAsTheCLibraryReadsThem) {
    const char* const positions[] = {
        "0.4200",
        "1.0000",
        "0.0000",
        "0.1235",
        "0.5",
        "5.",
        ".5",
        "1",
        "0",
        "000000000000001",
        "0.000000000000001",
        "0.1000000000000001",
        "1234567890.12345",
        "0.30000000000000004",
        "-0.0000",
        "+0.5000",
        "0.5e0",
        "0.5E-1",
        "0x1p-1",
        "0.5x",
        "0.5\t",
        "0.5 1",
        "0.5\v",
        "\f0.25",
        "inf",
        "nan",
        "1e-400",
        "0.",
        "..5",
        "0.5.5",
        "00.2500",
    };
    for (const char* position : positions) {
        const std::string value = std::string("1 ") + position;
        DoorState state = 9;
        double read = 0.7;
        ReadDoorValue(value.c_str(), &state, &read);
        char* end = nullptr;
        // strtod serves as the reference. It leaves end at the start when it finds no number, as
        // for "..5", and otherwise stops at the first character that does not fit, so "0.5.5"
        // gives 0.5.
        const double p = strtod(position, &end);
        // The finite check has to come before the limits: infinity would otherwise turn into 1.0,
        // and a NaN would fail both comparisons and pass through. Negative zero is not below 0.0,
        // so it keeps its sign.
        const double expected = end == position || !std::isfinite(p) ? 0.7
                                : p < 0.0                            ? 0.0
                                : p > 1.0                            ? 1.0
                                                                     : p;
        EXPECT_EQ(state, 1) << value;
        // Compared as bytes because == treats 0.0 and -0.0 as equal.
        EXPECT_EQ(memcmp(&read, &expected, sizeof read), 0)
            << value << ": " << read << " against " << expected;
    }
}

// A text of 1 to `longest` characters drawn from `alphabet`.
std::string RandomText(std::mt19937& random, const std::string& alphabet, int longest) {
    std::string text;
    const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(longest));
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
}

// Random texts of digits, points, signs, blanks and letters: the position is the C library's.
TEST(DoorValueTest, RandomPositionsReadAsTheCLibraryReadsThem) {
    std::mt19937 random(20261224);
    const char alphabet[] = "0123456789012345678901234567890123456789....  \t+-eExXpn";
    for (int trial = 0; trial < 20000; ++trial) {
        const std::string position = RandomText(random, alphabet, 20);
        const std::string value = "2 " + position;
        DoorState state = 9;
        double read = 0.7;
        ReadDoorValue(value.c_str(), &state, &read);
        char* end = nullptr;
        const double p = strtod(position.c_str(), &end);
        const double expected = end == position.c_str() || !std::isfinite(p) ? 0.7
                                : p < 0.0                                    ? 0.0
                                : p > 1.0                                    ? 1.0
                                                                             : p;
        ASSERT_EQ(state, 2) << value;
        ASSERT_EQ(memcmp(&read, &expected, sizeof read), 0)
            << '"' << value << "\": " << read << " against " << expected;
    }
}

// Random texts of digits, signs, blanks and letters before a position: the state is the C
// library's whole number, held to the 32-bit range, and the position is read right after it.
TEST(DoorValueTest, RandomStatesReadAsTheCLibraryReadsThem) {
    std::mt19937 random(20270104);
    const char alphabet[] = "01234567890123456789  \t+-x.";
    for (int trial = 0; trial < 20000; ++trial) {
        const std::string value = RandomText(random, alphabet, 14) + " 0.25";
        DoorState state = 9;
        double read = 0.7;
        const int fields = ReadDoorValue(value.c_str(), &state, &read);
        char* end = nullptr;
        const long s = strtol(value.c_str(), &end, 10);
        const bool stateRead = end != value.c_str();
        const DoorState expected = !stateRead      ? 9
                                   : s < INT32_MIN ? INT32_MIN
                                   : s > INT32_MAX ? INT32_MAX
                                                   : static_cast<DoorState>(s);
        char* positionEnd = nullptr;
        const double p = stateRead ? strtod(end, &positionEnd) : 0.0;
        const bool positionRead = stateRead && positionEnd != end;
        ASSERT_EQ(state, expected) << '"' << value << '"';
        ASSERT_EQ(fields, positionRead ? 2 : stateRead ? 1 : 0) << '"' << value << '"';
        ASSERT_EQ(read, positionRead ? (p < 0   ? 0.0
                                        : p > 1 ? 1.0
                                                : p)
                                     : 0.7)
            << '"' << value << '"';
    }
}

// States of more digits than any whole number holds are taken as the nearest end of the
// 32-bit range, as the C library's reading gives them, and the position after them is read.
TEST(DoorValueTest, StatesOfManyDigitsAreHeldToTheRange) {
    const struct {
        const char* value;
        DoorState state;
    } cases[] = {
        {"1234567890 0.5", 1234567890},
        {"2147483648 0.5", 2147483647},
        {"99999999999999999999 0.5", 2147483647},
        {"000000000000000000000000000003 0.5", 3},
        {"-99999999999999999999999999 0.5", -2147483647 - 1},
        {"+111111111111111111111111111111111 0.5", 2147483647},
    };
    for (const auto& c : cases) {
        DoorState state = 9;
        double position = 0.7;
        EXPECT_EQ(ReadDoorValue(c.value, &state, &position), 2) << c.value;
        EXPECT_EQ(state, c.state) << c.value;
        EXPECT_EQ(position, 0.5) << c.value;
    }
}

class ScenarioStateTest : public HangarFixture {
  protected:
    // The DOORn lines of the vessel's saved block, in order.
    static std::vector<std::string> DoorLines(OBJHANDLE vessel) {
        return LinesStartingWith(Dump(vessel), "DOOR");
    }
};

TEST_F(ScenarioStateTest, DoorLinesAreReadAndShownBeforeTheFirstStep) {
    StartWorld();
    // In "DOOR53 0.42" the key ends at the 5, so door 5 gets state 3 and position 0.42. DOOR4 has
    // no position and stays at 0.0.
    OBJHANDLE base = LoadHangar("  DOOR0 1 1.0000\n  door2 1 1.0\n  DOOR4 2\n  DOOR53 0.42\n");
    ASSERT_NE(base, nullptr);
    const HangarState& h = State(base);
    EXPECT_EQ(h.doorState[0], 1);
    EXPECT_EQ(h.door0Position, 1.0);
    EXPECT_EQ(h.doorState[2], 1);
    EXPECT_EQ(DoorPosition(h, 2), 1.0);
    EXPECT_EQ(h.doorState[4], 2);
    EXPECT_EQ(DoorPosition(h, 4), 0.0);
    EXPECT_EQ(Anim(base, 0), 1.0);
    // These three slots follow door 5.
    for (int slot = 24; slot <= 26; ++slot) EXPECT_EQ(Anim(base, slot), 0.42);

    StepOnce(0.5);
    // An opening door gains 0.25 a second: 0.42 + 0.5 * 0.25 = 0.545. Door 4 was closing but
    // already at 0, so the same step makes it closed.
    EXPECT_DOUBLE_EQ(DoorPosition(h, 5), 0.545);
    EXPECT_EQ(h.doorState[4], 0);
}

// A door line's key is "DOOR" in any case and the door's digit; whatever follows the digit
// is its value. Keys of no door leave every door as it was.
TEST_F(ScenarioStateTest, OnlyTheKeysOfTheNineDoorsReachThem) {
    StartWorld();
    // Two of these lines change a door: dOoR7, and DOOR31, which is door 3 with state 1. DOOR9 is
    // past the last door, XDOOR1 does not begin with the key, and door8 names a door but has no
    // value to read.
    OBJHANDLE base = LoadHangar(
        "  dOoR7 1 0.25\n  DOOR9 1 1.0\n  DOOR 2 0.5\n  DOORX 2 0.5\n  DOOR\n  DOOR31 0.5\n"
        "  XDOOR1 3 0.75\n  DOOR-1 2 0.5\n  DOO2 2 0.5\n  door8\n");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(DoorLines(base),
              (std::vector<std::string>{"DOOR0 0 0.0000", "DOOR1 0 0.0000", "DOOR2 0 0.0000",
                                        "DOOR3 1 0.5000", "DOOR4 0 0.0000", "DOOR5 0 0.0000",
                                        "DOOR6 0 0.0000", "DOOR7 1 0.2500", "DOOR8 0 0.0000"}));
}

TEST_F(ScenarioStateTest, CrewLinesStayAwayFromTheHostWhileDoorLinesReachIt) {
    StartWorld();
    OBJHANDLE base = LoadHangar(
        "  UMMUCREW Eng-Greta_Lumenora-27-67-55\n"
        "  DOOR3 1 1.0000\n"
        "  FOO bar\n");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(State(base).crew.MemberCount(), 1);
    // Door lines are passed on to the host as well as read here, whereas a crew line that was
    // taken goes no further.
    std::vector<std::string> lines = sim::DefaultParserLines(base);
    auto has = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("DOOR3 1 1.0000")) << "the host's parser sees the door line";
    EXPECT_TRUE(has("FOO bar"));
    EXPECT_FALSE(has("UMMUCREW")) << "a crew line the crew reader took";
}

TEST_F(ScenarioStateTest, LoadingWithoutDoorLinesStillSetsTheAnimations) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    const HangarState& h = State(base);
    // Moves the animations away from the closed doors first; without this the check below would
    // also pass if loading set nothing.
    for (UINT id : h.animationIds) Hangar(base).SetAnimation(id, 0.7);
    ScopedLineBuffer buffer({"FOO bar"});
    Hangar(base).clbkLoadStateEx(buffer.Handle(), nullptr);
    for (int slot = 0; slot < 38; ++slot) EXPECT_EQ(Anim(base, slot), 0.0) << slot;
}

TEST_F(ScenarioStateTest, SavingWritesEveryDoorAfterTheHostsLines) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    PressKey(OAPI_KEY_G);
    // The full stroke takes 4 s at 0.25 a second, so the door has reached its end and its state
    // has changed from 3 to 1.
    StepFor(5.0, 0.5);  // front door open
    PressKey(OAPI_KEY_3);
    // 2 s * 0.25 = 0.5, with the door still in state 3.
    StepFor(2.0, 0.5);  // storage bay 1 door half way
    EXPECT_EQ(DoorLines(base),
              (std::vector<std::string>{"DOOR0 1 1.0000", "DOOR1 0 0.0000", "DOOR2 0 0.0000",
                                        "DOOR3 0 0.0000", "DOOR4 0 0.0000", "DOOR5 3 0.5000",
                                        "DOOR6 0 0.0000", "DOOR7 0 0.0000", "DOOR8 0 0.0000"}));
    std::vector<std::string> lines = Dump(base);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].compare(0, 6, "STATUS"), 0);
}

// A door line is written as "%d %0.4f" writes it, ties of the fourth decimal and their
// neighbours included; a table of literal cases, then many positions against the C library's.
TEST_F(ScenarioStateTest, DoorLinesAreWrittenAsTheFormattedPrintingWritesThem) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    HangarState& h = State(base);
    const struct {
        int state;
        double position;
        const char* line;
    } cases[] = {
        {0, 0.0, "DOOR5 0 0.0000"},
        {1, 1.0, "DOOR5 1 1.0000"},
        {3, 0.5, "DOOR5 3 0.5000"},
        {2, 0.123456, "DOOR5 2 0.1235"},
        {3, 0.00005, "DOOR5 3 0.0001"},
        {3, 0.00015, "DOOR5 3 0.0001"},
        {3, 0.99995, "DOOR5 3 1.0000"},  // the double lies just above the tie
        {3, 0.99996, "DOOR5 3 1.0000"},
        {-7, 0.25, "DOOR5 -7 0.2500"},
        {2147483647, 0.1, "DOOR5 2147483647 0.1000"},
        {-2147483647 - 1, 0.3, "DOOR5 -2147483648 0.3000"},
        {3, -0.0, "DOOR5 3 -0.0000"},
    };
    for (const auto& c : cases) {
        SetDoorState(h, 5, c.state);
        DoorPosition(h, 5) = c.position;
        EXPECT_EQ(DoorLines(base)[5], c.line) << c.position;
        SetDoorState(h, 5, 0);
    }
    std::mt19937 random(22);
    std::uniform_real_distribution<double> anywhere(0.0, 1.0);
    for (int i = 0; i < 3000; ++i) {
        // Half of them on or next to a tie of the fourth decimal.
        double p = anywhere(random);
        if (i % 2)
            p = std::nextafter((std::floor(p * 10000) + 0.5) / 10000, i % 4 == 1 ? 0.0 : 1.0);
        if (i % 6 == 3) p = (std::floor(p * 10000) + 0.5) / 10000;
        DoorPosition(h, 6) = p;
        char expected[64];
        snprintf(expected, sizeof expected, "DOOR6 0 %0.4f", p);
        ASSERT_EQ(DoorLines(base)[6], expected) << "position " << p;
    }
}

TEST_F(ScenarioStateTest, SaveThenLoadGivesTheDoorsBackRoundedToFourDecimals) {
    StartWorld();
    OBJHANDLE first = CreateHangar();
    ASSERT_NE(first, nullptr);
    HangarState& h = State(first);
    SetDoorState(h, 7, 3);
    DoorPosition(h, 7) = 0.123456;
    SetDoorState(h, 1, 1);
    DoorPosition(h, 1) = 1.0;
    std::string saved = tree.Path("saved.scn");
    std::string error;
    ASSERT_TRUE(sim::SaveScenario(saved.c_str(), &error)) << error;

    sim::Stop();
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    ASSERT_TRUE(sim::LoadScenario(saved.c_str(), &error)) << error;
    OBJHANDLE second = Vessel("Base");
    ASSERT_NE(second, nullptr);
    const HangarState& loaded = State(second);
    EXPECT_EQ(loaded.doorState[7], 3);
    EXPECT_EQ(DoorPosition(loaded, 7), 0.1235);
    EXPECT_EQ(loaded.doorState[1], 1);
    EXPECT_EQ(DoorPosition(loaded, 1), 1.0);
    EXPECT_EQ(DoorLines(second)[7], "DOOR7 3 0.1235");
}

// A hand-edited position far beyond the stroke is taken as its end and saved as such; one
// that is not a number never reaches the door or its animations.
TEST_F(ScenarioStateTest, AbsurdPositionsFromAHandEditedScenarioNeverReachTheDoors) {
    StartWorld();
    // 1e300 is cut to 1.0 and -7 to 0.0, while nan is refused and leaves door 3 at its initial
    // 0.0. The states on the same lines are still taken.
    OBJHANDLE base = LoadHangar("  DOOR6 0 1e300\n  DOOR3 1 nan\n  DOOR5 3 -7\n");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(DoorPosition(State(base), 6), 1.0);
    EXPECT_EQ(DoorPosition(State(base), 3), 0.0);
    EXPECT_EQ(DoorPosition(State(base), 5), 0.0);
    std::vector<std::string> doors = DoorLines(base);
    ASSERT_EQ(doors.size(), 9u);
    EXPECT_EQ(doors[6], "DOOR6 0 1.0000");
    EXPECT_EQ(doors[3], "DOOR3 1 0.0000");
    EXPECT_EQ(doors[5], "DOOR5 3 0.0000");
    for (UINT anim = 0; anim < sim::AnimationCount(base); ++anim) {
        double state = sim::AnimationState(base, anim);
        // A NaN fails both comparisons, so this catches it as well as a value out of range.
        EXPECT_TRUE(state >= 0.0 && state <= 1.0) << "animation " << anim << ": " << state;
    }
}

}  // namespace
