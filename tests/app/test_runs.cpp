// keldron-sim end to end: whole runs of the program on small trees, checked through what it
// prints, the files it writes and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

// The value of a scenario line with this key among lines ("DOOR0 1 1.0000" -> "1 1.0000"),
// blanks around it dropped; "<none>" when no line has the key.
std::string ValueOf(const std::vector<std::string>& lines, const std::string& key) {
    std::regex pattern("^\\s*" + key + "\\s+(.*?)\\s*$");
    std::smatch match;
    for (const std::string& line : lines)
        if (std::regex_match(line, match, pattern)) return match[1];
    return "<none>";
}

// The ANIM lines of a dump, id -> state text, checking that they come in id order.
std::map<int, std::string> Animations(const DumpBlock& dump) {
    std::map<int, std::string> states;
    std::regex pattern("^ANIM (\\d+) (\\S+)$");
    std::smatch match;
    int expected = 0;
    for (const std::string& line : dump.lines)
        if (std::regex_match(line, match, pattern)) {
            EXPECT_EQ(std::stoi(match[1]), expected++) << line;
            states[std::stoi(match[1])] = match[2];
        }
    return states;
}

void ExpectDoor0Animations(const DumpBlock& dump, const std::string& door0State) {
    std::map<int, std::string> states = Animations(dump);
    ASSERT_EQ(states.size(), 38u) << dump.time;
    for (int id = 0; id < 10; ++id) EXPECT_EQ(states[id], door0State) << "ANIM " << id;
    for (int id = 10; id < 38; ++id) EXPECT_EQ(states[id], "0.0000") << "ANIM " << id;
}

const DumpBlock* FindBlock(const std::vector<DumpBlock>& blocks, const std::string& kind,
                           const std::string& text, const std::string& time) {
    for (const DumpBlock& block : blocks)
        if (block.kind == kind && block.text == text && block.time == time) return &block;
    return nullptr;
}

using WholeRuns = ProgramRun;

// The demo tells its story on the screen and writes every event to a file in the folder it
// runs in: a storage bay opened by key and the front door from its action area, both at their
// ends one step after their stroke of 4 s (at ten times the time, steps of 0.2 s).
TEST_F(WholeRuns, TheDemoOpensAStorageBayAndTheFrontDoorAndWritesEveryEvent) {
    AppRun run = RunCompleted({"demo", "--root", tree.Root(), "--save", tree.Path("after.scn")});
    EXPECT_EQ(run.err, "");
    const std::string events = tree.ReadFile("keldron-demo-events.txt");
    for (const std::string& line : SplitLines(events))
        EXPECT_TRUE(IsEventLine(line) || line.compare(0, 4, "    ") == 0) << line;
    for (const char* line :
         {"    20.000 KEY 3\n", "    24.200 DOOR Keldron DOOR5 open\n",
          "   263.000 ACTION Keldron 12\n", "   267.200 DOOR Keldron DOOR0 open\n"}) {
        EXPECT_NE(events.find(line), std::string::npos) << line << events;
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    }
    std::vector<std::string> saved = SplitLines(tree.ReadFile("after.scn"));
    EXPECT_EQ(ValueOf(saved, "DOOR0"), "1 1.0000");
    EXPECT_EQ(ValueOf(saved, "DOOR1"), "0 0.0000");
    EXPECT_EQ(ValueOf(saved, "DOOR5"), "1 1.0000");
}

