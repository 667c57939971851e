// The road of one crew member through the host driving the hangar module: selected, sent out,
// opening the front door from its action area, back in through the airlock; the ejection,
// the add-crew dialog and the crew plug-in notice as the host shows them.
#include <string>

#include "host/keys.h"
#include "host/oapi.h"
#include "sim/face/motion.h"
#include "tests/support/crew_plugin_access.h"
#include "tests/support/hangar_world_fixture.h"
#include "tests/support/lines.h"

namespace {

// The event line the host writes for a drawn message or a debug line.
std::string Event(const char* kind, const std::string& text) {
    // QuotedText supplies the quotes around the text and escapes those inside it, so the expected
    // strings here are written as the user reads them.
    return std::string(kind) + " " + QuotedText(text);
}

// Drives the hangar by key presses and reads the result from the host's events and dumps. A
// message drawn on the HUD needs a step after its key before it is an event, while a vessel made
// by a key is there at once.
class CrewRoad : public HangarWorldFixture {
  protected:
    // `expected` is what the key press must return. The step that follows lets the message be
    // drawn; a test that has to look between key and step calls PressKey itself.
    void Press(DWORD key, int expected) {
        EXPECT_EQ(PressKey(key), expected) << std::hex << key;
        StepOnce();
    }
};

TEST_F(CrewRoad, SelectedSentOutOpensTheFrontDoorAndComesBackIn) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    StepOnce();
    // The empty mass carries the crew: 10200 for the hangar plus 74 + 55 + 45 + 45 for the four
    // members gives 10419.
    EXPECT_EQ(DumpLine(base, "EMPTYMASS"), "EMPTYMASS 10419.000");
    Press(OAPI_KEY_1, 1);
    EXPECT_TRUE(HasEvent(Event("HUD",
                               "Slot 1  Eng \"Greta Lumenora\" aged 27 Selected for EVA or "
                               "Transfer, please press \"E\" to EVA")));
    Press(OAPI_KEY_2, 1);
    EXPECT_TRUE(HasEvent(Event("HUD",
                               "Slot 0 Capt \"Milo Corvane\" aged 41 Selected for EVA or "
                               "Transfer, please press \"E\" to EVA")));
    // Pressed without a step, to show that the vessel exists and the captain's 74 is off the mass
    // (10419 - 74 = 10345) before time moves on.
    EXPECT_EQ(PressKey(OAPI_KEY_E), 1);
    OBJHANDLE walker = Vessel("UMmu_Capt-Milo_Corvane");
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(HasEvent("CREATE UMmu_Capt-Milo_Corvane UMmu"));
    EXPECT_EQ(DumpLine(base, "EMPTYMASS"), "EMPTYMASS 10345.000");
    StepOnce();
    EXPECT_TRUE(HasEvent(Event("HUD", "EVA OK - Milo Corvane left the ship")));
    // Out to the front door's area (id 12) and working it: the door starts opening at once.
    std::string error;
    // The loop below has no step limit: it ends only when the walker stops walking.
    ASSERT_TRUE(sim::Walk(walker, base, _V(110.9, 0, 144.5), &error)) << error;
    while (sim::Walking(walker)) StepOnce(0.1);
    ASSERT_TRUE(sim::WorkActionArea(walker, &error)) << error;
    EXPECT_TRUE(HasEvent("ACTION Base 12"));
    StepOnce();
    const std::string door = DumpLine(base, "DOOR0 ");
    // Only the state is compared exactly, over the 8 characters of "DOOR0 3 "; the position after
    // one step just has to have left 0.0000.
    EXPECT_EQ(door.compare(0, 8, "DOOR0 3 "), 0) << door;
    EXPECT_NE(door, "DOOR0 3 0.0000");
    EXPECT_NE(Vessel("UMmu_Capt-Milo_Corvane"), nullptr);

    // Back into the airlock box: deleted, the focus back on the hangar, the member aboard.
    sim::SetFocus(walker);
    // The walker holds the focus by now, so finding it on the hangar afterwards proves that it was
    // handed back.
    ASSERT_TRUE(sim::Walk(walker, base, _V(-98, 0, -181), &error)) << error;
    while (sim::Walking(walker)) StepOnce(0.1);
    StepFor(1);
    EXPECT_TRUE(HasEvent("DELETE UMmu_Capt-Milo_Corvane"));
    EXPECT_EQ(sim::Focus(), base);
    EXPECT_TRUE(HasEvent(Event("HUD", "Capt \"Milo Corvane\" aged 41 entered into our ship")));
    EXPECT_EQ(DumpLine(base, "EMPTYMASS"), "EMPTYMASS 10419.000");
    Press(OAPI_KEY_S, 1);
    EXPECT_TRUE(HasEvent(Event("HUD", "4 souls aboard ship Base, 0 seats available")));
}

