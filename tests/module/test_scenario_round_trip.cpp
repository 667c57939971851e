// Loading and saving a hangar's scenario loses nothing: every UMMUCREW line the crew reader
// did not take is kept by the hangar and written back after the roster's own lines, with or
// without the crew plug-in; and saving what was loaded from a save gives the same text.
// Through the host only: scenarios loaded and saved, vessels dumped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/text.h"
#include "sim/face/sim.h"
#include "tests/support/hangar_world.h"
#include "tests/support/lines.h"
#include "tests/support/sim_fixture.h"

namespace {

// The base of the mass checks: each person aboard adds the last number of their crew line, so the
// dumped mass shows who was really seated and not just kept as text.
const double kHangarMass = 10200;  // kg, without anybody aboard

// The last numbers are 74, 55, 45 and 45, which add up to 219. The fourth line has an empty role,
// so its name follows the hyphen directly.
const std::vector<std::string> kDefaultCrewLines = {
    "UMMUCREW Capt-Milo_Corvane-41-65-74",
    "UMMUCREW Eng-Greta_Lumenora-27-67-55",
    "UMMUCREW Doc-Oskar_Mendwelle-15-70-45",
    "UMMUCREW -Ruben_Jr_Corvane-15-70-45",
};

// The given lines go in unchanged after the position lines, apart from an indent of two blanks.
// The vessel is named "Base", which DumpLine and the block lookups rely on.
std::string HangarScenario(const std::vector<std::string>& lines) {
    std::string text =
        "BEGIN_SHIPS\n"
        "Base:KELDRONBASE2\n"
        "  STATUS Landed Earth\n"
        "  POS -80.6 28.5\n"
        "  HEADING 0\n";
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text + "END\nEND_SHIPS\n";
}

// Mostly used to put the last door line before the crew lines in an expected list, which proves
// that nothing else was written between the two.
std::vector<std::string> With(const std::string& first, const std::vector<std::string>& rest) {
    std::vector<std::string> lines = {first};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

class CrewLinesKept : public SimFixture {
  protected:
    // Lays out the tree, with the crew plug-in or (before it is ever installed) without, and
    // starts a fresh world on it.
    void StartWorld(bool crewPlugin) {
        // A test may call this twice, so any running world is stopped before the tree is laid out
        // again. What passes from one world to the next is the saved text, which the test holds as
        // a string.
        sim::Stop();
        CrewInstall crew;
        crew.pluginFile = crewPlugin;
        ASSERT_TRUE(LayOutHangarTree(tree, crew));
        std::string error;
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    }

    // Loads the scenario text, saves it as `saveAs` and gives the saved text back.
    std::string LoadAndSave(const std::string& scenario, const std::string& saveAs) {
        std::string error;
        EXPECT_TRUE(LoadScenarioText(scenario, &error)) << error;
        EXPECT_TRUE(sim::SaveScenario(tree.Path(saveAs).c_str(), &error)) << error;
        return tree.ReadFile(saveAs);
    }

    // Gives the first dump line with the prefix, or an empty string when there is none, so a
    // missing line shows up as a failed comparison and not as a read past the end.
    static std::string DumpLine(const std::string& prefix) {
        std::vector<std::string> lines;
        sim::DumpVessel(sim::FindVessel("Base"), &lines);
        std::vector<std::string> found = LinesStartingWith(lines, prefix);
        return found.empty() ? "" : found.front();
    }

    // Three decimals are needed to match the dump's text exactly: 10200 becomes "EMPTYMASS
    // 10200.000".
    static std::string EmptyMassLine(double kg) {
        char line[64];
        FormatText(line, sizeof line, "EMPTYMASS %.3f", kg);
        return line;
    }
};

TEST_F(CrewLinesKept, WithoutThePluginTheCrewComesBackAndBoardsOnceThePluginIsThere) {
    StartWorld(false);
    // A door caught part-way is put before the crew lines, so the scenario mixes both kinds of
    // line that the hangar has to read.
    std::vector<std::string> lines = {"DOOR5 3 0.4200"};
    lines.insert(lines.end(), kDefaultCrewLines.begin(), kDefaultCrewLines.end());
    const std::string saved = LoadAndSave(HangarScenario(lines), "saved.scn");
    // The last five lines are door 8 and the four crew lines. Door 8 was not in the scenario, so
    // it is written in its default state, closing the door lines.
    EXPECT_EQ(LastLines(VesselBlockLines(saved, "Base:KELDRONBASE2"), 5),
              With("DOOR8 0 0.0000", kDefaultCrewLines))
        << "written by the hangar, after its door lines";
    EXPECT_EQ(DumpLine("EMPTYMASS"), EmptyMassLine(kHangarMass)) << "nobody is aboard";

    // The second world reads the text saved without the plug-in. The mass must rise from 10200 to
    // 10419, which shows the kept lines were read as crew this time, while the saved lines stay
    // the same.
    StartWorld(true);
    const std::string again = LoadAndSave(saved, "again.scn");
    EXPECT_EQ(DumpLine("EMPTYMASS"), EmptyMassLine(kHangarMass + 74 + 55 + 45 + 45))
        << "the four are aboard";
    EXPECT_EQ(LastLines(VesselBlockLines(again, "Base:KELDRONBASE2"), 5),
              With("DOOR8 0 0.0000", kDefaultCrewLines));
}

TEST_F(CrewLinesKept, AFifthMemberAsASurplusLineAndRefusedLinesFollowTheRosterInTheirOrder) {
    StartWorld(true);
    // Refused lines take no seat: the fourth member stands sixth in the input and still gets
    // aboard. The fifth readable member finds the seats full and comes back under the UMMUSURPLUS
    // key, and the lower-case line keeps its case and its double blank.
    const std::string saved = LoadAndSave(HangarScenario({
                                              "UMMUCREW Capt-Milo_Corvane-41-65-74",
                                              "UMMUCREW Bad-F-x-70-80",
                                              "UMMUCREW Eng-Greta_Lumenora-27-67-55",
                                              "UMMUCREW Doc-Oskar_Mendwelle-15-70-45",
                                              "ummucrew  Old-Timer-141-60-70",
                                              "UMMUCREW -Ruben_Jr_Corvane-15-70-45",
                                              "UMMUCREW -Fifth_Member-30-70-80",
                                          }),
                                          "saved.scn");
    EXPECT_EQ(LastLines(VesselBlockLines(saved, "Base:KELDRONBASE2"), 8),
              (std::vector<std::string>{
                  "DOOR8 0 0.0000",
                  "UMMUCREW Capt-Milo_Corvane-41-65-74",
                  "UMMUCREW Eng-Greta_Lumenora-27-67-55",
                  "UMMUCREW Doc-Oskar_Mendwelle-15-70-45",
                  "UMMUCREW -Ruben_Jr_Corvane-15-70-45",
                  "UMMUCREW Bad-F-x-70-80",
                  "ummucrew  Old-Timer-141-60-70",
                  "UMMUSURPLUS -Fifth_Member-30-70-80",
              }));
    // The sum is 74 + 55 + 45 + 45; the 80 of the fifth member must not be in it.
    EXPECT_EQ(DumpLine("EMPTYMASS"), EmptyMassLine(kHangarMass + 219)) << "four aboard";
}

// However many lines a vessel does not take, and however long: 130 unreadable crew lines and
// one of 9,000 characters come back, each as it came, after the roster's, through two saves.
TEST_F(CrewLinesKept, AHundredAndThirtyUnreadableLinesAndOneOfNineThousandCharactersAllComeBack) {
    StartWorld(true);
    std::vector<std::string> unreadable;
    // The word "forty" stands where a number belongs, which makes the line unreadable. The running
    // number makes each line different, so a lost, doubled or swapped one shows in the comparison.
    for (int i = 0; i < 130; ++i)
        unreadable.push_back("UMMUCREW Capt-Ada Stone" + std::to_string(i) + "-forty-65-70");
    // The text before the filler is 14 characters long, and 14 + 8986 = 9000. The assertion below
    // guards that sum if the prefix is ever edited.
    const std::string longLine = "UMMUCREW Tech-" + std::string(8986, 'L');
    ASSERT_EQ(longLine.size(), 9000u);
    std::vector<std::string> lines = {"UMMUCREW Capt-Milo_Corvane-41-65-74"};
    lines.insert(lines.end(), unreadable.begin(), unreadable.end());
    lines.push_back(longLine);
    const std::string saved = LoadAndSave(HangarScenario(lines), "saved.scn");
    std::vector<std::string> expected = {"DOOR8 0 0.0000", "UMMUCREW Capt-Milo_Corvane-41-65-74"};
    expected.insert(expected.end(), unreadable.begin(), unreadable.end());
    expected.push_back(longLine);
    // The expected list has 133 lines: door 8, the one seated member, the 130 unreadable lines and
    // the long one. Taking as many from the end of the block checks their order and that nothing
    // follows them.
    EXPECT_EQ(LastLines(VesselBlockLines(saved, "Base:KELDRONBASE2"), expected.size()), expected);
    StartWorld(true);
    // Comparing the whole text covers the second save without listing the lines again.
    EXPECT_EQ(LoadAndSave(saved, "saved-again.scn"), saved);
}

TEST_F(CrewLinesKept, AMemberWithPulseZeroSurvivesTwoRoundTrips) {
    StartWorld(true);
    const std::string line = "UMMUCREW Doc-Still_Heart-40-0-70";
    const std::string first = LoadAndSave(HangarScenario({line}), "first.scn");
    // The 70 added is the member's last number, so a zero in the middle field counts as a valid
    // value and not as a missing one.
    EXPECT_EQ(DumpLine("EMPTYMASS"), EmptyMassLine(kHangarMass + 70));
    StartWorld(true);
    const std::string second = LoadAndSave(first, "second.scn");
    EXPECT_EQ(DumpLine("EMPTYMASS"), EmptyMassLine(kHangarMass + 70)) << "aboard, not only kept";
    // Exactly one crew line may come back. Two would mean that the member was both seated and kept
    // as an unread line.
    EXPECT_EQ(LinesStartingWith(VesselBlockLines(second, "Base:KELDRONBASE2"), "UMMUCREW"),
              std::vector<std::string>{line});
    EXPECT_EQ(second, first);
}

// --- random scenarios -----------------------------------------------------------------------

// Crew lines that the crew reader refuses, whatever the seats.
const char* const kRefusedCrewLines[] = {
    "UMMUCREW Bad-F-x-70-80",     "UMMUCREW Capt--41-65-74",     "UMMUCREW",
    "UMMUCREW Captain",           "ummucrew -Milo-0-65-74",      "UMMUCREW -Old-141-65-74",
    "UMMUCREW -Light-40-70-4",    "UMMUCREW -Heavy-40-70-301",   "UMMUCREW -Fast-40-181-70",
    "UMMUCREW C-p-Milo-41-65-74", "UmmuCrew  -Spaced--40-70-70",
};

// The input and the answer worked out from it. All nine doors are in doorLines even when the input
// leaves some out, and valid is the subset of crewLines that may claim seats.
struct RandomScenario {
    std::vector<std::string> lines;      // the hangar's lines, in file order
    std::vector<std::string> doorLines;  // DOOR0..DOOR8 as the first save must write them
    std::vector<std::string> valid;      // crew lines the reader accepts, in order
    std::vector<std::string> crewLines;  // every crew line, in order
};

// Builds scenarios from a fixed seed, so a failing round can be run again. All draws come from one
// generator in sequence, and adding or moving a draw changes every scenario after it.
class ScenarioMaker {
  public:
    explicit ScenarioMaker(uint32_t seed) : random_(seed) {}

    // Door lines in door order, the crew lines in their order spread among them.
    RandomScenario Make() {
        RandomScenario s;
        AddDoors(&s);
        // Up to nine crew lines, each readable with a chance of six in ten, so some rounds have
        // more than four readable members and others have none.
        const int crew = Pick(0, 9);
        for (int i = 0; i < crew; ++i) {
            const bool valid = Pick(0, 9) < 6;
            s.crewLines.push_back(valid ? ValidCrewLine() : RefusedCrewLine());
            if (valid) s.valid.push_back(s.crewLines.back());
        }
        // Starts with one false per door line, then gets a true at a random place for each crew
        // line. The flags therefore match both lists in number, and the two indexes in the merge
        // cannot run past their ends. Two doors and one crew line inserted at 1 give false, true,
        // false: door, crew, door.
        std::vector<bool> isCrew(s.lines.size(), false);
        for (size_t i = 0; i < s.crewLines.size(); ++i)
            isCrew.insert(isCrew.begin() + Pick(0, static_cast<int>(isCrew.size())), true);
        std::vector<std::string> merged;
        size_t door = 0, member = 0;
        for (bool crewLine : isCrew)
            merged.push_back(crewLine ? s.crewLines[member++] : s.lines[door++]);
        s.lines = merged;
        return s;
    }

  private:
    // Both ends are included, so callers pass the last index and not the size.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void AddDoors(RandomScenario* s) {
        for (int door = 0; door < 9; ++door) {
            int state = 0;
            double position = 0;
            // One door in five gets no line at all, and its expected state and position stay at
            // the zeros set above.
            if (Pick(0, 4) > 0) {
                state = Pick(0, 3);
                char line[64];
                // Some keys are in lower case to show that reading ignores case. The expected line
                // is in capitals, because the hangar writes door lines itself and does not echo
                // them.
                const char* key = Pick(0, 4) == 0 ? "door" : "DOOR";
                if (Pick(0, 5) == 0) {  // a state without a position
                    FormatText(line, sizeof line, "%s%d %d", key, door, state);
                } else {
                    // Half of the positions are exactly one of the two ends, which a plain random
                    // draw would hardly ever give.
                    const int kind = Pick(0, 3);
                    position = kind == 0   ? 0.0
                               : kind == 1 ? 1.0
                                           : std::uniform_real_distribution<double>(0, 1)(random_);
                    FormatText(line, sizeof line, "%s%d %d %.9f", key, door, state, position);
                    // The position is read back from the nine-decimal text, so the expected line
                    // is rounded from the number the scenario really holds. Rounding the unprinted
                    // value to four decimals could differ in the last digit. The format always
                    // puts a blank before the position, so strrchr finds one.
                    position = strtod(strrchr(line, ' ') + 1, nullptr);
                }
                s->lines.push_back(line);
            }
            // State and position are expected as given, with four decimals: door 3 in state 2 at
            // 0.123456789 becomes "DOOR3 2 0.1235".
            char written[64];
            FormatText(written, sizeof written, "DOOR%d %d %0.4f", door, state, position);
            s->doorLines.push_back(written);
        }
    }

    // The numbers run over the full accepted ranges, 1 to 140, 0 to 180 and 5 to 300, limits
    // included. Names contain no hyphen because it separates the fields. The longest line is about
    // 50 characters, well within the buffer.
    std::string ValidCrewLine() {
        static const char* const roles[] = {"Capt", "Eng", "Doc", "", "Pilo", "A_B"};
        static const char kNameChars[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
        std::string name;
        // The array's size counts the terminating zero, so the last usable index is the size less
        // 2: 64 gives 62.
        for (int i = Pick(1, 25); i > 0; --i)
            name += kNameChars[Pick(0, static_cast<int>(sizeof kNameChars) - 2)];
        char line[128];
        FormatText(line, sizeof line, "UMMUCREW %s-%s-%d-%d-%d", roles[Pick(0, 5)], name.c_str(),
                   Pick(1, 140), Pick(0, 180), Pick(5, 300));
        return line;
    }

    std::string RefusedCrewLine() {
        // Worked out from the table, so a refused line added there is drawn without any change
        // here.
        const int last = static_cast<int>(sizeof kRefusedCrewLines / sizeof *kRefusedCrewLines) - 1;
        return kRefusedCrewLines[Pick(0, last)];
    }

    std::mt19937 random_;
};

TEST_F(CrewLinesKept, RandomDoorsAndCrewsSaveLoadAndSaveToTheSameText) {
    for (bool crewPlugin : {false, true}) {
        // Each setting has its own seed, so the 25 rounds with the plug-in use other scenarios
        // than the 25 without it.
        ScenarioMaker maker(crewPlugin ? 7 : 11);
        for (int round = 0; round < 25; ++round) {
            const RandomScenario s = maker.Make();
            // The input lines are gathered for the failure message, since a random round cannot be
            // understood from the difference alone.
            std::string what =
                std::string(crewPlugin ? "with" : "without") + " the crew plug-in, lines:";
            for (const std::string& line : s.lines) what += "\n  " + line;

            StartWorld(crewPlugin);
            const std::string first = LoadAndSave(HangarScenario(s.lines), "first.scn");
            StartWorld(crewPlugin);
            const std::string second = LoadAndSave(first, "second.scn");
            // The first save may reorder the crew lines and rename some to surplus lines. Loading
            // that result and saving it must change nothing more.
            EXPECT_EQ(second, first) << what;

            // Four seats: the first four accepted lines are the roster, written first; every
            // other crew line follows in its order, a readable one that found the four seats
            // taken as a surplus line.
            std::vector<std::string> crew;
            // Without the plug-in the roster stays empty, so the loop below passes every crew line
            // on as it came. The smaller of 4 and the number of readable lines keeps the range
            // inside the vector.
            if (crewPlugin)
                crew.assign(s.valid.begin(), s.valid.begin() + std::min<size_t>(4, s.valid.size()));
            const size_t aboard = crew.size();
            size_t passed = 0;
            for (const std::string& line : s.crewLines) {
                // The seated lines are met in the same order as in the roster, so one counter is
                // enough to skip each of them once. The other lines are appended behind the
                // roster.
                if (passed < aboard && line == crew[passed]) {
                    ++passed;
                    continue;
                }
                const bool readable =
                    std::find(s.valid.begin(), s.valid.end(), line) != s.valid.end();
                // Cutting 9 characters removes "UMMUCREW ", which every readable line starts with:
                // "UMMUCREW -Ada-30-70-80" becomes "UMMUSURPLUS -Ada-30-70-80". Refused lines keep
                // their own key, even when all seats are taken.
                if (crewPlugin && passed == 4 && readable)
                    crew.push_back("UMMUSURPLUS " + line.substr(9));
                else
                    crew.push_back(line);
            }
            // The nine door lines and the crew lines together must be the end of the vessel's
            // block, so a line too many, too few or out of place fails the comparison.
            std::vector<std::string> expected = s.doorLines;
            expected.insert(expected.end(), crew.begin(), crew.end());
            EXPECT_EQ(LastLines(VesselBlockLines(first, "Base:KELDRONBASE2"), expected.size()),
                      expected)
                << what;
        }
    }
}

}  // namespace