// The bundled scenario with the front door worked from the keyboard: half open after 2 s, open
// (and reported so) after 4.5 s, every leaf's animation with it.
TEST_F(WholeRuns, TheFrontDoorOfTheBundledScenarioOpensByKey) {
    tree.WriteFile("door.ksc",
                   "at 0 key G\n"
                   "at 2 dump Keldron\n"
                   "at 4.5 dump Keldron\n"
                   "at 4.5 areas\n");
    AppRun run = RunCompleted({"run", "KeldronDemo.scn", "--root", tree.Root(), "--script",
                               "door.ksc", "--save", tree.Path("after.scn")});
    EXPECT_EQ(run.err, "");
    for (const std::string& line : SplitLines(run.out))
        EXPECT_TRUE(IsEventLine(line) || line.compare(0, 4, "    ") == 0) << line;
    EXPECT_NE(run.out.find("     0.000 KEY G\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("     4.020 DOOR Keldron DOOR0 open\n"), std::string::npos) << run.out;

    std::vector<DumpBlock> blocks = DumpBlocks(run.out);
    const DumpBlock* halfway = FindBlock(blocks, "DUMP", "Keldron", "2.000");
    const DumpBlock* open = FindBlock(blocks, "DUMP", "Keldron", "4.500");
    ASSERT_NE(halfway, nullptr) << run.out;
    ASSERT_NE(open, nullptr) << run.out;
    EXPECT_EQ(ValueOf(halfway->lines, "DOOR0"), "3 0.5000");
    ExpectDoor0Animations(*halfway, "0.5000");
    EXPECT_EQ(ValueOf(open->lines, "DOOR0"), "1 1.0000");
    ExpectDoor0Animations(*open, "1.0000");
    EXPECT_NE(FindBlock(blocks, "AREAS", "", "4.500"), nullptr) << run.out;

    std::vector<std::string> saved = SplitLines(tree.ReadFile("after.scn"));
    EXPECT_EQ(ValueOf(saved, "DOOR0"), "1 1.0000");
    EXPECT_EQ(ValueOf(saved, "DOOR1"), "0 0.0000");
}

TEST_F(WholeRuns, DumpShowsMassAttachmentsAnimationsAndAreas) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("look.ksc",
                   "at 0 dump Base\n"
                   "at 0 areas\n"
                   "at 0 create Base2 KELDRONBASE2 Base 0 0 600\n"
                   "at 0.5 dump Base2\n");
    AppRun run = RunCompleted({"run", "base.scn", "--script", "look.ksc", "--until", "0.5"});
    std::vector<DumpBlock> blocks = DumpBlocks(run.out);

    const DumpBlock* base = FindBlock(blocks, "DUMP", "Base", "0.000");
    ASSERT_NE(base, nullptr) << run.out;
    // The scenario lines as a save writes them, then mass, attachments and animations.
    EXPECT_EQ(ValueOf(base->lines, "DOOR5"), "0 0.4200");
    EXPECT_EQ(ValueOf(base->lines, "UMMUCREW"), "Capt-Milo_Corvane-41-65-74");
    EXPECT_EQ(ValueOf(base->lines, "EMPTYMASS"), "10329.000");  // 10200 and two of the crew
    EXPECT_EQ(ValueOf(base->lines, "ATTACH"), "UMmu tochild -99 -97 -10 10 -183 -179 1 0 2");
    std::map<int, std::string> states = Animations(*base);
    ASSERT_EQ(states.size(), 38u);
    for (int id : {24, 25, 26}) EXPECT_EQ(states[id], "0.4200") << "DOOR5's ANIM " << id;
    EXPECT_EQ(states[23], "0.0000");
    EXPECT_EQ(states[27], "0.0000");

    const DumpBlock* areas = FindBlock(blocks, "AREAS", "", "0.000");
    ASSERT_NE(areas, nullptr) << run.out;
    EXPECT_EQ(areas->lines.size(), 14u);
    std::regex frontDoor(
        "^AREA \\d+ Base 12 110\\.909 0 144\\.497 8 1 \"action_door\\.wav\" \"Open/Close Front "
        "door\"$");
    bool found = false;
    for (const std::string& line : areas->lines) found = found || std::regex_match(line, frontDoor);
    EXPECT_TRUE(found) << run.out;

    EXPECT_NE(run.out.find(" CREATE Base2 KELDRONBASE2\n"), std::string::npos) << run.out;
    const DumpBlock* created = FindBlock(blocks, "DUMP", "Base2", "0.500");
    ASSERT_NE(created, nullptr) << run.out;
    // Created while running, so it keeps the four members of its class set-up.
    EXPECT_EQ(ValueOf(created->lines, "EMPTYMASS"), "10419.000");
    EXPECT_EQ(ValueOf(created->lines, "ATTACH"), "UMmu tochild -99 -97 -10 10 -183 -179 1 0 0");
}

TEST_F(WholeRuns, WarpLengthensTheStepsAndPlaceMovesAVessel) {
    tree.WriteFile("base.scn", kBaseScenario);
    tree.WriteFile("move.ksc",
                   "at 0 warp 2\n"
                   "at 0 key G\n"
                   "at 0.5 dump Base   # the first step ends here, not at 1\n"
                   "at 1 place Base Base 0 0 1000\n"
                   "at 1 dump Base\n");
    AppRun run =
        RunCompleted({"run", "base.scn", "--script", "move.ksc", "--dt", "0.5", "--until", "1"});
    std::vector<DumpBlock> blocks = DumpBlocks(run.out);
    ASSERT_EQ(blocks.size(), 2u) << run.out;
    EXPECT_EQ(blocks[0].time, "0.500");
    EXPECT_EQ(ValueOf(blocks[0].lines, "DOOR0"), "3 0.1250") << "one step of 0.5 s";
    EXPECT_EQ(blocks[1].time, "1.000");
    EXPECT_NE(ValueOf(blocks[1].lines, "POS"), ValueOf(blocks[0].lines, "POS"));
    EXPECT_EQ(ValueOf(blocks[1].lines, "POS").substr(0, 11), "-80.6700000") << "moved north";
}

TEST_F(WholeRuns, SavedScenariosLoadAgainAndKeepWhatTheyHeld) {
    tree.WriteFile("base.scn", kBaseScenario);
    RunCompleted({"run", "base.scn", "--until", "0", "--save", "a.scn"});
    RunCompleted({"run", "a.scn", "--until", "0", "--save", "b.scn"});
    std::string a = tree.ReadFile("a.scn");
    EXPECT_EQ(tree.ReadFile("b.scn"), a) << "loading then saving changed the scenario";
    std::vector<std::string> lines = SplitLines(a);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A hangar for the command-line tests."),
              lines.end());
    EXPECT_EQ(ValueOf(lines, "Date").compare(0, 11, "MJD 51982.6"), 0) << ValueOf(lines, "Date");
    EXPECT_EQ(ValueOf(lines, "Ship"), "Base");
    EXPECT_EQ(ValueOf(lines, "DOOR5"), "0 0.4200");
    EXPECT_EQ(ValueOf(lines, "UMMUCREW"), "Capt-Milo_Corvane-41-65-74");
}

