// Vessels from class configs and modules: the host's call order, errors that make no vessel,
// one object per vessel, deletion at the end of the step, focus hand-over, handles.
#include <gtest/gtest.h>

#include <cmath>

#include "host/handle32.h"
#include "host/oapi.h"
#include "tests/sim/modules/tree_log.h"
#include "tests/sim/probe_fixture.h"

namespace {

using VesselLifecycle = ProbeFixture;

// Alpha comes from a scenario and Beta from a direct creation, so only Alpha gets LoadStateEx
// between SetClassCaps and PostCreation. The library is attached once, for the first vessel that
// needs it. HUD drawing follows the PostStep calls of both vessels and goes to the focus vessel
// alone.
TEST_F(VesselLifecycle, HostCallsEachVesselInItsOrder) {
    ASSERT_TRUE(StartSim());
    std::string error;
    ASSERT_TRUE(LoadScenarioText(Scenario(LandedBlock("Alpha", "Probe")), &error)) << error;
    OBJHANDLE beta = Create("Beta");
    // The two numbers in a PostStep line are the simulation time after the step and the step's
    // length; both are 0.500 here because this is the first step.
    StepOnce(0.5);
    EXPECT_EQ(ProbeLog(),
              (Lines{"attach Probe.dll", "ovcInit Alpha 1", "SetClassCaps Alpha",
                     "LoadStateEx Alpha", "PostCreation Alpha", "ovcInit Beta 1",
                     "SetClassCaps Beta", "PostCreation Beta", "PostStep Alpha 0.500 0.500",
                     "PostStep Beta 0.500 0.500", "DrawHUD Alpha 1 1024 768 512 384"}));
    EXPECT_EQ(EventsOfKind("CREATE"), (Lines{"Alpha Probe", "Beta Probe"}));
    EXPECT_TRUE(HasEvent("FOCUS Alpha"));
    EXPECT_NE(beta, nullptr);

    // The exits are logged during Stop, so they are read from the log file in the tree. Each
    // vessel must go through ovcExit while its library is still loaded, which is why the detach
    // line has to come last.
    sim::Stop();
    EXPECT_EQ(tree.ReadFile(TREE_LOG_FILE), "ovcExit Alpha\novcExit Beta\ndetach Probe.dll\n");
}

// Four ways a class can fail: no config, a config naming a module that isn't there, a library
// without ovcInit, and a file that is no library at all.
TEST_F(VesselLifecycle, ClassErrorsNameTheClassAndFileAndMakeNoVessel) {
    ASSERT_TRUE(tree.ClassConfig("NoFile", "Missing"));
    ASSERT_TRUE(tree.ClassConfig("NoInit", "Plain"));
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "PLAIN.dll", "Plain.dll"));
    ASSERT_TRUE(tree.ClassConfig("Broken", "Broken"));
    ASSERT_TRUE(tree.WriteFile("Modules/Broken.dll", "this is no library\n"));
    struct Case {
        const char* className;
        // Fragments that must each appear somewhere in the error; the wording around them is left
        // free.
        std::vector<std::string> mentions;
    } cases[] = {
        {"Nowhere", {"Nowhere", "Config\\Vessels\\Nowhere.cfg"}},
        {"NoFile", {"NoFile", "Modules\\Missing.dll", "not found"}},
        {"NoInit", {"NoInit", "Modules\\Plain.dll", "ovcInit"}},
        {"Broken", {"Broken", "Broken.dll"}},
    };
    ASSERT_TRUE(StartSim());
    for (const Case& c : cases) {
        std::string error;
        std::string scenario = Scenario("Ok:Plain\nEND\n" + LandedBlock("Bad", c.className));
        EXPECT_FALSE(LoadScenarioText(scenario, &error)) << c.className;
        for (const std::string& part : c.mentions)
            EXPECT_NE(error.find(part), std::string::npos) << c.className << ": " << error;
        EXPECT_NE(error.find("test.scn:7:"), std::string::npos) << error;  // the vessel's line
        EXPECT_EQ(sim::FindVessel("Bad"), nullptr) << c.className;
        EXPECT_EQ(sim::FindVessel("Ok"), nullptr) << "a failed load leaves no vessel behind";

        // The same class must also fail through the call modules use, which takes no error string:
        // a null handle is the sign of failure.
        VESSELSTATUS status{};
        EXPECT_EQ(oapiCreateVessel("Bad", c.className, status), nullptr) << c.className;
    }
    EXPECT_EQ(oapiGetVesselCount(), 0u);
}