TEST_F(CrewRoad, EscapeEjectsTheSelectedMember) {
    StartWorld();
    CreateHangar();
    Press(OAPI_KEY_1, 1);
    EXPECT_EQ(PressKey(OAPI_KEY_ESCAPE), 1);
    EXPECT_TRUE(HasEvent("CREATE UMmu_Eng-Greta_Lumenora UMmu"));
    StepOnce();
    EXPECT_TRUE(HasEvent(Event("HUD", "Greta Lumenora EJECTED")));
    // With Shift held the key returns 0 and ejects nobody: the captain is still aboard for the EVA
    // key below.
    EXPECT_EQ(PressKey(OAPI_KEY_ESCAPE, sim::kShift), 0);
    // The selection went back to slot 0: the EVA key sends out its member.
    EXPECT_EQ(PressKey(OAPI_KEY_E), 1);
    EXPECT_TRUE(HasEvent("CREATE UMmu_Capt-Milo_Corvane UMmu"));
}

TEST_F(CrewRoad, TheAddCrewDialogThroughTheHostsBoxes) {
    StartWorld();
    CreateHangar();
    // The key returns 0 although it opens the dialog.
    Press(OAPI_KEY_M, 0);
    StepOnce();
    EXPECT_TRUE(HasEvent("INPUTBOX \"Enter new crew's name (or escape)\""));
    // A refused answer leaves the same box open, so the name can be entered again.
    EXPECT_FALSE(Answer("A"));
    EXPECT_TRUE(sim::InputBoxOpen());
    EXPECT_TRUE(Answer("Ann Lee"));
    StepOnce();
    EXPECT_TRUE(HasEvent("INPUTBOX \"Enter crew's age\""));
    EXPECT_TRUE(Answer("30"));
    StepOnce();
    EXPECT_TRUE(Answer("Sci"));
    StepOnce();
    StepOnce();
    // The hangar starts with its four members and no free seat, so a dialog answered in full still
    // ends in the error.
    EXPECT_TRUE(HasEvent(Event("HUD", "ERROR: Crew not added (vessel full?)")));
}

TEST_F(CrewRoad, ABoxLeftOpenByADeletedHangarReachesNothing) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    Press(OAPI_KEY_M, 0);
    StepOnce();
    ASSERT_TRUE(sim::InputBoxOpen());
    // Deleted with the dialog still waiting for its name; the last step then runs with the hangar
    // gone.
    ASSERT_TRUE(oapiDeleteVessel(base));
    ASSERT_EQ(Vessel("Base"), nullptr);
    EXPECT_FALSE(sim::InputBoxOpen()) << "the host closes the box of a deleted vessel";
    EXPECT_FALSE(Answer("Ann Lee"));
    StepOnce();
}

TEST_F(CrewRoad, AnOutdatedPluginsNoticeRunsTwentySecondsOnTheDebugLine) {
    CrewInstall install;
    install.version = "1.5";
    StartWorld(install);
    CreateHangar();
    StepOnce();
    // The number in brackets counts down the seconds left: 20 at first, and 20 - 12 = 8 after the
    // twelve seconds below.
    EXPECT_TRUE(HasEvent(Event("DEBUG",
                               "KELDRONBASE2 require \"Universal MMU\" ver 2.0 or higher. "
                               "Download at http://example.invalid/crew-plugin (20)")));
    StepFor(12);
    EXPECT_TRUE(HasEvent(Event("DEBUG", "Your version of UMMU is outdated (8)")));
    StepFor(10);
    const std::vector<std::string> lines = EventsOfKind("DEBUG");
    ASSERT_FALSE(lines.empty());
    // About 22 seconds have passed, beyond the notice's twenty, and the last debug event is the
    // empty text that clears the line.
    EXPECT_EQ(lines.back(), "\"\"");
}

TEST_F(CrewRoad, Version2ShowsNoNotice) {
    StartWorld();
    CreateHangar();
    // One second longer than the notice would run, so a late one would be caught too.
    StepFor(21);
    EXPECT_TRUE(EventsOfKind("DEBUG").empty());
}

TEST_F(CrewRoad, WithoutThePluginTheErrorLineShows) {
    CrewInstall install;
    install.pluginFile = false;
    StartWorld(install);
    CreateHangar();
    StepOnce();
    // The whole list is compared, so the error must be the only debug event.
    EXPECT_EQ(EventsOfKind("DEBUG"), std::vector<std::string>{"\"KELDRONBASE2 ERROR UMMU 2.0 not "
                                                              "properly initialised in your "
                                                              "code.\""});
}

}  // namespace
