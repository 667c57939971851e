// Sequences of crew moves between several vessels through keldron-sim, as a user would play
// them: transfers in two docked pairs at once, a transfer vessel that waits while other
// vessels take their crew in, an arrival at a full vessel. Every member is checked to be in
// exactly one place at the end, and the masses to agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/lines.h"
#include "tests/support/scenario_text.h"
#include "tests/support/test_tree.h"

namespace {

// The event text of a message on the display, without the start of the line that Run cuts off. The
// quoting is left to QuotedText because some messages hold quotation marks of their own, around a
// member's name.
std::string Hud(const std::string& text) {
    return "HUD " + QuotedText(text);
}

// A landed transport; `lines` are the scenario lines of its own state, such as UMMUCREW or
// AIRLOCK.
std::string Transport(const std::string& name, const std::string& longitude,
                      const std::vector<std::string>& lines) {
    return LandedBlock(name, "KELDRONTRANSPORT", longitude, lines);
}

// Run plays a scenario with a script and keeps the dumps and events it printed; the other helpers
// answer from those, so they mean something only after a Run. A test may call Run again on a saved
// scenario, as the tree stays until the test ends.
class CrewJourney : public ::testing::Test {
  protected:
    // Each test works in its own copy of the tree, because runs write into it: saved scenarios and
    // the transfer file under Config.
    void SetUp() override { CopyBuiltTree(&tree); }

    // Writes both texts over those of an earlier Run, adds `extra` to the end of the command line
    // and expects status 0.
    AppRun Run(const std::string& scenario, const std::string& script,
               std::vector<std::string> extra = {}) {
        EXPECT_TRUE(tree.WriteFile("journey.scn", scenario));
        EXPECT_TRUE(tree.WriteFile("journey.ksc", script));
        std::vector<std::string> args = {"run",         "journey.scn", "--script",
                                         "journey.ksc", "--root",      tree.Root()};
        args.insert(args.end(), extra.begin(), extra.end());
        // The checks below are EXPECT and not ASSERT because a failing ASSERT returns without a
        // value, which a function that returns an AppRun cannot do.
        AppRun run = RunKeldronSim(args, tree.Root());
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err;
        // Replaced by each Run, whereas the events below are added to those already there.
        blocks = DumpBlocks(run.out);
        for (const std::string& line : SplitLines(run.out))
            if (IsEventLine(line)) events.push_back(line.substr(11));
        return run;
    }

    // Compares the whole text, so "DELETE UMmuTRelay" is not met by a longer name. It tells only
    // that the event happened in some Run since the last clear, not when or how often.
    bool HasEvent(const std::string& text) const {
        for (const std::string& e : events)
            if (e == text) return true;
        return false;
    }

    // The crew lines and the empty mass of the last dump of `vessel`.
    std::vector<std::string> Crew(const std::string& vessel) const {
        // "UMMUCREW " has 9 characters, the number used both to compare and to cut. The order of
        // the dump is kept, so tests can check who sits where. UMMUSURPLUS lines do not match and
        // have to be looked for separately.
        std::vector<std::string> crew;
        for (const std::string& line : LastDump(vessel).lines)
            if (line.compare(0, 9, "UMMUCREW ") == 0) crew.push_back(line.substr(9));
        return crew;
    }
    std::string EmptyMass(const std::string& vessel) const {
        for (const std::string& line : LastDump(vessel).lines)
            if (line.compare(0, 10, "EMPTYMASS ") == 0) return line.substr(10);
        return "<none>";
    }
    // Goes through all blocks, so the latest dump of the vessel wins. Without one, the result is a
    // default block with empty text and no lines; Crew then returns an empty list, so a test that
    // expects nobody aboard should check the mass as well.
    DumpBlock LastDump(const std::string& vessel) const {
        DumpBlock last;
        for (const DumpBlock& block : blocks)
            if (block.kind == "DUMP" && block.text == vessel) last = block;
        return last;
    }