// With no module to supply an object, the host makes one itself, and it must still be a VESSEL2
// for callers that cast to it.
TEST_F(VesselLifecycle, ClassWithoutModuleIsAPlainVessel) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE plain = Create("Plain1", "Plain");
    VESSEL* vessel = sim::Interface(plain);
    ASSERT_NE(vessel, nullptr);
    EXPECT_NE(dynamic_cast<VESSEL2*>(vessel), nullptr);
    EXPECT_STREQ(vessel->GetClassName(), "Plain");
    EXPECT_EQ(GetModuleHandleA("Probe.dll"), nullptr) << "no module was needed";
}

// Both objects come from one loaded library, so deleting the first must leave the second's object
// valid and still stepped.
TEST_F(VesselLifecycle, TwoVesselsOfOneModuleEachGetTheirOwnObject) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE first = Create("First");
    OBJHANDLE second = Create("Second");
    VESSEL* firstVessel = oapiGetVesselInterface(first);
    VESSEL* secondVessel = oapiGetVesselInterface(second);
    ASSERT_NE(firstVessel, secondVessel);
    EXPECT_STREQ(firstVessel->GetName(), "First");
    EXPECT_STREQ(secondVessel->GetName(), "Second");

    ASSERT_TRUE(oapiDeleteVessel(first));  // outside a step: at once
    EXPECT_TRUE(HasEvent("DELETE First"));
    EXPECT_EQ(oapiGetVesselInterface(first), nullptr);
    // Drops the lines from creation and deletion, so that what is read next comes from the step
    // alone.
    ClearProbeLog();
    StepOnce();
    EXPECT_EQ(ProbeLogOf("PostStep"), (Lines{"PostStep Second 0.020 0.020"}));
    EXPECT_STREQ(secondVessel->GetName(), "Second");
    EXPECT_EQ(oapiGetVesselCount(), 1u);
}

// The probe is told beforehand to delete Doomed from inside Asker's PostStep. Asker was created
// first, so Doomed's own PostStep would still be due in that step; the log must show its ovcExit
// instead.
TEST_F(VesselLifecycle, DeletionDuringAStepWaitsForItsEnd) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE asker = Create("Asker");
    OBJHANDLE doomed = Create("Doomed");
    ProbeExport<DeleteInStepFn>("ProbeDeleteInStep")(asker, doomed);
    ClearProbeLog();
    StepOnce();
    EXPECT_EQ(ProbeLog(), (Lines{"PostStep Asker 0.020 0.020", "DeleteAsked Asker Doomed 1 still=1",
                                 "ovcExit Doomed"}))
        << "a vessel marked for deletion gets no more calls in that step";
    EXPECT_EQ(sim::FindVessel("Doomed"), nullptr);
    EXPECT_EQ(Events().back(), "DELETE Doomed");
    EXPECT_FALSE(oapiDeleteVessel(doomed)) << "a deleted vessel's handle names nothing";
}

// Child is made while the step to 0.020 is running and gets no PostStep there. Its first one comes
// in the next step, at 0.040, after Maker's, since new vessels go to the end of the list.
TEST_F(VesselLifecycle, CreationDuringAStepAppendsAndStepsFromTheNextStep) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE maker = Create("Maker");
    ProbeExport<CreateInStepFn>("ProbeCreateInStep")(maker, "Child");
    ClearProbeLog();
    StepOnce();
    StepOnce();
    EXPECT_EQ(ProbeLogOf("PostStep"),
              (Lines{"PostStep Maker 0.020 0.020", "PostStep Maker 0.040 0.020",
                     "PostStep Child 0.040 0.020"}));
    EXPECT_EQ(sim::Vessels(), (std::vector<OBJHANDLE>{maker, sim::FindVessel("Child")}));
}

