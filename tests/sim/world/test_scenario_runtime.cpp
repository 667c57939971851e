// Scenarios at run time: vessels get their lines through the host's scenario functions, the
// default parser applies the standard lines and keeps nothing else (naming what is lost), and
// loading then saving changes nothing by itself.
#include <gtest/gtest.h>

#include <cmath>

#include "host/oapi.h"
#include "sim/formats/scenario_file.h"
#include "tests/sim/probe_fixture.h"

namespace {

// Loads scenarios into a running simulation and checks what comes back out in dumps, saves and
// warnings. Most tests start the simulation, load a small scenario text, then compare the lines of
// DumpVessel or SaveScenario and the exact list in sim::Warnings. Refused standard lines are named
// at load, while unknown lines are named only at the first save, so the order of load, dump and
// save matters in the checks. The table tests that compare warnings stop and restart the
// simulation for each case, because warnings pile up within a run.
const char* const kCanonicalScenario =
    "BEGIN_DESC\n"
    "Two vessels, one from a module and one plain.\n"
    "END_DESC\n"
    "BEGIN_ENVIRONMENT\n"
    "  System Sol\n"
    "  Date MJD 51983.5\n"
    "END_ENVIRONMENT\n"
    "BEGIN_FOCUS\n"
    "  Ship Shuttle\n"
    "END_FOCUS\n"
    "BEGIN_SHIPS\n"
    "Base:Probe\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6758964 28.5227640\n"
    "  HEADING 0.00\n"
    "  ALT 0.000\n"
    "  PROBE kept by the module\n"
    "END\n"
    "Shuttle:Plain\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS 6771000.000 0.000 0.000\n"
    "  RVEL 0.0000 7668.5580 0.0000\n"
    "  AROT 0.1 0.2 0.3\n"
    "END\n"
    "END_SHIPS\n";

using ScenarioRuntime = ProbeFixture;

TEST_F(ScenarioRuntime, LoadThenSaveChangesNothing) {
    // The file layer's own layout of the scenario is the canonical text.
    ASSERT_TRUE(tree.WriteFile("Scenarios/raw.scn", kCanonicalScenario));
    // The text first goes through a read and a write without any simulation. Comparing against
    // that result leaves only the differences made by loading into vessels and saving again.
    sim::ScenarioFile file;
    std::string error;
    ASSERT_TRUE(sim::ReadScenarioFile(tree.Path("Scenarios/raw.scn"), &file, &error)) << error;
    ASSERT_TRUE(sim::WriteScenarioFile(tree.Path("Scenarios/canonical.scn"), file, &error));
    const std::string canonical = tree.ReadFile("Scenarios/canonical.scn");

    ASSERT_TRUE(StartSim());
    ASSERT_TRUE(sim::LoadScenario(tree.Path("Scenarios/canonical.scn").c_str(), &error)) << error;
    // An orbiting vessel stays where it is while time passes: RPOS must return as 6771000.000
    // 0.000 0.000 in spite of an RVEL of 7668.5580, or the saved text would differ.
    StepFor(1.0);
    ASSERT_TRUE(sim::SaveScenario(tree.Path("saved.scn").c_str(), &error)) << error;
    EXPECT_EQ(tree.ReadFile("saved.scn"), canonical);
    // Base is listed first, so the focus here can come only from the BEGIN_FOCUS section.
    EXPECT_EQ(sim::Focus(), sim::FindVessel("Shuttle"));
}

TEST_F(ScenarioRuntime, LoadThenSaveWarnsNothingForLinesKeptByHostOrVessel) {
    ASSERT_TRUE(StartSim());
    std::string error;
    ASSERT_TRUE(LoadScenarioText(kCanonicalScenario, &error)) << error;
    ASSERT_TRUE(sim::SaveScenario(tree.Path("saved.scn").c_str(), &error)) << error;
    // The one warning concerns the class without a module. The PROBE line is no standard line
    // either, but it raises nothing because the module writes it back.
    EXPECT_EQ(sim::Warnings(), (Lines{"vessel class 'Plain': Config\\Vessels\\Plain.cfg names no "
                                      "module; its vessels get the host's default behaviour"}));
}

// The real host keeps no line it does not know: such a line is gone from the next save. The
// probe hands ECHO lines to the host's parser and writes them back itself, as the hangar does
// with its DOORn lines: those are not named.
TEST_F(ScenarioRuntime, UnknownLinesAreGoneFromTheSaveAndNamedOnce) {
    // A class without a module, so no vessel code can write the NAVFREQ line back.
    ASSERT_TRUE(tree.ClassConfig("Flat", ""));
    ASSERT_TRUE(StartSim());
    std::string error;
    ASSERT_TRUE(LoadScenarioText(
        Scenario(LandedBlock("Base", "Probe", "  ECHO 1\n  AFCMODE 7\n  echo 2\n  afcmode 8\n") +
                 LandedBlock("Other", "Flat", "  NAVFREQ 0 0\n")),
        &error))
        << error;
    EXPECT_EQ(sim::Warnings(),
              (Lines{"vessel class 'Flat': Config\\Vessels\\Flat.cfg names no module; its vessels "
                     "get the host's default behaviour"}))
        << "nothing is lost at load";
    Lines lines;
    ASSERT_TRUE(sim::DumpVessel(sim::FindVessel("Base"), &lines));
    // Keeps the standard lines and the ECHO lines and cuts the rest. A dump that is too short
    // would be padded with empty strings and still fail the comparison.
    lines.resize(5);
    EXPECT_EQ(lines, (Lines{"STATUS Landed Earth", "POS 10.0000000 20.0000000", "HEADING 30.0000",
                            "ECHO 1 saved", "ECHO 2 saved"}));
    // Dumping also asks the vessel for its lines, but the unknown ones may be reported only by a
    // real save.
    EXPECT_EQ(sim::Warnings().size(), 1u) << "a dump is no save";

    ASSERT_TRUE(sim::SaveScenario(tree.Path("saved.scn").c_str(), &error)) << error;
    // The second save must give the same text and add no warnings, since each lost line is named
    // once per load.
    ASSERT_TRUE(sim::SaveScenario(tree.Path("again.scn").c_str(), &error)) << error;
    const std::string saved = tree.ReadFile("saved.scn");
    EXPECT_EQ(saved.find("AFCMODE"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("afcmode"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("NAVFREQ"), std::string::npos) << saved;
    EXPECT_EQ(tree.ReadFile("again.scn"), saved);
    const std::string file = tree.Path("Scenarios/test.scn");
    EXPECT_EQ(Lines(sim::Warnings().begin() + 1, sim::Warnings().end()),
              (Lines{file + ":10: line 'AFCMODE 7' dropped: not a standard line, and the vessel "
                            "does not save it",
                     file + ":12: line 'afcmode 8' dropped: not a standard line, and the vessel "
                            "does not save it",
                     file + ":18: line 'NAVFREQ 0 0' dropped: not a standard line, and the "
                            "vessel does not save it"}))
        << "each once, at the first save, by its file and line";
}

// A long line is named by its start and its size, not echoed whole.
TEST_F(ScenarioRuntime, ALongDroppedLineIsNamedByItsStartAndItsSize) {
    ASSERT_TRUE(tree.ClassConfig("Flat", ""));
    ASSERT_TRUE(StartSim());
    std::string error;
    // 8 characters of "NAVFREQ " and 1000000 digits make the 1000008 bytes reported. The warning
    // shows the first 80 characters, which are those 8 and 72 digits, followed by "...".
    const std::string line = "NAVFREQ " + std::string(1000000, '7');
    ASSERT_TRUE(
        LoadScenarioText(Scenario(LandedBlock("Other", "Flat", "  " + line + "\n")), &error))
        << error;
    ASSERT_TRUE(sim::SaveScenario(tree.Path("saved.scn").c_str(), &error)) << error;
    // Stops here if the count is off, because the next check reads index 1; index 0 holds the
    // warning about the Flat class.
    ASSERT_EQ(sim::Warnings().size(), 2u);
    EXPECT_EQ(sim::Warnings()[1], tree.Path("Scenarios/test.scn") + ":9: line 'NAVFREQ " +
                                      std::string(72, '7') +
                                      "...' (1000008 bytes) dropped: not a standard line, and the "
                                      "vessel does not save it");
}

// A line the vessel made itself has no place in the file: it is named by its vessel, whether
// the file's line before it is taken or refused.
TEST_F(ScenarioRuntime, ALineAVesselMadeItselfIsNamedByTheVessel) {
    // The probe hands the text after RELAY to the host's parser as a line of its own. "HEADING x"
    // is refused during the load and so comes first; the two AFCMODE lines are named at the save.
    // The relayed ones carry the vessel's name, even though they were made while a numbered line
    // of the file was being handled.
    ASSERT_TRUE(StartSim());
    std::string error;
    ASSERT_TRUE(LoadScenarioText(
        Scenario(
            LandedBlock("Base", "Probe", "  RELAY HEADING x\n  AFCMODE 1\n  RELAY AFCMODE 2\n")),
        &error))
        << error;
    ASSERT_TRUE(sim::SaveScenario(tree.Path("saved.scn").c_str(), &error)) << error;
    const std::string file = tree.Path("Scenarios/test.scn");
    EXPECT_EQ(sim::Warnings(),
              (Lines{"vessel 'Base': line 'HEADING x' dropped: HEADING needs 1 finite number",
                     file + ":10: line 'AFCMODE 1' dropped: not a standard line, and the vessel "
                            "does not save it",
                     "vessel 'Base': line 'AFCMODE 2' dropped: not a standard line, and the "
                     "vessel does not save it"}));
}

// A line the vessel writes again itself is not named, wherever among its lines it writes it
// (the probe writes its ECHO lines last, after its PROBE lines); a line it does not write is.
TEST_F(ScenarioRuntime, ALineTheVesselWritesAgainIsNotNamedWhereverItStands) {
    struct Case {
        const char* lines;
        // Null means that the save must raise no warning at all.
        const char* named;  // the one line named, or none
        const char* where;  // its line number
    } cases[] = {
        {"  ECHO 1\n", nullptr, nullptr},
        {"  PROBE a\n  ECHO 1\n  PROBE b\n", nullptr, nullptr},
        {"  ECHO 1\n  AFCMODE 2\n  ECHO 3\n", "AFCMODE 2", "10"},
        {"  AFCMODE 2\n  ECHO 3\n", "AFCMODE 2", "9"},
    };
    // The Probe class has a module and so brings no class warning, which lets each case compare
    // the whole list, an empty one included.
    for (const Case& c : cases) {
        ASSERT_TRUE(StartSim());
        std::string error;
        ASSERT_TRUE(LoadScenarioText(Scenario(LandedBlock("Base", "Probe", c.lines)), &error))
            << error;
        ASSERT_TRUE(sim::SaveScenario(tree.Path("saved.scn").c_str(), &error)) << error;
        Lines expected;
        if (c.named)
            expected.push_back(tree.Path("Scenarios/test.scn") + ":" + c.where + ": line '" +
                               c.named +
                               "' dropped: not a standard line, and the vessel does not save it");
        EXPECT_EQ(sim::Warnings(), expected) << c.lines;
        sim::Stop();
    }
}

// A value the host refuses is dropped at once: not applied, not written, named at load.
TEST_F(ScenarioRuntime, RefusedStandardLinesAreDroppedAndNamed) {
    // The table covers values that aren't finite, too few and too many values, text where a number
    // belongs, and names the host doesn't know. 1e999 is well formed but overflows a double, so it
    // counts as not finite.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"POS nan nan", "POS needs 2 finite numbers"},
        {"POS inf 0", "POS needs 2 finite numbers"},
        {"POS 1", "POS needs 2 finite numbers"},
        {"POS 1 2 3", "POS needs 2 finite numbers"},
        {"HEADING 1e999", "HEADING needs 1 finite number"},
        {"ALT nan", "ALT needs 1 finite number"},
        {"RPOS 6771000 0", "RPOS needs 3 finite numbers"},
        {"RVEL 1 2 x", "RVEL needs 3 finite numbers"},
        {"AROT", "AROT needs 3 finite numbers"},
        {"STATUS Flying", "STATUS must be Landed or Orbiting"},
        {"STATUS Landed", "STATUS names no body"},
        {"STATUS Landed Mars", "the host simulates no body 'Mars'"},
        {"DOCKINFO 0:1", "DOCKINFO needs PORT:OTHERPORT,OTHER"},
        {"DOCKINFO zero", "DOCKINFO needs PORT:OTHERPORT,OTHER"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(StartSim());
        std::string error;
        // The refused line follows the block's own valid STATUS, POS and HEADING. Those earlier
        // values must survive, so a line may not be applied in part: "POS 1 2 3" must not move the
        // vessel to 1 2.
        ASSERT_TRUE(LoadScenarioText(
            Scenario(LandedBlock("Base", "Probe", std::string("  ") + c.line + "\n")), &error))
            << error;
        EXPECT_EQ(sim::Warnings(), (Lines{tree.Path("Scenarios/test.scn") + ":9: line '" + c.line +
                                          "' dropped: " + c.reason}))
            << c.line;
        Lines lines;
        ASSERT_TRUE(sim::DumpVessel(sim::FindVessel("Base"), &lines));
        // EMPTYMASS directly after HEADING shows that the refused line left no trace among the
        // standard lines, and that a vessel on the surface with no ALT line loaded gets none.
        lines.resize(4);
        EXPECT_EQ(lines, (Lines{"STATUS Landed Earth", "POS 10.0000000 20.0000000",
                                "HEADING 30.0000", "EMPTYMASS 0.000"}))
            << c.line << ": written once, from the state";
        VECTOR3 position;
        // With a radius of 6371010, x is 6371010 * cos 20° * cos 10°, about 5895838. A POS line
        // that had been applied would miss this by far more than the tolerance.
        ASSERT_TRUE(sim::VesselPose(sim::FindVessel("Base"), &position, nullptr));
        // 10 E 20 N on the surface.
        EXPECT_NEAR(position.x, 6371010.0 * std::cos(20 * M_PI / 180) * std::cos(10 * M_PI / 180),
                    1e-3)
            << c.line;
        // The refusal was reported at load, so the save must not count the same line as lost
        // again.
        ASSERT_TRUE(sim::SaveScenario(tree.Path("saved.scn").c_str(), &error)) << error;
        EXPECT_EQ(sim::Warnings().size(), 1u) << c.line << ": not named a second time";
        sim::Stop();
    }
}

TEST_F(ScenarioRuntime, SavedLinesFollowWhatTheSimulationChanged) {
    ASSERT_TRUE(StartSim());
    std::string error;
    ASSERT_TRUE(LoadScenarioText(kCanonicalScenario, &error)) << error;
    // The vessel is then placed relative to itself. With heading 0 its own z axis points north, so
    // an offset of 1000 along z moves it north.
    OBJHANDLE base = sim::FindVessel("Base");
    // 1000 m north of where it stood, same heading.
    ASSERT_TRUE(sim::PlaceVessel(base, base, VECTOR3{0, 0, 1000}));
    Lines lines;
    ASSERT_TRUE(sim::DumpVessel(base, &lines));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "STATUS Landed Earth");
    // The first 17 characters cover the whole longitude and the first digit of the latitude. The
    // move adds about 1000 / 6371010 rad, or 0.009 degrees, to the latitude alone; the next check
    // makes sure that it did change.
    EXPECT_EQ(lines[1].substr(0, 17), "POS -80.6758964 2");
    EXPECT_NE(lines[1], "POS -80.6758964 28.5227640");
    EXPECT_EQ(lines[2], "HEADING 0.0000");
    // A straight line of 1000 m along the tangent ends about d² / 2R above the sphere: 1000000 /
    // 12742020 = 0.078.
    EXPECT_EQ(lines[3], "ALT 0.078") << "the surface curves away below a straight line";
    // The module's own lines come after the standard ones.
    EXPECT_EQ(lines[4], "PROBE kept by the module");
}

TEST_F(ScenarioRuntime, CreatedVesselsSaveTheStandardLinesOfTheirStatus) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE landed = Create("Landed", "Plain");  // at 0 N 0 E on the surface
    // Starts from zero in every field. Those not set below give the "Orbiting" status and the AROT
    // of zeros expected in the dump.
    VESSELSTATUS free{};
    free.rpos = VECTOR3{7000000, 0, 0};
    free.rvel = VECTOR3{0, 7500, 0};
    std::string error;
    OBJHANDLE flying = sim::CreateVessel("Flying", "Plain", free, &error);
    ASSERT_NE(flying, nullptr) << error;
    Lines lines;
    ASSERT_TRUE(sim::DumpVessel(landed, &lines));
    // Compares the leading lines only and leaves open what the vessel writes after them.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
              (Lines{"STATUS Landed Earth", "POS 0.0000000 0.0000000", "HEADING 0.0000"}));
    ASSERT_TRUE(sim::DumpVessel(flying, &lines));
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
              (Lines{"STATUS Orbiting Earth", "RPOS 7000000.000 0.000 0.000",
                     "RVEL 0.0000 7500.0000 0.0000", "AROT 0.0000 0.0000 0.0000"}));
}

