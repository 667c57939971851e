// The crew's road end to end through keldron-sim: a member of the hangar's crew selected, sent
// out, opening the front door from its action area and coming back through the airlock; members
// transferred both ways between two docked transports; a transfer vessel addressed to the
// hangar; an ejection. Everything is checked through what the program prints and writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/scenario_text.h"
#include "tests/support/test_tree.h"

namespace {

// The hangar with its four members, `crew` lines replacing them when given.
std::string HangarBlock(const std::vector<std::string>& crew = {
                            "UMMUCREW Capt-Milo_Corvane-41-65-74",
                            "UMMUCREW Eng-Greta_Lumenora-27-67-55",
                            "UMMUCREW Doc-Oskar_Mendwelle-15-70-45",
                            "UMMUCREW -Ruben_Jr_Corvane-15-70-45"}) {
    return LandedBlock("Base", "KELDRONBASE2", "-80.6700000", crew);
}

// A vessel without a module in free flight, put where a check needs a reference point.
constexpr const char* kMarkerBlock =
    "Marker:Marker\n  STATUS Orbiting Earth\n  RPOS 7000000 0 0\n"
    "  RVEL 0 0 0\nEND\n";

// One event line: its time as printed and the rest ("KIND text").
struct Event {
    std::string time;
    std::string text;
};

std::vector<Event> Events(const std::string& out) {
    std::vector<Event> events;
    for (const std::string& line : SplitLines(out)) {
        if (!IsEventLine(line)) continue;
        std::istringstream words(line);
        Event event;
        words >> event.time;
        std::getline(words, event.text);
        event.text.erase(0, 1);
        events.push_back(event);
    }
    return events;
}

// Index of the first event with this text at or after `from`, or -1.
int FindEvent(const std::vector<Event>& events, const std::string& text, int from = 0) {
    for (size_t i = from; i < events.size(); ++i)
        if (events[i].text == text) return static_cast<int>(i);
    return -1;
}

std::string Hud(const std::string& text) {
    return "HUD " + QuotedText(text);
}

// The value of the first line of a dump with this key ("EMPTYMASS 10419.000" -> "10419.000").
std::string Value(const DumpBlock& dump, const std::string& key) {
    for (const std::string& line : dump.lines)
        if (line.compare(0, key.size() + 1, key + " ") == 0) return line.substr(key.size() + 1);
    return "<none>";
}

bool HasLine(const DumpBlock& dump, const std::string& line) {
    for (const std::string& l : dump.lines)
        if (l == line) return true;
    return false;
}

struct Vector {
    double x = NAN, y = NAN, z = NAN;
};

Vector Numbers(const std::string& text) {
    Vector v;
    std::istringstream(text) >> v.x >> v.y >> v.z;
    return v;
}

int32_t IntAt(const std::string& bytes, size_t offset) {
    int32_t value = 0;
    if (bytes.size() >= offset + 4) memcpy(&value, bytes.data() + offset, 4);  // little-endian
    return value;
}

std::string TextAt(const std::string& bytes, size_t offset) {
    if (bytes.size() < offset + 40) return "<short>";
    return std::string(bytes.c_str() + offset);
}

class CrewRoadRun : public ::testing::Test {
  protected:
    void SetUp() override {
        CopyBuiltTree(&tree);
        ASSERT_TRUE(tree.ClassConfig("Marker", "", "ClassName = Marker\n"));
    }

    AppRun Run(const std::string& scenario, const std::string& script,
               std::vector<std::string> extra = {}) {
        EXPECT_TRUE(tree.WriteFile("road.scn", scenario));
        EXPECT_TRUE(tree.WriteFile("road.ksc", script));
        std::vector<std::string> args = {"run",      "road.scn", "--script",
                                         "road.ksc", "--root",   tree.Root()};
        args.insert(args.end(), extra.begin(), extra.end());
        AppRun run = RunKeldronSim(args, tree.Root());
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err;
        blocks = DumpBlocks(run.out);
        events = Events(run.out);
        return run;
    }

    // The dump of `vessel` at `time` (the n-th of them), or an empty block.
    DumpBlock Dump(const std::string& vessel, const std::string& time, int n = 0) const {
        for (const DumpBlock& block : blocks)
            if (block.kind == "DUMP" && block.text == vessel && block.time == time && n-- == 0)
                return block;
        ADD_FAILURE() << "no dump of " << vessel << " at " << time;
        return DumpBlock();
    }