TEST_F(WholeRuns, ScriptSavesMidRunAndTheRunGoesOnFromTheSave) {
    tree.WriteFile("base.scn", kBaseScenario);
    RunCompleted({"run", "base.scn", "--until", "0", "--save", "start.scn"});
    tree.WriteFile("open.ksc", "at 0 key G   # front door\nat 1 save mid.scn\n");
    RunCompleted({"run", "base.scn", "--script", "open.ksc", "--until", "1"});
    std::vector<std::string> start = SplitLines(tree.ReadFile("start.scn"));
    std::vector<std::string> mid = SplitLines(tree.ReadFile("mid.scn"));
    EXPECT_EQ(ValueOf(mid, "DOOR0"), "3 0.2500");
    // Only what the run changed differs: the front door (and the clock, if it is saved).
    ASSERT_EQ(mid.size(), start.size());
    for (size_t i = 0; i < mid.size(); ++i) {
        if (mid[i] == start[i]) continue;
        EXPECT_TRUE(mid[i].find("DOOR0") != std::string::npos ||
                    mid[i].find("MJD") != std::string::npos)
            << start[i] << " became " << mid[i];
    }

    RunCompleted({"run", "mid.scn", "--until", "1", "--save", "end.scn"});
    EXPECT_EQ(ValueOf(SplitLines(tree.ReadFile("end.scn")), "DOOR0"), "3 0.5000");
}

