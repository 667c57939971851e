// The scenario round trip over generated scenarios: whatever the reader accepts loads and saves
// to the same bytes a second time, everything the host drops is gone after the first save and
// named exactly once, and a second round drops nothing more.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/sim/probe_fixture.h"
#include "tests/support/hangar_world.h"

namespace {

// The fixed seed makes a failing case come back on the same build. The standard does not fix the
// results of its distributions, nor the order in which the operands of + are evaluated, so another
// compiler or library may generate other scenarios.
constexpr unsigned kSeed = 20261223;
// Every third case is mutated, so 300 cases make 200 plain and 100 mutated ones.
constexpr int kCases = 300;

// A generated scenario and the lines in it that the host must drop.
struct GeneratedScenario {
    std::string text;
    // Kept without the indent, as the warnings quote them. The list describes the text as
    // generated and is not updated by Mutate.
    std::vector<std::string> dropped;  // each unique in the file
};

// All choices draw from the one rng_, so adding, removing or moving a draw changes every scenario
// after it for the same seed.
class ScenarioGenerator {
  public:
    explicit ScenarioGenerator(unsigned seed) : rng_(seed) {}

    GeneratedScenario Make() {
        GeneratedScenario out;
        std::vector<std::string> lines;
        if (Chance(60)) AddDescription(&lines);
        if (Chance(50))
            lines.insert(lines.end(), {"BEGIN_ENVIRONMENT", "  System Sol",
                                       "  Date MJD " + Number(51000, 52000, 4), "END_ENVIRONMENT"});
        if (Chance(20)) lines.push_back("; " + Words(3));
        // One to four vessels. The index at the end of each name keeps names apart when the base
        // repeats, as in KB-0 and KB-1; a duplicate name would make the load fail.
        int vesselCount = 1 + Pick(4);
        std::vector<std::string> names;
        for (int i = 0; i < vesselCount; ++i)
            names.push_back(std::string(kNames[Pick(kNameCount)]) + "-" + std::to_string(i));
        // The focus is picked from the names that follow, since a focus on a vessel that does not
        // exist is an error.
        if (Chance(60)) {
            lines.insert(lines.end(),
                         {"BEGIN_FOCUS", "  Ship " + names[Pick(vesselCount)], "END_FOCUS"});
        }
        lines.push_back("BEGIN_SHIPS");
        for (const std::string& name : names) AddVessel(name, &lines, &out.dropped);
        lines.push_back("END_SHIPS");
        if (Chance(15)) lines.push_back("; the end");

        // One ending serves the whole file, which is why the lines are collected first and joined
        // only here.
        const char* ending = Chance(20) ? "\r\n" : "\n";
        // A UTF-8 byte order mark before the first line. An unmutated scenario has to load, so the
        // reader has to accept it, as it does "\r\n".
        if (Chance(10)) out.text = "\xEF\xBB\xBF";
        for (const std::string& line : lines) out.text += line + ending;
        return out;
    }

    // One change a hand editor or a broken tool could make.
    std::string Mutate(std::string text) {
        std::vector<std::string> lines = SplitLines(text);
        if (lines.empty()) return text;
        size_t at = Pick(static_cast<int>(lines.size()));
        switch (Pick(5)) {
            case 0:
                lines.erase(lines.begin() + at);
                break;
            case 1:
                lines.insert(lines.begin() + at, lines[at]);
                break;
            case 2:
                // Both positions may be the same, in which case the text keeps its lines
                // unchanged.
                std::swap(lines[at], lines[Pick(static_cast<int>(lines.size()))]);
                break;
            case 3:
                // The + 1 allows a place after the last character, and keeps Pick's argument at 1
                // for an empty line.
                lines[at].insert(Pick(static_cast<int>(lines[at].size()) + 1), 1, '\0');
                break;
            default:
                // The form of a vessel's first line, put where it may fall inside another vessel's
                // block or outside the ships section.
                lines.insert(lines.begin() + at, "Stray:Probe");
                break;
        }
        std::string out;
        for (const std::string& line : lines) out += line + "\n";
        return out;
    }

  private:
    static constexpr const char* kNames[] = {"KB", "Glider", "Pad", "Kel", "GL"};
    static constexpr int kNameCount = 5;
    static constexpr const char* kClasses[] = {"Probe", "Plain", "KELDRONBASE2"};
    // Some of these look like keywords. A description line can consist of END alone, and the
    // section still has to run on to END_DESC. kWordCount has to match the number of entries.
    static constexpr const char* kWords[] = {"hangar", "END", "base", "door:", "Ship",
                                             "crew",   "12",  "-",    "BEGIN", "x_y"};
    static constexpr int kWordCount = 10;