    TestTree tree;
    std::vector<DumpBlock> blocks;
    // Grows over all Runs of a test. One that runs twice must clear it in between, or an event of
    // the first run would satisfy a check on the second.
    std::vector<std::string> events;
};

using Lines = std::vector<std::string>;

// The first number is the age and the last the weight in kg that counts towards the vessel's mass:
// Ida is 34 and adds 62, Teo is 29 and adds 70. Ida stands first and is the one key E sends first.
const Lines kFerryCrew = {"UMMUCREW Capt-Ida_Brannock-34-68-62",
                          "UMMUCREW Eng-Teo_Marlow-29-72-70"};

// One transfer at a time is allowed across all vessels, so the pair that asks second is refused
// and must ask again.
TEST_F(CrewJourney, TwoDockedPairsSendInTheSameStepAndTheSecondWaitsItsTurn) {
    // The first argument names the vessel that has the focus at the start, so the script's first
    // key E goes to Ferry without a focus line.
    const std::string scenario = ScenarioText(
        "Ferry", Transport("Ferry", "-80.6600000", kFerryCrew) +
                     Transport("Relay", "-80.6500000", {"UMMUCREW Sci-Ann_Lee-30-70-60"}) +
                     Transport("Tug", "-80.6400000", {"UMMUCREW Doc-Kai_Orme-45-66-80"}) +
                     Transport("Haven", "-80.6300000", {}));
    // Both keys at 0.1 fall in the same step: Ferry sends Ida, Tug is refused. Tug keeps the
    // focus, so the key at 2 is its second try, made once Ida has arrived.
    AppRun run = Run(scenario,
                     "at 0 dock Ferry 0 Relay 0\n"
                     "at 0 dock Tug 0 Haven 0\n"
                     "at 0.1 key E\n"
                     "at 0.1 focus Tug\n"
                     "at 0.1 key E\n"
                     "at 2 key E\n"
                     "at 4 dump Ferry\nat 4 dump Relay\nat 4 dump Tug\nat 4 dump Haven\n");
    // The transfer vessel is named after its destination: "UMmuT" and then Relay.
    EXPECT_TRUE(HasEvent("CREATE UMmuTRelay UMmu")) << run.out;
    EXPECT_TRUE(HasEvent(Hud("Error, another transfer is still on its way, unable to transfer")))
        << run.out;
    EXPECT_TRUE(HasEvent(Hud("Transfer to docked ship Ok - Kai Orme transfered"))) << run.out;
    EXPECT_EQ(Crew("Ferry"), Lines{"Eng-Teo_Marlow-29-72-70"});
    // The newcomer is added behind those already aboard.
    EXPECT_EQ(Crew("Relay"), (Lines{"Sci-Ann_Lee-30-70-60", "Capt-Ida_Brannock-34-68-62"}));
    EXPECT_EQ(Crew("Tug"), Lines{});
    EXPECT_EQ(Crew("Haven"), Lines{"Doc-Kai_Orme-45-66-80"});
    // 2500 kg each and the members' weights: 70 | 60 + 62 | none | 80.
    EXPECT_EQ(EmptyMass("Ferry"), "2570.000");
    // The sender's loss and the receiver's gain are checked as separate numbers, so a member
    // counted in both vessels or in neither shows up in the masses.
    EXPECT_EQ(EmptyMass("Relay"), "2622.000");
    EXPECT_EQ(EmptyMass("Tug"), "2500.000");
    EXPECT_EQ(EmptyMass("Haven"), "2580.000");
}

// The wait belongs to the transfer, not to the docking: leaving Relay and docking to Haven does
// not free Ferry to send a second member while the first is still outside.
TEST_F(CrewJourney, AVesselThatUndocksAndDocksElsewhereWaitsForItsFirstTransfer) {
    const std::string scenario =
        ScenarioText("Ferry", Transport("Ferry", "-80.6600000", kFerryCrew) +
                                  Transport("Relay", "-80.6500000", {"AIRLOCK 1"}) +
                                  Transport("Haven", "-80.6300000", {}));
    // Relay closes its airlock in the step in which Ida leaves, so she cannot enter. Ferry's key
    // at 0.3 is refused although it is docked to Haven by then. Relay opens again at 1 and takes
    // Ida in, and Ferry's key at 3 sends Teo to Haven.
    AppRun run = Run(scenario,
                     "at 0 dock Ferry 0 Relay 0\n"
                     "at 0.1 key E\n"
                     "at 0.1 focus Relay\n"
                     "at 0.1 key A   # Relay closes: Ida waits outside it\n"
                     "at 0.2 undock Ferry 0\n"
                     "at 0.2 dock Ferry 0 Haven 0\n"
                     "at 0.3 focus Ferry\n"
                     "at 0.3 key E\n"
                     "at 1 focus Relay\n"
                     "at 1 key A\n"
                     "at 3 focus Ferry\n"
                     "at 3 key E\n"
                     "at 5 dump Ferry\nat 5 dump Relay\nat 5 dump Haven\n");
    EXPECT_TRUE(HasEvent(Hud("Error, another transfer is still on its way, unable to transfer")))
        << run.out;
    // Relay takes her in although Ferry has long been docked elsewhere.
    EXPECT_TRUE(HasEvent(Hud("Capt \"Ida Brannock\" aged 34 was transfered to our ship")))
        << run.out;
    EXPECT_TRUE(HasEvent("CREATE UMmuTHaven UMmu")) << run.out;
    EXPECT_EQ(Crew("Ferry"), Lines{});
    EXPECT_EQ(Crew("Relay"), Lines{"Capt-Ida_Brannock-34-68-62"});
    EXPECT_EQ(Crew("Haven"), Lines{"Eng-Teo_Marlow-29-72-70"});
    EXPECT_EQ(EmptyMass("Ferry"), "2500.000");
    // 2500 + 62 for Ida; Haven below has 2500 + 70 for Teo, and Ferry is back to its bare 2500.
    EXPECT_EQ(EmptyMass("Relay"), "2562.000");
    EXPECT_EQ(EmptyMass("Haven"), "2570.000");
}

// Only a further transfer has to wait for the one under way; a member on foot may still enter
// another vessel.
TEST_F(CrewJourney, ATransferWaitingAtOneVesselHoldsUpNoWalkInAtAnother) {
    const std::string scenario = ScenarioText(
        "Ferry", Transport("Ferry", "-80.6600000", kFerryCrew) +
                     Transport("Relay", "-80.6500000", {"UMMUCREW Sci-Ann_Lee-30-70-60"}) +
                     Transport("Haven", "-80.6300000", {"UMMUCREW Doc-Kai_Orme-45-66-80"}));
    // Relay stays closed to the end, so Ida's transfer vessel is waiting during all that Haven
    // does. Haven is not docked, so its key E sends Kai out on foot. He is moved clear of the
    // airlock to -8 and later to -2, where he can be taken in, with 6 seconds left before the
    // dump.
    AppRun run = Run(scenario,
                     "at 0 dock Ferry 0 Relay 0\n"
                     "at 0.1 key E\n"
                     "at 0.1 focus Relay\n"
                     "at 0.1 key A   # closed: the transfer vessel waits\n"
                     "at 0.2 focus Haven\n"
                     "at 0.2 key E\n"
                     "at 0.3 walk UMmu_Doc-Kai_Orme Haven -8 0 0\n"
                     "at 5 walk UMmu_Doc-Kai_Orme Haven -2 0 0\n"
                     "at 11 dump Haven\n"
                     "at 11 dump Relay\n");
    EXPECT_TRUE(HasEvent(Hud("Doc \"Kai Orme\" aged 45 entered into our ship"))) << run.out;
    EXPECT_EQ(Crew("Haven"), Lines{"Doc-Kai_Orme-45-66-80"}) << "Kai came in while Ida waited";
    EXPECT_EQ(EmptyMass("Haven"), "2580.000");
    // Ida is not aboard Relay: only Ann is listed, as at the start.
    EXPECT_EQ(Crew("Relay"), Lines{"Sci-Ann_Lee-30-70-60"});
    EXPECT_EQ(LastDump("UMmuTRelay").text, "");  // not dumped: it is checked by its events
    // Created and not deleted, so the transfer vessel is still there at the end and the wait
    // really lasted through Kai's return.
    EXPECT_TRUE(HasEvent("CREATE UMmuTRelay UMmu"));
    EXPECT_FALSE(HasEvent("DELETE UMmuTRelay"));
}

// A transport has four seats. Ann leaves a full vessel, her seat is taken while she is out, and
// she must neither push anyone out nor vanish.
TEST_F(CrewJourney, AMemberWhoFindsTheVesselFullWaitsAtTheAirlockAndTheUserIsTold) {
    const std::string scenario = ScenarioText(
        "Ferry", Transport("Ferry", "-80.6600000", kFerryCrew) +
                     Transport("Relay", "-80.6500000",
                               {"UMMUCREW Sci-Ann_Lee-30-70-60", "UMMUCREW Sec-Bo_Hart-40-70-80",
                                "UMMUCREW Tech-Cy_Dunn-50-70-90"}));
    // Relay's count goes 3, 4 with Ida, 3 with Ann out, 4 with Teo. The undocking at 1 matters:
    // key E sends a member to the docked ship when there is one and outside only when there is
    // none. Ferry docks again at 3 so that Teo can cross.
    AppRun run = Run(scenario,
                     "at 0 dock Ferry 0 Relay 0\n"
                     "at 0.1 key E   # Ida over: Relay is full\n"
                     "at 1 undock Ferry 0\n"
                     "at 1 focus Relay\n"
                     "at 1 key E     # Ann out on EVA while nothing is docked\n"
                     "at 1.1 walk UMmu_Sci-Ann_Lee Relay -8 0 0\n"
                     "at 3 dock Ferry 0 Relay 0\n"
                     "at 3 focus Ferry\n"
                     "at 3 key E     # Teo takes Ann's seat\n"
                     "at 4 undock Ferry 0\n"
                     "at 4 place Ferry Relay 60 0 0   # Ferry's own seats out of Ann's way\n"
                     "at 6 focus Relay\n"
                     "at 6 walk UMmu_Sci-Ann_Lee Relay -2 0 0\n"
                     "at 13 dump Relay\n");
    EXPECT_TRUE(
        HasEvent(Hud("No seat left: UMmu_Sci-Ann_Lee waits at the airlock, unable to "
                     "come aboard")))
        << run.out;
    // She still exists as a vessel of her own; deleting her before finding a seat would have lost
    // her.
    EXPECT_FALSE(HasEvent("DELETE UMmu_Sci-Ann_Lee")) << run.out;
    // Ida stands first because the last member moves into the place that is left free: Ann, Bo,
    // Cy, Ida becomes Ida, Bo, Cy when Ann goes out. Teo is then added at the end.
    EXPECT_EQ(Crew("Relay"), (Lines{"Capt-Ida_Brannock-34-68-62", "Sec-Bo_Hart-40-70-80",
                                    "Tech-Cy_Dunn-50-70-90", "Eng-Teo_Marlow-29-72-70"}));
    EXPECT_EQ(EmptyMass("Relay"), "2802.000");  // 2500 + 90 + 80 + 62 + 70
}

// The save is taken while Ida is on her way; the first run then takes her aboard, which
// removes the transfer file, so the reloaded world has her transfer vessel and no file.
class TransferAtTheSave : public CrewJourney {
  protected:
    // Plays the first half that both reload tests share and returns the scenario saved in the
    // middle of the transfer. Its own checks make sure that Ida did arrive in that first run.
    std::string SaveWithIdaOnHerWay() {
        const std::string scenario = ScenarioText(
            "Ferry", Transport("Ferry", "-80.6600000", kFerryCrew) +
                         Transport("Relay", "-80.6500000", {"UMMUCREW Sci-Ann_Lee-30-70-60"}));
        // The airlock is closed from 0.1 to 1, which keeps Ida outside when the scenario is saved
        // at 0.5. Opening it afterwards lets her in, and the run goes on to 2 so that she has time
        // to arrive.
        Run(scenario,
            "at 0 dock Ferry 0 Relay 0\n"
            "at 0.1 key E\n"
            "at 0.1 focus Relay\n"
            "at 0.1 key A\n"
            "at 0.5 save onway.scn\n"
            "at 1 key A\n",
            {"--until", "2"});
        EXPECT_TRUE(HasEvent(Hud("Capt \"Ida Brannock\" aged 34 was transfered to our ship")));
        // The reload has to start without this file; if it were left over, the reload could pass
        // without using the transfer line in the scenario.
        EXPECT_FALSE(tree.Exists("Config/UMmutmpT.cfg"));
        // The reloaded run is checked for the same message about Ida, which the first run has
        // already produced.
        events.clear();
        return tree.ReadFile("onway.scn");
    }