// The trace of the front door opened by key: a record before the first step and one every
// ten steps of 0.02 s, each with the world as it is then and the events since the record
// before. The door moves a quarter of its stroke per second and reports itself open the step
// after it reached 1 (at 4.02 s).
// The state each record of a trace tells: the first record, then each later one's changes
// applied in turn (vessels field by field by name, "gone" ones taken away, doors by door,
// crews whole, null for a vessel gone); "events" are each record's own.
// One record's changes applied to the state before it.
void ApplyTraceChanges(const nlohmann::json& record, nlohmann::json* state) {
    using nlohmann::json;
    (*state)["t"] = record["t"];
    (*state)["step"] = record["step"];
    (*state)["events"] = record.contains("events") ? record["events"] : json::array();
    json& vessels = (*state)["vessels"];
    const json changedVessels = record.contains("vessels") ? record["vessels"] : json::array();
    for (const json& changed : changedVessels) {
        auto same = std::find_if(vessels.begin(), vessels.end(),
                                 [&](const json& v) { return v["name"] == changed["name"]; });
        if (same == vessels.end())
            vessels.push_back(changed);
        else
            same->update(changed);
    }
    const json gone = record.contains("gone") ? record["gone"] : json::array();
    for (const json& name : gone)
        vessels.erase(std::remove_if(vessels.begin(), vessels.end(),
                                     [&](const json& v) { return v["name"] == name; }),
                      vessels.end());
    const json doors = record.contains("doors") ? record["doors"] : json::object();
    for (auto it = doors.begin(); it != doors.end(); ++it) {
        if (it.value().is_null()) {
            (*state)["doors"].erase(it.key());
            continue;
        }
        for (const json& door : it.value())
            for (json& known : (*state)["doors"][it.key()])
                if (known["door"] == door["door"]) known = door;
    }
    const json crew = record.contains("crew") ? record["crew"] : json::object();
    for (auto it = crew.begin(); it != crew.end(); ++it) {
        if (it.value().is_null())
            (*state)["crew"].erase(it.key());
        else
            (*state)["crew"][it.key()] = it.value();
    }
}

// The state each record of a trace tells: the first record, then each later one's changes
// applied in turn (vessels field by field by name, "gone" ones taken away, doors by door,
// crews whole, null for a vessel gone); "events" are each record's own.
std::vector<nlohmann::json> TraceStates(const std::vector<nlohmann::json>& records) {
    std::vector<nlohmann::json> states;
    for (const nlohmann::json& record : records) {
        if (states.empty()) {
            states.push_back(record);
            continue;
        }
        nlohmann::json state = states.back();
        ApplyTraceChanges(record, &state);
        states.push_back(state);
    }
    return states;
}

TEST_F(WholeRuns, TheTraceRecordsTheWorldEveryTenStepsWithTheEventsBetween) {
    tree.WriteFile("door.ksc", "at 0 key G\nat 4.5 dump Keldron\n");
    RunCompleted({"run", "KeldronDemo.scn", "--root", tree.Root(), "--script", "door.ksc",
                  "--until", "5", "--trace", tree.Path("door.jsonl"), "--trace-every", "10"});
    std::vector<nlohmann::json> records;
    for (const std::string& line : SplitLines(tree.ReadFile("door.jsonl"))) {
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(record.is_discarded()) << line;
        records.push_back(record);
    }
    ASSERT_EQ(records.size(), 26u);  // step 0, then 10, 20, ... 250
    // Only what changed: at 2.0 s the front door alone has moved, and nothing else changed.
    EXPECT_EQ(records[10], (nlohmann::json{{"t", 2.0},
                                           {"step", 100},
                                           {"doors",
                                            {{"Keldron",
                                              {{{"door", "DOOR0"},
                                                {"name", "front door"},
                                                {"state", "opening"},
                                                {"code", 3},
                                                {"position", 0.5}}}}}}}));
    const std::vector<nlohmann::json> changes = records;
    records = TraceStates(changes);
    std::vector<std::string> kinds;
    for (size_t i = 0; i < records.size(); ++i) {
        const nlohmann::json& r = records[i];
        EXPECT_EQ(r["step"], 10 * i);
        EXPECT_NEAR(r["t"].get<double>(), 0.2 * i, 1e-9);
        for (const nlohmann::json& e : r["events"]) kinds.push_back(e["kind"]);
    }
    const nlohmann::json& start = records[0];
    EXPECT_EQ(
        start["events"][0],
        (nlohmann::json{
            {"t", 0.0}, {"kind", "CREATE"}, {"vessel", "Keldron"}, {"class", "KELDRONBASE2"}}));
    EXPECT_EQ(start["events"].back(), (nlohmann::json{{"t", 0.0}, {"kind", "KEY"}, {"key", "G"}}));
    const nlohmann::json& keldron = start["vessels"][0];
    EXPECT_EQ(keldron["name"], "Keldron");
    EXPECT_EQ(keldron["class"], "KELDRONBASE2");
    EXPECT_EQ(keldron["heading"], 0.0);
    EXPECT_EQ(keldron["view"], (nlohmann::json{0.0, 0.0}));
    EXPECT_EQ(keldron["position"].size(), 3u);
    EXPECT_EQ(start["crew"]["Keldron"],
              (nlohmann::json{{"count", 2},
                              {"aboard", {"Capt Milo Corvane", "Eng Greta Lumenora"}},
                              {"freeSeats", 2}}));
    EXPECT_EQ(start["crew"]["Ferry"]["count"], 2);
    EXPECT_EQ(start["doors"]["Keldron"][0], (nlohmann::json{{"door", "DOOR0"},
                                                            {"name", "front door"},
                                                            {"state", "opening"},
                                                            {"code", 3},
                                                            {"position", 0.0}}))
        << "G was pressed at 0 s";
    EXPECT_EQ(start["doors"]["Keldron"].size(), 9u);
    const nlohmann::json& halfway = records[10]["doors"]["Keldron"][0];  // 2.0 s
    EXPECT_EQ(halfway["state"], "opening");
    EXPECT_NEAR(halfway["position"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(records[21]["doors"]["Keldron"][0]["state"], "open");  // 4.2 s
    const nlohmann::json& opened = records[21]["events"];
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (nlohmann::json{{"t", 4.02},
                                         {"kind", "DOOR"},
                                         {"vessel", "Keldron"},
                                         {"door", "DOOR0"},
                                         {"state", "open"}}));
    const nlohmann::json& dump = records[23]["events"];  // 4.6 s, with the dump at 4.5 s
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["vessel"], "Keldron");
    EXPECT_NE(std::find(dump[0]["lines"].begin(), dump[0]["lines"].end(), "ANIM 9 1.0000"),
              dump[0]["lines"].end());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "DOOR"), 1);
}