// The step calls only the vessels of a module, yet the vessel list, interfaces and class names
// show every vessel at once: one made during the step by an earlier vessel's callback, plain
// vessels, and one marked for deletion until the step ends.
TEST_F(VesselLifecycle, AVesselMadeDuringAStepIsInTheListForTheVesselsAfterIt) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE maker = Create("Maker");
    Create("Flat", "Plain");
    OBJHANDLE doomed = Create("Doomed", "Plain");
    // Looker is created after Maker, so its PostStep runs once Maker has already asked for the
    // deletion and made Child.
    OBJHANDLE looker = Create("Looker");
    ProbeExport<CreateInStepFn>("ProbeCreateInStep")(maker, "Child");
    ProbeExport<DeleteInStepFn>("ProbeDeleteInStep")(maker, doomed);
    ProbeExport<ListInStepFn>("ProbeListInStep")(looker);
    ClearProbeLog();
    StepOnce();
    StepOnce();
    // In the first step Looker counts five vessels: the four created above, with Doomed still
    // among them, plus Child. In the second it counts four, because Doomed went when the first
    // step ended.
    EXPECT_EQ(ProbeLog(),
              (Lines{"PostStep Maker 0.020 0.020", "DeleteAsked Maker Doomed 1 still=1",
                     "ovcInit Child 1", "SetClassCaps Child", "PostCreation Child",
                     "Created Maker Child 1", "PostStep Looker 0.020 0.020",
                     "Sees Looker 5 Maker:Probe Flat:Plain Doomed:Plain Looker:Probe Child:Probe",
                     "PostStep Maker 0.040 0.020", "PostStep Looker 0.040 0.020",
                     "Sees Looker 4 Maker:Probe Flat:Plain Looker:Probe Child:Probe",
                     "PostStep Child 0.040 0.020"}));
    EXPECT_EQ(EventsOfKind("DELETE"), (Lines{"Doomed"}));
    OBJHANDLE child = sim::FindVessel("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_STREQ(oapiGetVesselInterface(child)->GetClassName(), "Probe");
    EXPECT_EQ(oapiGetVesselInterface(doomed), nullptr) << "gone at the step's end";
    // Four vessels remain at indices 0 to 3, so 4 is the first index past the end.
    EXPECT_EQ(oapiGetVesselByIndex(4), nullptr);
    EXPECT_EQ(oapiGetVesselByIndex(-1), nullptr);
}

TEST_F(VesselLifecycle, FocusMovesOnWhenTheFocusVesselGoes) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE a = Create("A");
    OBJHANDLE b = Create("B");
    OBJHANDLE c = Create("C");
    // Sets a known starting focus, so the check below doesn't depend on which vessel got it at
    // creation.
    ASSERT_TRUE(sim::SetFocus(a));
    EXPECT_EQ(oapiSetFocusObject(b), a);  // the previous focus
    ClearEvents();

    ASSERT_TRUE(oapiDeleteVessel(b, c));  // to the alternative named
    EXPECT_EQ(sim::Focus(), c);
    ASSERT_TRUE(oapiDeleteVessel(c));  // to another vessel
    EXPECT_EQ(sim::Focus(), a);
    ASSERT_TRUE(oapiDeleteVessel(a, b));  // a gone alternative counts for nothing
    EXPECT_EQ(sim::Focus(), nullptr);
    // Each DELETE comes before the FOCUS it causes. Nothing follows "DELETE A", as no vessel was
    // left to take over.
    EXPECT_EQ(Events(), (Lines{"DELETE B", "FOCUS C", "DELETE C", "FOCUS A", "DELETE A"}));
    EXPECT_EQ(sim::PressKey(0x22, 0), -1) << "no focus vessel to take the key";
}

// A handle stands for a number that only grows. Reusing a name doesn't bring back the old number,
// so a handle kept after a deletion can't come to mean the newer vessel.
TEST_F(VesselLifecycle, HandlesAreTokensNeverUsedTwice) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE first = Create("Same");
    uint32_t firstToken = HandleToU32(first);
    ASSERT_TRUE(oapiDeleteVessel(first));
    OBJHANDLE second = Create("Same");
    EXPECT_GT(HandleToU32(second), firstToken);
    EXPECT_EQ(HandleFromU32(HandleToU32(second)), second);

    // The buffer starts with text in it to show that a dead handle gets an empty string written,
    // rather than the buffer being left as it was.
    char name[16] = "unchanged";
    oapiGetObjectName(first, name, sizeof name);
    EXPECT_STREQ(name, "");
    // Celestial bodies have handles too, distinct from those of vessels, but no vessel interface.
    OBJHANDLE body = oapiGetObjectByName("Earth");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, second);
    EXPECT_EQ(oapiGetVesselInterface(body), nullptr);

    sim::Stop();
    ASSERT_TRUE(StartSim());  // a new run in the same process hands out new tokens too
    EXPECT_GT(HandleToU32(Create("Same")), HandleToU32(second));
}

