// The hangar's own scenario code in-process, on a plain host vessel (no module library): the
// crew lines the crew reader leaves are written back by the hangar itself, after its door
// lines and the roster's lines, whatever the host's default parser does with other lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "crew/kept_crew_lines.h"
#include "hangar/class_caps.h"
#include "hangar/doors.h"
#include "hangar/hangar_state.h"
#include "hangar/scenario_state.h"
#include "host/vessel.h"
#include "sim/face/sim.h"
#include "tests/support/crew_install.h"
#include "tests/support/line_buffer.h"
#include "tests/support/sim_fixture.h"

namespace {

// Feeds scenario lines to the hangar's loader and compares what its saver writes back. A save
// holds the host's lines first, then nine door lines, the roster and the kept crew lines, and the
// helpers cut off the host's part by its length. StartHangar has to run first, since it creates
// the vessel and the state that the other helpers use. Its flag decides whether the crew plugin's
// file is present: with it, valid lines become members, and without it the crew lines are kept as
// text.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These are the lines expected after loading "DOOR0 1 1.0000" and no other door line, so tests
// that compare against them must include that line in their input.
const std::vector<std::string> kClosedDoorsButTheFront = {
    "DOOR0 1 1.0000", "DOOR1 0 0.0000", "DOOR2 0 0.0000", "DOOR3 0 0.0000", "DOOR4 0 0.0000",
    "DOOR5 0 0.0000", "DOOR6 0 0.0000", "DOOR7 0 0.0000", "DOOR8 0 0.0000",
};

class KeptCrewLinesTest : public SimFixture {
  protected:
    // A plain vessel "Base" with a hangar's state, set up as the hangar's class set-up does.
    void StartHangar(bool crewPlugin) {
        CrewInstall crew;
        crew.pluginFile = crewPlugin;
        ASSERT_TRUE(InstallCrewFiles(tree, crew));
        ASSERT_TRUE(tree.ClassConfig("Plain", ""));
        std::string error;
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
        VESSELSTATUS status{};
        status.rpos = _V(6371010.0 + 1000.0, 0, 0);
        OBJHANDLE base = sim::CreateVessel("Base", "Plain", status, &error);
        ASSERT_NE(base, nullptr) << error;
        vessel = sim::Interface(base);
        // A fresh, zeroed state for each start, so no kept lines or members carry over.
        h.reset(new HangarState{});
        InitDoors(*h);
        DefineDoorAnimations(*vessel, *h);
        SetHangarClassCaps(*vessel, *h);
    }

    void Load(const std::vector<std::string>& lines) {
        ScopedLineBuffer in(lines);
        VESSELSTATUS status{};
        LoadHangarState(*vessel, *h, in.Handle(), &status);
    }

    std::vector<std::string> Save() const {
        ScopedLineBuffer out;
        SaveHangarState(*vessel, *h, out.Handle());
        return out.Written();
    }

    // What the host's default state writes for the vessel, the lines its parser kept included.
    std::vector<std::string> HostLines() const {
        ScopedLineBuffer out;
        vessel->SaveDefaultState(out.Handle());
        return out.Written();
    }

    // What the hangar writes after the host's lines.
    std::vector<std::string> HangarLines() const {
        std::vector<std::string> all = Save();
        // Works only while the host writes the same number of lines in both saves and writes them
        // first. With 5 host lines and a save of 19, the last 14 are the hangar's.
        return std::vector<std::string>(all.begin() + HostLines().size(), all.end());
    }