    // The scenario was saved with Relay's airlock closed, so key A opens it. Both tests use the
    // same script, and only the transfer line in the scenario sets them apart.
    static constexpr const char* kReloadScript =
        "at 0.1 focus Relay\n"
        "at 0.1 key A\n"
        "at 3 dump Relay\n"
        "at 3 save reloaded.scn\n";
};

// The sender's block carries the member through the save, so the arrival works although the file
// that held her is gone.
TEST_F(TransferAtTheSave, TheReloadGivesTheTransferFileBackAndTheMemberArrives) {
    const std::string saved = SaveWithIdaOnHerWay();
    const Lines ferry = VesselBlockLines(saved, "Ferry:KELDRONTRANSPORT");
    // Stops here when the block was not found, as back() on an empty list is undefined.
    ASSERT_FALSE(ferry.empty());
    // 24 characters: 12 for UMMUTRANSFER, 10 for UMmuTRelay and two blanks. What follows on the
    // line is not compared.
    EXPECT_EQ(ferry.back().compare(0, 24, "UMMUTRANSFER UMmuTRelay "), 0) << saved;
    AppRun run = Run(saved, kReloadScript);
    EXPECT_TRUE(HasEvent(Hud("Capt \"Ida Brannock\" aged 34 was transfered to our ship")))
        << run.out;
    EXPECT_TRUE(HasEvent("DELETE UMmuTRelay")) << run.out;
    EXPECT_EQ(Crew("Relay"), (Lines{"Sci-Ann_Lee-30-70-60", "Capt-Ida_Brannock-34-68-62"}));
    // 2500 + 60 + 62, the same as if the transfer had not been interrupted by a save.
    EXPECT_EQ(EmptyMass("Relay"), "2622.000");
    const std::string reloaded = tree.ReadFile("reloaded.scn");
    // Once she is aboard, neither the line nor the transfer vessel may be saved again, or the next
    // load would bring her a second time.
    EXPECT_EQ(reloaded.find("UMMUTRANSFER"), std::string::npos) << "she has arrived";
    EXPECT_EQ(reloaded.find("UMmuTRelay"), std::string::npos) << reloaded;
}

TEST_F(TransferAtTheSave, WithoutItsTransferLineTheTransferVesselWaitsAndNobodyIsMadeUp) {
    // As a scenario saved by a module that wrote no transfer line gives it.
    std::string saved = SaveWithIdaOnHerWay();
    // The blanks on both sides tie the match to an indented line that starts with this word.
    const size_t line = saved.find("  UMMUTRANSFER ");
    ASSERT_NE(line, std::string::npos);
    // Takes the line with its indent and its line break; without the + 1 an empty line would stay
    // in Ferry's block.
    saved.erase(line, saved.find('\n', line) + 1 - line);
    AppRun run = Run(saved, kReloadScript);
    EXPECT_TRUE(
        HasEvent(Hud("Transfer file missing or damaged: UMmuTRelay waits at the airlock, "
                     "unable to come aboard")))
        << run.out;
    // The transfer vessel stays in the world, since deleting it would remove the last trace of the
    // member.
    EXPECT_FALSE(HasEvent("DELETE UMmuTRelay")) << run.out;
    EXPECT_EQ(Crew("Relay"), Lines{"Sci-Ann_Lee-30-70-60"});
    // 2500 + 60 for Ann alone: no weight is added for a member whose data could not be read.
    EXPECT_EQ(EmptyMass("Relay"), "2560.000");
    const std::string reloaded = tree.ReadFile("reloaded.scn");
    // The line that opens a vessel's block is its name, a colon and its class, so this finds the
    // transfer vessel itself and not a mention of it.
    EXPECT_NE(reloaded.find("UMmuTRelay:UMmu\n"), std::string::npos) << reloaded;
}

TEST_F(CrewJourney, AWalkerInTwoAirlocksAtOnceComesAboardOneVesselOnly) {
    // Docked and undocked again, the two transports stand on one spot: their airlocks overlap.
    const std::string scenario = ScenarioText(
        "Relay", Transport("Ferry", "-80.6600000", {"UMMUCREW Capt-Ida_Brannock-34-68-62"}) +
                     Transport("Relay", "-80.6500000", {"UMMUCREW Sci-Ann_Lee-30-70-60"}));
    // The undocking at 0.5 comes before key E, so Ann goes outside instead of over to Ferry. At -8
    // she is clear of both airlocks, at -2 she is within both.
    AppRun run = Run(scenario,
                     "at 0 dock Ferry 0 Relay 0\n"
                     "at 0.5 undock Ferry 0\n"
                     "at 0.6 key E\n"
                     "at 0.7 walk UMmu_Sci-Ann_Lee Relay -8 0 0\n"
                     "at 6 walk UMmu_Sci-Ann_Lee Relay -2 0 0\n"
                     "at 12 dump Ferry\n"
                     "at 12 dump Relay\n");
    EXPECT_TRUE(HasEvent("DELETE UMmu_Sci-Ann_Lee")) << run.out;
    // Ferry comes first in the vessel list: its scan takes her, Relay's no longer finds her.
    EXPECT_EQ(Crew("Ferry"), (Lines{"Capt-Ida_Brannock-34-68-62", "Sci-Ann_Lee-30-70-60"}));
    // Relay, which she left, does not get her back; listed here as well, she would exist twice.
    EXPECT_EQ(Crew("Relay"), Lines{});
    // 2500 + 62 + 60: Ann's weight has moved to Ferry, and Relay keeps its bare 2500.
    EXPECT_EQ(EmptyMass("Ferry"), "2622.000");
    EXPECT_EQ(EmptyMass("Relay"), "2500.000");
}

// Hangars side by side, 0.01 degrees of longitude apart, each with its captain aboard.
std::string Hangars(int count) {
    // The names run from Base0 to Base(count - 1). All captains have the same name, so only the
    // vessel that is dumped tells one from another.
    std::string ships;
    for (int i = 0; i < count; ++i) {
        // std::to_string writes six decimals: hangar 99 stands at "-80.990000".
        const std::string longitude = std::to_string(-80.0 - 0.01 * i);
        ships += LandedBlock("Base" + std::to_string(i), "KELDRONBASE2", longitude,
                             {"UMMUCREW Capt-Milo_Corvane-41-65-74"});
    }
    return ships;
}

// Guards the step from the hundredth to the hundred and first crew-carrying vessel: each must keep
// to its own airlock and its own crew.
TEST_F(CrewJourney, TheHundredthHangarSendsOutAndTakesBackThroughItsOwnAirlock) {
    // Base99 is the hundredth crew-carrying vessel, Base100 the hundred and first.
    AppRun run = Run(ScenarioText("Base99", Hangars(101)),
                     "at 0.1 key 1\n"
                     "at 0.2 key E\n"
                     "at 0.3 walk UMmu_Capt-Milo_Corvane Base99 -110 0 -181\n"
                     "at 10 walk UMmu_Capt-Milo_Corvane Base99 -98 0 -181\n"
                     "at 20 dump Base99\n"
                     "at 20 dump Base100\n");
    EXPECT_TRUE(HasEvent(Hud("EVA OK - Milo Corvane left the ship"))) << run.out;
    EXPECT_TRUE(HasEvent("DELETE UMmu_Capt-Milo_Corvane")) << run.out;
    EXPECT_TRUE(HasEvent(Hud("Capt \"Milo Corvane\" aged 41 entered into our ship"))) << run.out;
    // The focus must not pass to the neighbour while the captain of Base99 is out or when he
    // returns.
    EXPECT_FALSE(HasEvent("FOCUS Base100")) << run.out;
    EXPECT_EQ(Crew("Base99"), Lines{"Capt-Milo_Corvane-41-65-74"});
    // Exactly one captain. As the names are alike, Milo entering the wrong hangar would show here
    // as a second line and on Base99 as none.
    EXPECT_EQ(Crew("Base100"), Lines{"Capt-Milo_Corvane-41-65-74"});
}

// Running out of room must not stop the program or go unsaid: the vessels that came too late are
// named in one message with the number of areas each lacks.
TEST_F(CrewJourney, TheHangarsThatFindTheActionAreaTableFullAreNamedOnce) {
    // 2000 records, fourteen areas a hangar: the 143rd hangar (Base142) gets twelve of its
    // fourteen, the two after it none.
    AppRun run = Run(ScenarioText("Base0", Hangars(145)), "at 1 areas\n");
    // All debug events are collected, not searched for one, so that a message repeated in later
    // steps makes the list too long and fails the comparison.
    std::vector<std::string> debug;
    for (const std::string& e : events)
        if (e.compare(0, 6, "DEBUG ") == 0) debug.push_back(e);
    // The numbers follow from the order of the hangars: Base0 to Base141 use 142 * 14 = 1988
    // records, 12 are left for Base142, which lacks 2, and the two after it lack all 14.
    const Lines expected = {
        "DEBUG \"UMmu action area table full, 3 vessels lack action areas: Base142 (2), "
        "Base143 (14), Base144 (14)\""};
    EXPECT_EQ(debug, expected) << run.err;
    int base142 = 0, records = 0;
    // Blocks of another kind count as empty. The conditional yields a copy of the lines, which the
    // loop keeps alive until it ends.
    for (const DumpBlock& block : blocks)
        for (const std::string& line : block.kind == "AREAS" ? block.lines : Lines{}) {
            records += 1;
            // The blanks around the name keep it from matching as part of a longer one.
            if (line.find(" Base142 ") != std::string::npos) base142 += 1;
        }
    // The table is filled to its last record: Base142 gets the rest instead of being left out as a
    // whole.
    EXPECT_EQ(records, 2000);
    EXPECT_EQ(base142, 12);
}

// A hangar seats four. The fifth member waits as surplus, and the seat that Milo leaves free for a
// while has to stay his, even across a save and a reload.
TEST_F(CrewJourney, AFifthCrewLineNeverTakesTheSeatOfAMemberOutOnEvaAtTheSave) {
    const std::string scenario = ScenarioText(
        "Base",
        LandedBlock("Base", "KELDRONBASE2", "-80.6700000",
                    {"UMMUCREW Capt-Milo_Corvane-41-65-74", "UMMUCREW Eng-Greta_Lumenora-27-67-55",
                     "UMMUCREW Doc-Oskar_Mendwelle-15-70-45", "UMMUCREW -Ruben_Jr_Corvane-15-70-45",
                     "UMMUCREW Sec-Fifth_Member-30-70-80"}));
    // Milo goes out at 0.1 and is still outside at 0.5, so the scenario is saved with three
    // aboard, one out and one surplus.
    Run(scenario, "at 0.1 key E\nat 0.5 save eva.scn\n");
    // Ends the test if he did not get out, since the save would then not show the case in
    // question.
    ASSERT_TRUE(HasEvent(Hud("EVA OK - Milo Corvane left the ship")));
    const std::string saved = tree.ReadFile("eva.scn");
    const Lines block = VesselBlockLines(saved, "Base:KELDRONBASE2");
    // Ruben, the last of the four, has moved into Milo's first place. The fifth member is written
    // under a word of its own; as a plain UMMUCREW line he would be the fourth on reloading and
    // take Milo's seat.
    EXPECT_EQ(
        LastLines(block, 4),
        (Lines{"UMMUCREW -Ruben_Jr_Corvane-15-70-45", "UMMUCREW Eng-Greta_Lumenora-27-67-55",
               "UMMUCREW Doc-Oskar_Mendwelle-15-70-45", "UMMUSURPLUS Sec-Fifth_Member-30-70-80"}))
        << saved;

    events.clear();
    // Milo is a vessel of the saved scenario, so the script can move him at once: first clear of
    // the airlock, then into it.
    AppRun run = Run(saved,
                     "at 0.1 walk UMmu_Capt-Milo_Corvane Base -110 0 -181\n"
                     "at 10 walk UMmu_Capt-Milo_Corvane Base -98 0 -181\n"
                     "at 20 dump Base\n");
    EXPECT_TRUE(HasEvent(Hud("Capt \"Milo Corvane\" aged 41 entered into our ship"))) << run.out;
    // He comes back to the fourth seat, not to his old first one, because newcomers are added at
    // the end.
    EXPECT_EQ(Crew("Base"), (Lines{"-Ruben_Jr_Corvane-15-70-45", "Eng-Greta_Lumenora-27-67-55",
                                   "Doc-Oskar_Mendwelle-15-70-45", "Capt-Milo_Corvane-41-65-74"}));
    EXPECT_NE(std::find(LastDump("Base").lines.begin(), LastDump("Base").lines.end(),
                        "UMMUSURPLUS Sec-Fifth_Member-30-70-80"),
              LastDump("Base").lines.end())
        << "the fifth member is kept, not lost";
    // 10200 + 45 + 55 + 45 + 74 = 10419. The surplus member's 80 kg are not counted, as he has no
    // seat.
    EXPECT_EQ(EmptyMass("Base"), "10419.000");  // 10200 and the four aboard
}

// Lines that cannot be used are carried along instead of dropped, whether they are unreadable or
// simply one too many.
TEST_F(CrewJourney, TheTransportKeepsTheCrewLinesItDoesNotTake) {
    const std::string scenario = ScenarioText(
        "Ferry", Transport("Ferry", "-80.6600000",
                           {"UMMUCREW Capt-Ida_Brannock-34-68-62", "UMMUCREW Bad-F-x-70-80",
                            "UMMUCREW Eng-Teo_Marlow-29-72-70", "UMMUCREW Sci-Ann_Lee-30-70-60",
                            "UMMUCREW Sec-Bo_Hart-40-70-80", "UMMUCREW -Fifth_Member-30-70-80"}));
    // The second line has "x" where the age belongs and cannot be read. It uses up no seat, so the
    // four readable members after and before it all fit and only the fifth is surplus.
    AppRun run = Run(scenario, "at 0.1 save kept.scn\n");
    // Reported on standard error with the vessel's name, yet the run still ends with status 0,
    // which Run checks.
    EXPECT_EQ(run.err, "crew line not read, kept as it is: Ferry: UMMUCREW Bad-F-x-70-80\n");
    const std::string saved = tree.ReadFile("kept.scn");
    // The order changes once: the four seated members come first, then the unread line letter for
    // letter, then the surplus one under its own word.
    EXPECT_EQ(LastLines(VesselBlockLines(saved, "Ferry:KELDRONTRANSPORT"), 6),
              (Lines{"UMMUCREW Capt-Ida_Brannock-34-68-62", "UMMUCREW Eng-Teo_Marlow-29-72-70",
                     "UMMUCREW Sci-Ann_Lee-30-70-60", "UMMUCREW Sec-Bo_Hart-40-70-80",
                     "UMMUCREW Bad-F-x-70-80", "UMMUSURPLUS -Fifth_Member-30-70-80"}))
        << saved;
    events.clear();
    Run(saved, "at 0.1 save again.scn\n");
    // Loading and saving again changes nothing, so the kept lines neither multiply nor wander
    // however often a scenario is saved.
    EXPECT_EQ(tree.ReadFile("again.scn"), saved);
}

}  // namespace