    // Gives 0 to n - 1. n must be at least 1, because the distribution requires a range that is
    // not reversed; Mutate returns early on a text without lines for that reason.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // Pick(100) gives 0 to 99, so Chance(20) holds for the twenty values 0 to 19.
    bool Chance(int percent) { return Pick(100) < percent; }

    std::string Number(double low, double high, int decimals) {
        char text[64];
        double value = std::uniform_real_distribution<double>(low, high)(rng_);
        // The longest results, such as -179.1234567, take 12 characters, so the buffer has ample
        // room.
        snprintf(text, sizeof text, "%.*f", decimals, value);
        return text;
    }

    std::string Words(int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += std::string(i ? " " : "") + kWords[Pick(kWordCount)];
        return text;
    }

    std::string Indent() {
        static const char* const kIndents[] = {"", "  ", "\t", "    "};
        return kIndents[Pick(4)];
    }

    void AddDescription(std::vector<std::string>* lines) {
        lines->push_back("BEGIN_DESC");
        for (int i = Pick(4); i > 0; --i) lines->push_back(Indent() + Words(1 + Pick(5)));
        if (Chance(20)) lines->push_back("");
        lines->push_back("END_DESC");
    }

    // Never reset, so a serial is not used twice in the whole run, not even in different
    // scenarios.
    std::string Serial() { return std::to_string(++serial_); }

    // Lines are drawn without regard to each other: a vessel may get two STATUS lines, or an ALT
    // while orbiting. The first save may therefore differ from the input, and the test compares
    // only the first save with the second.
    std::string StandardLine() {
        switch (Pick(8)) {
            case 0:
                return "STATUS Landed Earth";
            case 1:
                return "STATUS Orbiting Earth";
            case 2:
                return "POS " + Number(-180, 180, 7) + " " + Number(-89, 89, 7);
            case 3:
                return "HEADING " + Number(0, 360, 2);
            case 4:
                return "ALT " + Number(0, 100, 3);
            case 5:
                return "RPOS " + Number(6e6, 7e6, 3) + " " + Number(-1e5, 1e5, 3) + " 0.000";
            case 6:
                return "RVEL 0.0000 " + Number(-8000, 8000, 4) + " 0.0000";
            default:
                return "AROT " + Number(-180, 180, 4) + " " + Number(-90, 90, 4) + " 0.0000";
        }
    }

    // Unique, so that each can be followed to its one warning.
    std::string RefusedStandardLine() {
        // Each stays invalid with the serial added: "RPOS 1 17" has two numbers of three, "ALT 1
        // 17" has two instead of one, and "STATUS Landed Mars17" names no known body.
        static const char* const kRefused[] = {"POS nan ",           "RPOS 1 ",   "STATUS Flying",
                                               "STATUS Landed Mars", "HEADING x", "ALT 1 "};
        return kRefused[Pick(6)] + Serial();
    }

    std::string UnknownLine() {
        static const char* const kUnknown[] = {"AFCMODE ", "NAVFREQ 0 ", "XPDR ", "FUEL 0.5 "};
        return kUnknown[Pick(4)] + Serial();
    }

    std::string DoorLine() {
        std::string key = (Chance(20) ? "door" : "DOOR") + std::to_string(Pick(9));
        if (Chance(20)) return key + " " + std::to_string(Pick(4));
        // The last number has 0 to 4 decimals, as in "DOOR3 1 0.52". Door lines are not entered as
        // dropped, so they are tested only through the two saves being equal.
        return key + " " + std::to_string(Pick(4)) + " " + Number(0, 1, Pick(5));
    }

    std::string CrewLine() {
        static const char* const kRoles[] = {"Capt", "Eng", "", "Doc"};
        static const char* const kCrew[] = {"Milo_Corvane", "Greta_Lumenora", "Ruben_Jr", "Ann"};
        // Four ages in five lie from 1 to 140, the rest from 141 to 150. The role may be empty,
        // which gives lines such as "UMMUCREW -Ann-30-70-80".
        int age = Chance(80) ? 1 + Pick(140) : 141 + Pick(10);
        return std::string("UMMUCREW ") + kRoles[Pick(4)] + "-" + kCrew[Pick(4)] + "-" +
               std::to_string(age) + "-" + std::to_string(1 + Pick(180)) + "-" +
               std::to_string(5 + Pick(296));
    }