TEST_F(ScenarioRuntime, SavingWithoutALoadedScenarioWritesFocusAndShips) {
    ASSERT_TRUE(StartSim());
    // The vessel is made by a call and no scenario is loaded, so the save has no earlier file to
    // take sections from and must build focus and ships from the running state.
    OBJHANDLE only = Create("Only", "Plain");
    ASSERT_TRUE(sim::SetFocus(only));
    std::string error;
    ASSERT_TRUE(sim::SaveScenario(tree.Path("fresh.scn").c_str(), &error)) << error;
    // The restart ends the run that made the vessel, so the load below works from fresh.scn alone.
    sim::Stop();
    ASSERT_TRUE(StartSim());
    ASSERT_TRUE(sim::LoadScenario(tree.Path("fresh.scn").c_str(), &error)) << error;
    EXPECT_EQ(sim::Focus(), sim::FindVessel("Only"));
}

TEST_F(ScenarioRuntime, ScenarioErrorsStopTheLoad) {
    // One simulation serves all the cases, so a failed load must leave it fit for the next.
    ASSERT_TRUE(StartSim());
    struct Case {
        const char* text;
        const char* mention;
    } cases[] = {
        {"BEGIN_SHIPS\nA:Plain\nEND\nEND_SHIPS\nBEGIN_FOCUS\n  Ship Nobody\nEND_FOCUS\n",
         "focus vessel 'Nobody'"},
        {"BEGIN_SHIPS\nA:Plain\nEND\nA:Plain\nEND\nEND_SHIPS\n", "test.scn:4: vessel 'A'"},
        {"BEGIN_SHIPS\nA:Plain\n", "test.scn:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadScenarioText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        // Vessel A is already complete when the unknown focus or the repeated name is found, so a
        // failed load has to take back the vessels read before the error.
        EXPECT_EQ(oapiGetVesselCount(), 0u) << c.text;
    }
    std::string error;
    // A missing file is an ordinary failure as well: false, with the file's name in the error.
    EXPECT_FALSE(sim::LoadScenario(tree.Path("Scenarios/absent.scn").c_str(), &error));
    EXPECT_NE(error.find("absent.scn"), std::string::npos) << error;
}

TEST_F(ScenarioRuntime, FirstVesselHasTheFocusWhenTheScenarioNamesNone) {
    ASSERT_TRUE(StartSim());
    std::string error;
    ASSERT_TRUE(LoadScenarioText(
        Scenario(LandedBlock("One", "Plain") + LandedBlock("Two", "Plain")), &error))
        << error;
    // Neither block sets a focus, so the order in the file decides.
    EXPECT_EQ(sim::Focus(), sim::FindVessel("One"));
}

}  // namespace