    TestTree tree;
    std::vector<DumpBlock> blocks;
    std::vector<Event> events;
};

TEST_F(CrewRoadRun, OneMemberGoesOutOpensTheFrontDoorAndComesBackThroughTheAirlock) {
    AppRun run = Run(ScenarioText("Base", HangarBlock() + kMarkerBlock),
                     "at 0 key 1\n"
                     "at 0.1 key 2\n"
                     "at 0.2 dump Base\n"
                     "at 0.2 key E\n"
                     "at 0.2 place Marker Base -97.7 0.858 -180.7   # the EVA position\n"
                     "at 0.2 dump Marker\n"
                     "at 0.2 dump UMmu_Capt-Milo_Corvane\n"
                     "at 0.2 dump Base\n"
                     "at 0.3 walk UMmu_Capt-Milo_Corvane Base 110.9 0 144.5   # front door\n"
                     "at 260 dump Base\n"
                     "at 260 action UMmu_Capt-Milo_Corvane\n"
                     "at 260.1 dump Base\n"
                     "at 260.1 focus UMmu_Capt-Milo_Corvane\n"
                     "at 260.1 walk UMmu_Capt-Milo_Corvane Base -98 0 -181   # the airlock\n"
                     "at 530 dump Base\n"
                     "at 530 key S\n",
                     {"--dt", "0.1"});

    const int next = FindEvent(events, Hud("Slot 1  Eng \"Greta Lumenora\" aged 27 Selected for "
                                           "EVA or Transfer, please press \"E\" to EVA"));
    const int back = FindEvent(events,
                               Hud("Slot 0 Capt \"Milo Corvane\" aged 41 Selected for EVA or "
                                   "Transfer, please press \"E\" to EVA"),
                               next);
    ASSERT_GE(next, 0) << run.out;
    ASSERT_GT(back, next) << run.out;
    const int created = FindEvent(events, "CREATE UMmu_Capt-Milo_Corvane UMmu", back);
    ASSERT_GT(created, back) << run.out;
    EXPECT_EQ(events[created].time, "0.200");
    EXPECT_GT(FindEvent(events, Hud("EVA OK - Milo Corvane left the ship"), created), created);

    EXPECT_EQ(Value(Dump("Base", "0.200", 0), "EMPTYMASS"), "10419.000");
    EXPECT_EQ(Value(Dump("Base", "0.200", 1), "EMPTYMASS"), "10345.000");
    const std::string evaPosition = Value(Dump("Marker", "0.200"), "RPOS");
    EXPECT_NE(evaPosition, "<none>");
    EXPECT_EQ(Value(Dump("UMmu_Capt-Milo_Corvane", "0.200"), "RPOS"), evaPosition);

    // The action is taken up in the next step, and the front door moves in that same step.
    const int action = FindEvent(events, "ACTION Base 12");
    ASSERT_GE(action, 0) << run.out;
    EXPECT_EQ(events[action].time, "260.000");
    EXPECT_EQ(Value(Dump("Base", "260.000"), "DOOR0"), "0 0.0000");
    EXPECT_EQ(Value(Dump("Base", "260.100"), "DOOR0"), "3 0.0250");

    const int focus = FindEvent(events, "FOCUS Base", action);
    ASSERT_GT(focus, action) << run.out;
    const int deleted = FindEvent(events, "DELETE UMmu_Capt-Milo_Corvane", action);
    ASSERT_GT(deleted, action) << run.out;
    EXPECT_EQ(events[deleted].time, events[focus].time);
    EXPECT_GT(FindEvent(events, Hud("Capt \"Milo Corvane\" aged 41 entered into our ship"), focus),
              focus)
        << run.out;
    const DumpBlock after = Dump("Base", "530.000");
    EXPECT_EQ(Value(after, "EMPTYMASS"), "10419.000");
    EXPECT_TRUE(HasLine(after, "UMMUCREW Capt-Milo_Corvane-41-65-74"));
    EXPECT_GE(FindEvent(events, Hud("4 souls aboard ship Base, 0 seats available")), 0) << run.out;
}

TEST_F(CrewRoadRun, MembersTransferBothWaysBetweenTwoDockedTransports) {
    AppRun run = Run(ScenarioText("Ferry", FerryBlock() + RelayBlock()),
                     "at 0 dock Ferry 0 Relay 0\n"
                     "at 0.1 key E\n"
                     "at 0.1 dump UMmuTRelay\n"
                     "at 1 dump Relay\n"
                     "at 1 focus Relay\n"
                     "at 1.5 key 1\n"
                     "at 1.6 key E\n"
                     "at 3 focus Ferry\n"
                     "at 3 dump Ferry\n",
                     {"--until", "3.1"});

    const int created = FindEvent(events, "CREATE UMmuTRelay UMmu");
    ASSERT_GE(created, 0) << run.out;
    EXPECT_EQ(events[created].time, "0.100");
    const int sent = FindEvent(events, Hud("Transfer to docked ship Ok - Ida Brannock transfered"));
    EXPECT_GT(sent, created) << run.out;
    // What the sending crew module adds to its transfer vessel: the member's age, pulse, weight.
    const DumpBlock transfer = Dump("UMmuTRelay", "0.100");
    EXPECT_TRUE(HasLine(transfer, "ATTACH U-Mm toparent 34 68 62 0 0 0 0 0 0"));

    // Relay takes the member at its own scan, while the focus stays on Ferry.
    const int taken = FindEvent(events, "DELETE UMmuTRelay");
    ASSERT_GT(taken, created) << run.out;
    EXPECT_LT(std::stod(events[taken].time), 1.0);
    EXPECT_EQ(FindEvent(events, "FOCUS Relay"), FindEvent(events, "FOCUS Relay", taken));
    const DumpBlock relay = Dump("Relay", "1.000");
    EXPECT_TRUE(HasLine(relay, "UMMUCREW Capt-Ida_Brannock-34-68-62"));
    EXPECT_EQ(Value(relay, "EMPTYMASS"), "2622.000");
    const int shown =
        FindEvent(events, Hud("Capt \"Ida Brannock\" aged 34 was transfered to our ship"),
                  FindEvent(events, "FOCUS Relay"));
    EXPECT_GE(shown, 0) << run.out;

    // And back the other way, from Relay's slot 1.
    EXPECT_GE(FindEvent(events,
                        Hud("Slot 1 Capt \"Ida Brannock\" aged 34 selected, press \"E\" for EVA "
                            "or transfer"),
                        shown),
              0)
        << run.out;
    const int returned = FindEvent(events, "CREATE UMmuTFerry UMmu", shown);
    ASSERT_GT(returned, shown) << run.out;
    EXPECT_GT(
        FindEvent(events, Hud("Transfer to docked ship Ok - Ida Brannock transfered"), returned),
        returned);
    EXPECT_GT(FindEvent(events, "DELETE UMmuTFerry", returned), returned);
    const int home = FindEvent(events, "FOCUS Ferry", returned);
    EXPECT_GT(
        FindEvent(events, Hud("Capt \"Ida Brannock\" aged 34 was transfered to our ship"), home),
        home)
        << run.out;
    const DumpBlock ferry = Dump("Ferry", "3.000");
    EXPECT_TRUE(HasLine(ferry, "UMMUCREW Capt-Ida_Brannock-34-68-62"));
    EXPECT_EQ(Value(ferry, "EMPTYMASS"), "2632.000");
    EXPECT_TRUE(HasLine(ferry, "DOCKINFO 0:0,Relay"));
}

TEST_F(CrewRoadRun, TransfersCheckBothAirlocksAndTheDockedVesselsSeats) {
    const std::string closedRelay =
        RelayBlock({"AIRLOCK 0", "UMMUCREW Sci-Ann_Lee-30-70-60", "UMMUCREW Sci-Bo_Hart-31-70-60",
                    "UMMUCREW Doc-Cy_Rand-32-70-60"});
    AppRun run = Run(ScenarioText("Ferry", FerryBlock() + closedRelay),
                     "at 0 dock Ferry 0 Relay 0\n"
                     "at 0.1 key E\n"
                     "at 0.2 focus Relay\n"
                     "at 0.2 key A\n"
                     "at 0.3 focus Ferry\n"
                     "at 0.3 key E\n"
                     "at 2 key E\n"
                     "at 2.1 key A\n"
                     "at 2.2 key E\n"
                     "at 2.3 undock Ferry 0\n"
                     "at 2.3 key A\n"
                     "at 2.4 key E\n"
                     "at 2.4 dump Ferry\n"
                     "at 2.4 dump Relay\n",
                     {"--until", "2.5"});
    struct Expected {
        const char* time;
        const char* hud;
    };
    const Expected expected[] = {
        {"0.120", "Error, docked ship's airlock is closed, unable to transfer"},
        {"0.220", "Airlock open"},
        {"0.320", "Transfer to docked ship Ok - Ida Brannock transfered"},
        {"2.020", "Error, docked ship is already full transfer failed"},
        {"2.120", "Airlock closed"},
        {"2.220", "Error, airlock is closed, unable to EVA"},
        {"2.320", "Airlock open"},
        {"2.420", "EVA OK - Teo Marlow left the ship"},
    };
    int from = 0;
    for (const Expected& e : expected) {
        const int at = FindEvent(events, Hud(e.hud), from);
        ASSERT_GE(at, 0) << e.hud << "\n" << run.out;
        EXPECT_EQ(events[at].time, e.time) << e.hud;
        from = at + 1;
    }
    // One transfer vessel, taken by Relay; once undocked, the EVA goes out on foot.
    const int transfer = FindEvent(events, "CREATE UMmuTRelay UMmu");
    ASSERT_GE(transfer, 0) << run.out;
    EXPECT_EQ(events[transfer].time, "0.300");
    EXPECT_EQ(FindEvent(events, "CREATE UMmuTRelay UMmu", transfer + 1), -1) << run.out;
    const int walker = FindEvent(events, "CREATE UMmu_Eng-Teo_Marlow UMmu");
    ASSERT_GE(walker, 0) << run.out;
    EXPECT_EQ(events[walker].time, "2.400");
    const DumpBlock ferry = Dump("Ferry", "2.400");
    EXPECT_EQ(Value(ferry, "UMMUCREW"), "<none>");
    EXPECT_EQ(Value(ferry, "EMPTYMASS"), "2500.000");
    EXPECT_EQ(Value(ferry, "DOCKINFO"), "<none>");
    const DumpBlock relay = Dump("Relay", "2.400");
    EXPECT_TRUE(HasLine(relay, "UMMUCREW Capt-Ida_Brannock-34-68-62"));
    EXPECT_EQ(Value(relay, "AIRLOCK"), "1");
    EXPECT_EQ(Value(relay, "EMPTYMASS"), "2742.000");  // 2500, three of 60 kg and Ida's 62
}

// The hangar has no docking port: a transfer vessel addressed to it is made by a transport
// docked to a stand-in that bears the hangar's name and keeps its airlock shut, saved, and
// then loaded beside the real hangar with the transfer file it left.
TEST_F(CrewRoadRun, ATransferVesselAddressedToTheHangarIsTakenAboardWithoutTakingTheFocus) {
    const std::string standIn =
        LandedBlock("Base", "KELDRONTRANSPORT", "-80.6500000", {"UMMUCREW Sci-Ann_Lee-30-70-60"});
    AppRun first = Run(ScenarioText("Ferry", FerryBlock() + standIn),
                       "at 0 dock Ferry 0 Base 0\n"
                       "at 0.1 key E\n"
                       "at 0.1 focus Base\n"
                       "at 0.1 key A\n"
                       "at 1 save pending.scn\n",
                       {"--until", "1"});
    ASSERT_GE(FindEvent(events, "CREATE UMmuTBase UMmu"), 0) << first.out;
    ASSERT_EQ(FindEvent(events, "DELETE UMmuTBase"), -1) << first.out;
    ASSERT_TRUE(tree.Exists("Config/UMmutmpT.cfg"));
    // The transfer vessel's block as the first run saved it.
    std::string pendingBlock;
    bool inBlock = false;
    for (const std::string& line : SplitLines(tree.ReadFile("pending.scn"))) {
        if (line == "UMmuTBase:UMmu") inBlock = true;
        if (inBlock) pendingBlock += line + "\n";
        if (inBlock && line == "END") break;
    }
    ASSERT_NE(pendingBlock.find("UMMU_DATAPOINT 1"), std::string::npos) << pendingBlock;

    const std::string threeAboard = HangarBlock({"UMMUCREW Eng-Greta_Lumenora-27-67-55",
                                                 "UMMUCREW Doc-Oskar_Mendwelle-15-70-45",
                                                 "UMMUCREW -Ruben_Jr_Corvane-15-70-45"});
    AppRun second = Run(ScenarioText("Ferry", FerryBlock() + threeAboard + pendingBlock),
                        "at 2 dump Base\n"
                        "at 2 focus Base\n",
                        {"--until", "2.1"});
    const int taken = FindEvent(events, "DELETE UMmuTBase");
    ASSERT_GE(taken, 0) << second.out;
    EXPECT_LE(std::stod(events[taken].time), 1.3);
    EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
    // The focus stays on Ferry until the script moves it.
    std::vector<std::string> focusChanges;
    for (const Event& e : events)
        if (e.text.compare(0, 6, "FOCUS ") == 0) focusChanges.push_back(e.time + " " + e.text);
    EXPECT_EQ(focusChanges, (std::vector<std::string>{"0.000 FOCUS Ferry", "2.000 FOCUS Base"}));
    const int focus = FindEvent(events, "FOCUS Base");
    ASSERT_GT(focus, taken) << second.out;
    EXPECT_GT(
        FindEvent(events, Hud("Capt \"Ida Brannock\" aged 34 was transfered to our ship"), focus),
        focus)
        << second.out;
    const DumpBlock base = Dump("Base", "2.000");
    EXPECT_TRUE(HasLine(base, "UMMUCREW Capt-Ida_Brannock-34-68-62"));
    EXPECT_EQ(Value(base, "EMPTYMASS"), "10407.000");  // 10200, three of the crew and Ida
}

TEST_F(CrewRoadRun, EscapeEjectsTheSelectedMemberUpwardFromTheHangarsOrigin) {
    AppRun run = Run(ScenarioText("Base", HangarBlock() + kMarkerBlock),
                     "at 0.1 key 1\n"
                     "at 0.1 key Esc\n"
                     "at 0.1 place Marker Base 0 0 0\n"
                     "at 0.1 dump Marker\n"
                     "at 0.1 dump UMmu_Eng-Greta_Lumenora\n"
                     "at 0.2 key Esc\n",
                     {"--until", "0.3"});
    const int created = FindEvent(events, "CREATE UMmu_Eng-Greta_Lumenora UMmu");
    ASSERT_GE(created, 0) << run.out;
    const int ejected = FindEvent(events, Hud("Greta Lumenora EJECTED"), created);
    EXPECT_GT(ejected, created) << run.out;
    // Every eject attempt puts the selection back to slot 0: the next one takes Milo.
    EXPECT_GT(FindEvent(events, "CREATE UMmu_Capt-Milo_Corvane UMmu", ejected), ejected);
    EXPECT_GT(FindEvent(events, Hud("Milo Corvane EJECTED"), ejected), ejected) << run.out;

    const DumpBlock walker = Dump("UMmu_Eng-Greta_Lumenora", "0.100");
    const std::string origin = Value(Dump("Marker", "0.100"), "RPOS");
    EXPECT_EQ(Value(walker, "RPOS"), origin);
    // The hangar stands still: the walker leaves at 2 m/s along the hangar's up axis, which
    // points away from the planet's centre.
    const Vector at = Numbers(origin), velocity = Numbers(Value(walker, "RVEL"));
    const double r = std::sqrt(at.x * at.x + at.y * at.y + at.z * at.z);
    EXPECT_NEAR(velocity.x, 2 * at.x / r, 1e-3);
    EXPECT_NEAR(velocity.y, 2 * at.y / r, 1e-3);
    EXPECT_NEAR(velocity.z, 2 * at.z / r, 1e-3);

    // The hand-off record of the last ejection: 104 bytes, ejected flag at offset 100.
    const std::string record = tree.ReadFile("Config/UMmutmp.cfg");
    ASSERT_EQ(record.size(), 104u);
    EXPECT_EQ(TextAt(record, 0), "UMmu_Capt-Milo Corvane");
    EXPECT_EQ(TextAt(record, 40), "ummu/ummup");
    EXPECT_EQ(IntAt(record, 80), 41);
    EXPECT_EQ(IntAt(record, 84), 65);
    EXPECT_EQ(IntAt(record, 88), 100);
    EXPECT_EQ(IntAt(record, 92), 74);
    EXPECT_EQ(IntAt(record, 96), 0);
    EXPECT_EQ(IntAt(record, 100), 1);
}

}  // namespace