TEST_F(VesselLifecycle, ObjectNamesAndLookups) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE longName = Create("AVesselWithALongName");
    OBJHANDLE other = Create("Other");
    // Six bytes hold five characters and the terminating zero, so the name is cut to "AVess".
    char cut[6];
    oapiGetObjectName(longName, cut, sizeof cut);
    EXPECT_STREQ(cut, "AVess");
    EXPECT_EQ(oapiGetObjectByName("other"), other) << "names match without regard to case";
    EXPECT_EQ(oapiGetObjectByName("Nobody"), nullptr);
    EXPECT_EQ(oapiGetVesselByIndex(1), other);
    EXPECT_EQ(oapiGetVesselByIndex(2), nullptr);
    EXPECT_EQ(oapiGetVesselByIndex(-1), nullptr);

    std::string error;
    VESSELSTATUS status{};
    // Since names match without regard to case, "OTHER" is already taken by "Other".
    EXPECT_EQ(sim::CreateVessel("OTHER", "Probe", status, &error), nullptr);
    EXPECT_NE(error.find("exists already"), std::string::npos) << error;
}

// A vessel whose name a scenario could not give back would make every save of the world fail
// (found by the arrival-names fuzz target): it is not made.
TEST_F(VesselLifecycle, NamesNoScenarioCouldHoldMakeNoVessel) {
    ASSERT_TRUE(StartSim());
    // One name for each rule: control characters (0x06, tab, 0x7f), the colon, a leading blank and
    // a trailing blank. In the first name it is the 0x06 that counts, not the 0xff, since bytes
    // above 0x7f are allowed, as the last check of this test shows.
    const char* const refused[] = {"U=\xffm\x06", "Tab\there", "A:B", " Lead", "Trail ", "Del\x7f"};
    for (const char* name : refused) {
        std::string error;
        VESSELSTATUS status{};
        EXPECT_EQ(sim::CreateVessel(name, "Probe", status, &error), nullptr) << name;
        EXPECT_EQ(error, std::string("a vessel named '") + name +
                             "' could not be saved: a name holds no ':' and no control "
                             "character, and neither begins nor ends with a blank");
    }
    EXPECT_TRUE(sim::Vessels().empty());
    EXPECT_NE(Create("Inner blanks and \xe9"), nullptr);
}

// A module's vessel is made only with a state a save can write and read back: every
// coordinate of position and velocity finite and within +-10^12, the edge itself included.
TEST_F(VesselLifecycle, AModulesVesselStateIsCheckedAtItsEdgesAtCreation) {
    ASSERT_TRUE(StartSim());
    std::string error;
    ASSERT_TRUE(LoadScenarioText(Scenario(LandedBlock("Alpha", "Probe")), &error)) << error;
    // The status of a vessel that loaded properly is the starting point, so a refusal can only
    // come from the position or velocity replaced below.
    VESSELSTATUS base = {};
    sim::Interface(Vessel("Alpha"))->GetStatus(base);
    struct Case {
        const char* name;
        VECTOR3 rpos, rvel;
        bool made;
    };
    // NaN needs cases of its own: every ordering comparison with it is false, so a test such as
    // "greater than the limit" would not catch it.
    const double nan = std::nan("");
    // The edge case covers both signs, +10^12 in position and -10^12 in velocity. The value just
    // beyond is 10^12 + 1, which a double holds exactly. The velocity failures use a position of
    // 1e7, well inside the range, so only the velocity can be what is refused.
    const Case cases[] = {
        {"AtTheEdge", {1e12, 0, 0}, {0, -1e12, 0}, true},
        {"BeyondTheEdge", {1000000000001.0, 0, 0}, {0, 0, 0}, false},
        {"FastBeyondTheEdge", {1e7, 0, 0}, {0, 0, 1000000000001.0}, false},
        {"NotANumber", {nan, 0, 0}, {0, 0, 0}, false},
        {"NotANumberFast", {1e7, 0, 0}, {nan, 0, 0}, false},
    };
    for (const Case& c : cases) {
        VESSELSTATUS status = base;
        status.rpos = c.rpos;
        status.rvel = c.rvel;
        const OBJHANDLE made = oapiCreateVessel(c.name, "Probe", status);
        EXPECT_EQ(made != nullptr, c.made) << c.name;
    }
}

}  // namespace