// The picture at the end holds the hangar with its doors as they are; with the front door
// still closed it is drawn differently.
TEST_F(WholeRuns, ThePictureShowsTheDoorsAsTheyAre) {
    tree.WriteFile("door.ksc", "at 0 key G\n");
    RunCompleted({"run", "KeldronDemo.scn", "--root", tree.Root(), "--script", "door.ksc",
                  "--until", "5", "--picture", tree.Path("open.svg")});
    std::string open = tree.ReadFile("open.svg");
    EXPECT_EQ(open.compare(0, 5, "<?xml"), 0);
    EXPECT_NE(open.find("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\""), std::string::npos);
    EXPECT_NE(open.find(">Keldron</text>"), std::string::npos);
    EXPECT_NE(open.find(">DOOR0 front door: open</text>"), std::string::npos);
    EXPECT_EQ(open.substr(open.size() - 7), "</svg>\n");
    RunCompleted({"run", "KeldronDemo.scn", "--root", tree.Root(), "--until", "0", "--picture",
                  tree.Path("closed.svg")});
    std::string closed = tree.ReadFile("closed.svg");
    EXPECT_NE(closed.find(">DOOR0 front door: closed</text>"), std::string::npos);
    EXPECT_NE(closed, open);
}

// The action areas are drawn at their centres to the centimetre: area 7 of the hangar is
// declared at z -151.2548 and area 10 at -181.1753, so the page's y (minus z, the hangar being
// the frame at the origin) is 151.25 and 181.18.
TEST_F(WholeRuns, ThePictureDrawsTheActionAreasAtTheirCentres) {
    RunCompleted({"run", "KeldronDemo.scn", "--root", tree.Root(), "--until", "0", "--picture",
                  tree.Path("areas.svg")});
    std::string picture = tree.ReadFile("areas.svg");
    EXPECT_NE(picture.find("data-id=\"7\" cx=\"-151.5\" cy=\"151.25\" r=\"8\""), std::string::npos);
    EXPECT_NE(picture.find("data-id=\"10\" cx=\"-14.98\" cy=\"181.18\" r=\"8\""),
              std::string::npos);
}