    void AddVessel(const std::string& name, std::vector<std::string>* lines,
                   std::vector<std::string>* dropped) {
        std::string className = kClasses[Pick(3)];
        lines->push_back(name + ":" + className);
        for (int i = Pick(9); i > 0; --i) {
            std::string line;
            // Of seven draws, one gives a refused line, one an unknown line, one a line for the
            // vessel's class, and four a standard line.
            switch (Pick(7)) {
                case 0:
                    line = RefusedStandardLine();
                    dropped->push_back(line);
                    break;
                case 1:
                    line = UnknownLine();
                    dropped->push_back(line);
                    break;
                case 2:
                    // Door, crew and PROBE lines go only to the class they are meant for. A Plain
                    // vessel has no module to keep them, so there they would be dropped without
                    // being in the list.
                    if (className == "KELDRONBASE2") {
                        line = Chance(50) ? DoorLine() : CrewLine();
                    } else if (className == "Probe") {
                        line = "PROBE " + Words(1 + Pick(3));
                    } else {
                        line = StandardLine();
                    }
                    break;
                default:
                    line = StandardLine();
            }
            lines->push_back(Indent() + line);
            if (Chance(5)) lines->push_back("");
        }
        lines->push_back("END");
    }

    std::mt19937 rng_;
    int serial_ = 0;
};

class ScenarioRoundTrip : public ProbeFixture {
  protected:
    void SetUp() override {
        ProbeFixture::SetUp();
        ASSERT_TRUE(LayOutHangarTree(tree, CrewInstall()));
    }

    // Loads the file and saves it as `savedName` in a run of its own. False with the message when
    // the load is refused.
    bool RoundTrip(const std::string& file, const std::string& savedName, std::string* error) {
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns bool.
        EXPECT_TRUE(StartSim());
        bool loaded = sim::LoadScenario(tree.Path(file).c_str(), error);
        if (loaded) {
            EXPECT_TRUE(sim::SaveScenario(tree.Path(savedName).c_str(), error)) << *error;
        }
        // Read after the save, because refused lines are named at load but unknown ones only when
        // saving. Class warnings are left out, since a class without a module brings one in each
        // run and the second round could never be empty.
        warnings.clear();
        for (const std::string& warning : sim::Warnings())
            if (warning.rfind("vessel class ", 0) != 0) warnings.push_back(warning);
        sim::Stop();
        return loaded;
    }

    size_t WarningsNaming(const std::string& line) const {
        // The quotes around the line keep 'XPDR 1' from matching the warning for 'XPDR 12'.
        std::string mention = "line '" + line + "' dropped: ";
        return std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.find(mention) != std::string::npos;
        });
    }

    std::vector<std::string> warnings;  // of the latest round, without the class warnings
};

TEST_F(ScenarioRoundTrip, GeneratedScenariosSaveTheSameBytesTheSecondTime) {
    ScenarioGenerator generator(kSeed);
    int refused = 0;
    for (int i = 0; i < kCases; ++i) {
        GeneratedScenario scenario = generator.Make();
        // Cases 2, 5, 8 and so on. Only these may be refused, and they skip the checks on dropped
        // lines, because a mutation may have removed, repeated or moved such a line.
        bool mutated = i % 3 == 2;
        if (mutated) scenario.text = generator.Mutate(scenario.text);
        ASSERT_TRUE(tree.WriteFile("Scenarios/generated.scn", scenario.text));
        std::string error;
        const std::string context = "case " + std::to_string(i) + ":\n" + scenario.text;
        if (!RoundTrip("Scenarios/generated.scn", "first.scn", &error)) {
            EXPECT_TRUE(mutated) << error << "\n" << context;
            EXPECT_EQ(error.rfind(tree.Path("Scenarios/generated.scn") + ":", 0), 0u) << error;
            ++refused;
            continue;
        }
        const std::string first = tree.ReadFile("first.scn");
        if (!mutated) {
            for (const std::string& line : scenario.dropped) {
                // The line break ends the search term, so "XPDR 1" is not found within "XPDR 12".
                EXPECT_EQ(first.find(line + "\n"), std::string::npos) << line << "\n" << context;
                EXPECT_EQ(WarningsNaming(line), 1u) << line << "\n" << context;
            }
        }
        // The first save is the host's own output, so it has to load even when it came from a
        // mutated file. This call also replaces warnings with those of the second round.
        ASSERT_TRUE(RoundTrip("first.scn", "second.scn", &error)) << error << "\n" << first;
        EXPECT_EQ(tree.ReadFile("second.scn"), first) << context;
        EXPECT_EQ(warnings, Lines{}) << "a second round drops nothing more\n" << first;
        // The checks above do not end the loop by themselves; stopping here keeps the output to
        // the first scenario that fails.
        if (HasFailure()) break;
    }
    // Guards the test itself: without a refusal, the error branch above would never have been
    // exercised.
    EXPECT_GT(refused, 0) << "the mutations make some files unreadable";
}

}  // namespace