    VESSEL* vessel = nullptr;
    std::unique_ptr<HangarState> h;
};

TEST_F(KeptCrewLinesTest, WithoutTheCrewPluginTheHangarWritesEveryCrewLineBackItself) {
    StartHangar(false);
    // Lower case, a doubled blank, an unreadable age, no blank after the key and a tab instead of
    // one: each still counts as a crew line and must come back exactly as it was, in reading
    // order.
    const std::vector<std::string> crew = {
        "UMMUCREW Capt-Milo_Corvane-41-65-74",
        "ummucrew  -Ruben_Jr_Corvane-15-70-45",
        "UMMUCREW Bad-F-x-70-80",
        "UMMUCREWCapt-No_Blank-41-65-74",
        "UMMUCREW\tEng-Tabbed-27-67-55",
    };
    // The door line sits among the crew lines here, yet the save puts the doors first.
    Load({crew[0], "DOOR0 1 1.0000", crew[1], crew[2], crew[3], crew[4]});
    for (const std::string& line : HostLines())
        EXPECT_EQ(line.find("UMMUCREW"), std::string::npos) << "reached the host: " << line;
    EXPECT_EQ(HangarLines(), Joined(kClosedDoorsButTheFront, crew));
}

TEST_F(KeptCrewLinesTest, LinesBeyondTheSeatsAsSurplusLinesAndRefusedLinesFollowTheRoster) {
    StartHangar(true);
    // Of six crew lines, the one with age "x" is refused, four fill the seats and the last finds
    // no seat. The refused line was read second but is written after the roster, and the last one
    // returns under the key UMMUSURPLUS.
    Load({"UMMUCREW Capt-Milo_Corvane-41-65-74", "UMMUCREW Bad-F-x-70-80",
          "UMMUCREW Eng-Greta_Lumenora-27-67-55", "UMMUCREW Doc-Oskar_Mendwelle-15-70-45",
          "DOOR0 1 1.0000", "UMMUCREW -Ruben_Jr_Corvane-15-70-45",
          "UMMUCREW -Fifth_Member-30-70-80"});
    EXPECT_EQ(h->crew.MemberCount(), 4);
    EXPECT_EQ(
        HangarLines(),
        Joined(kClosedDoorsButTheFront,
               {"UMMUCREW Capt-Milo_Corvane-41-65-74", "UMMUCREW Eng-Greta_Lumenora-27-67-55",
                "UMMUCREW Doc-Oskar_Mendwelle-15-70-45", "UMMUCREW -Ruben_Jr_Corvane-15-70-45",
                "UMMUCREW Bad-F-x-70-80", "UMMUSURPLUS -Fifth_Member-30-70-80"}));
}

TEST_F(KeptCrewLinesTest, EveryLineIsKeptHoweverMany) {
    StartHangar(false);
    std::vector<std::string> lines;
    for (int i = 0; i < 130; ++i)
        lines.push_back("UMMUCREW -Kept" + std::to_string(i) + "-30-70-x");
    Load(lines);
    std::vector<std::string> hangar = HangarLines();
    // Nine door lines come first, so kept line i stands at index 9 + i.
    ASSERT_EQ(hangar.size(), 9u + 130u);
    EXPECT_EQ(hangar[9], "UMMUCREW -Kept0-30-70-x");
    EXPECT_EQ(hangar[9 + 100], "UMMUCREW -Kept100-30-70-x");
    EXPECT_EQ(hangar.back(), "UMMUCREW -Kept129-30-70-x");
}

TEST_F(KeptCrewLinesTest, LongLinesAreKeptWhole) {
    StartHangar(false);
    std::vector<std::string> lines;
    // The key, blank and dash take 10 characters, so each of these 30 lines is 300 long, and the
    // one after the loop is 10 + 8,990 = 9,000.
    for (char c = 'A'; c < 'A' + 30; ++c) lines.push_back("UMMUCREW -" + std::string(290, c));
    lines.push_back("UMMUCREW -" + std::string(8990, 'z'));  // 9,000 characters
    Load(lines);
    std::vector<std::string> hangar = HangarLines();
    ASSERT_EQ(hangar.size(), 9u + 31u);
    EXPECT_EQ(hangar[9 + 26], lines[26]);
    EXPECT_EQ(hangar.back().size(), 9000u);
    EXPECT_EQ(hangar.back(), lines.back());

    KeptCrewLines kept{};
    EXPECT_TRUE(KeepCrewLine(kept, std::string(20000, 'x').c_str()));
    EXPECT_TRUE(KeepCrewLine(kept, ""));
    EXPECT_TRUE(KeepCrewLine(kept, "UMMUSURPLUS", "-Ann-30-70-80"));
    EXPECT_EQ(kept.count, 3);
    // The used size counts each text with its terminating zero: 20,000 + 1, then 1 for the empty
    // line, then 25 + 1 for the key, a blank and the value. The third text therefore starts at
    // 20,001 + 1 = 20,002.
    EXPECT_EQ(kept.used, 20001u + 1u + 26u);
    EXPECT_STREQ(kept.text + 20002, "UMMUSURPLUS -Ann-30-70-80");
}

TEST_F(KeptCrewLinesTest, ASurplusLineOfAnyLengthIsKeptWhole) {
    StartHangar(true);
    std::vector<std::string> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back("UMMUCREW -Member" + std::to_string(i) + "-30-70-80");
    // The letters directly follow a readable weight, and the line is still treated as a member
    // without a seat, not as a refused line, as its new key shows.
    const std::string fifth = "-Fifth-30-70-80" + std::string(9000, 'q');
    lines.push_back("UMMUCREW " + fifth);
    Load(lines);
    EXPECT_EQ(h->crew.MemberCount(), 4);
    std::vector<std::string> hangar = HangarLines();
    ASSERT_EQ(hangar.size(), 9u + 5u);
    EXPECT_EQ(hangar.back(), "UMMUSURPLUS " + fifth);
}

TEST_F(KeptCrewLinesTest, LinesThatAreNotCrewLinesAreNotKept) {
    StartHangar(false);
    // A different last letter, a blank before the key and a key cut short: the match needs the
    // whole key from the first character on.
    Load({"UMMUCREX -Milo-41-65-74", " UMMUCREW -Milo-41-65-74", "UMMUCRE"});
    EXPECT_EQ(h->crew.keptLines.count, 0);
    EXPECT_EQ(HangarLines().size(), 9u);
}

}  // namespace