// A scenario that cannot be loaded is bad input: exit 2 with a message, never a crash.
TEST_F(WholeRuns, BadScenariosAreRefused) {
    tree.ClassConfig("Phantom", "Phantom");  // its module file does not exist
    struct Case {
        const char* name;
        const char* text;     // written as bad.scn; none: the file does not exist
        const char* message;  // part of the error
    };
    const Case cases[] = {
        {"unknown class", "BEGIN_SHIPS\nGhost:NoSuchClass\n  STATUS Landed Earth\nEND\nEND_SHIPS\n",
         "NoSuchClass"},
        {"missing module", "BEGIN_SHIPS\nP:Phantom\n  STATUS Landed Earth\nEND\nEND_SHIPS\n",
         "Phantom"},
        {"unterminated ships block", "BEGIN_SHIPS\nBase:KELDRONBASE2\n  STATUS Landed Earth\nEND\n",
         "bad.scn"},
        {"vessel line without a class", "BEGIN_SHIPS\nBase KELDRONBASE2\nEND\nEND_SHIPS\n",
         "bad.scn"},
        {"no such file", nullptr, "bad.scn"},
    };
    for (const Case& c : cases) {
        std::remove(tree.Path("bad.scn").c_str());
        if (c.text) tree.WriteFile("bad.scn", c.text);
        AppRun run = Run({"run", "bad.scn"});
        ASSERT_TRUE(run.exited) << c.name;
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_TRUE(EveryLineStartsWith(run.err, "keldron-sim: ")) << c.name << "\n" << run.err;
    }
}

// Scripts that cannot be read stop everything before the host starts.
TEST_F(WholeRuns, BadScriptsStopBeforeAnythingRuns) {
    AppRun run = RunBaseWithScript(
        "at 0 key G\nat 1 jump\nat 2 walk Base Base 0 zero 0\n", {"--save", "never.scn"}, 2,
        "keldron-sim: plan.ksc:2: unknown command 'jump' (did you mean 'dump'?)\n"
        "keldron-sim: plan.ksc:3: 'zero' is not a number of metres\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(tree.Exists("never.scn"));
}

// A run that fails leaves no replay page nor picture of its end, and its trace says that it
// is partial.
TEST_F(WholeRuns, AFailedRunLeavesNoHalfWrittenOutputWithoutAWord) {
    tree.WriteFile("empty.scn", "BEGIN_SHIPS\nEND_SHIPS\n");
    tree.WriteFile("plan.ksc", "at 0.5 focus Nobody\n");
    AppRun run = Run({"run", "empty.scn", "--script", "plan.ksc", "--trace", "cut.jsonl",
                      "--replay", "cut.html", "--picture", "cut.svg"});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "keldron-sim: plan.ksc:1: no vessel named 'Nobody'\n"
              "keldron-sim: the trace cut.jsonl is partial: the run failed at 0.500 s\n");
    EXPECT_TRUE(tree.Exists("cut.jsonl"));
    EXPECT_FALSE(tree.Exists("cut.html"));
    EXPECT_FALSE(tree.Exists("cut.svg"));
}

// A command that cannot be done ends the run: exit 1, the script line named, nothing after.
TEST_F(WholeRuns, CommandsThatCannotBeDoneFailTheRun) {
    tree.WriteFile("empty.scn", "BEGIN_SHIPS\nEND_SHIPS\n");
    struct Case {
        std::string line;
        const char* problem;
    };
    const Case cases[] = {
        {"at 0 key G", "no vessel has the focus"},
        {"at 0 focus Nobody", "no vessel named 'Nobody'"},
        {"at 0.5 type Jane", "no input box is open"},
        {"at 0 cancel", "no input box is open"},
        {"at 0 dump Nobody", "no vessel named 'Nobody'"},
        {"at 0 place Nobody Nobody 0 0 0", "no vessel named 'Nobody'"},
        {"at 0 create X KELDRONBASE2 Nobody 0 0 0", "no vessel named 'Nobody'"},
    };
    for (const Case& c : cases) {
        tree.WriteFile("plan.ksc", "# fails on line 2\n" + c.line + "\nat 0.9 save late.scn\n");
        AppRun run = Run({"run", "empty.scn", "--script", "plan.ksc"});
        ASSERT_TRUE(run.exited) << c.line;
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_EQ(run.err, "keldron-sim: plan.ksc:2: " + std::string(c.problem) + "\n") << c.line;
        EXPECT_FALSE(tree.Exists("late.scn")) << c.line;
    }
}

}  // namespace
