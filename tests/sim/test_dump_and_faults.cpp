// What `dump` and `areas` print, and the failures that tests can switch on.
#include <gtest/gtest.h>

#include <cstring>

#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/oapi.h"
#include "host/text.h"
#include "tests/sim/probe_fixture.h"
#include "tests/support/crew_plugin_access.h"

namespace {

// Each test starts a host run through the shared fixture, changes state from outside and compares
// what the host then reports. The printing tests write through the vessel interface or straight
// into the plug-in's table and compare the whole list, so an extra or reordered line fails too.
// The fault test switches a fault on, sees its operation fail, then switches it off and sees it
// work before the next one.
TEST_F(ProbeFixture, DumpGivesSavedLinesMassAttachmentsAndAnimations) {
    ASSERT_TRUE(StartSim());
    std::string error;
    ASSERT_TRUE(LoadScenarioText(Scenario(LandedBlock("Base", "Probe", "  PROBE extra\n")), &error))
        << error;
    OBJHANDLE base = sim::FindVessel("Base");
    VESSEL* vessel = sim::Interface(base);
    // The mass prints with three decimals, so 1234.5678 has to come out rounded as 1234.568.
    vessel->SetEmptyMass(1234.5678);
    vessel->CreateAttachment(false, VECTOR3{-99, -97, -10}, VECTOR3{10, -183, -179},
                             VECTOR3{1, 0, 0}, "UMmu");
    // This coordinate has more digits than the dump keeps: 0.1234567 prints as 0.123457.
    vessel->CreateAttachment(true, VECTOR3{0.1234567, 0, 0}, VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0},
                             "U-Mm");
    vessel->CreateAnimation(0.0);
    // The inner call returns id 1, since id 0 is taken above, so only the second animation moves
    // to 0.25.
    vessel->SetAnimation(vessel->CreateAnimation(0.0), 0.25);
    Lines lines;
    ASSERT_TRUE(sim::DumpVessel(base, &lines));
    EXPECT_EQ(
        lines,
        (Lines{"STATUS Landed Earth", "POS 10.0000000 20.0000000", "HEADING 30.0000", "PROBE extra",
               "EMPTYMASS 1234.568", "ATTACH UMmu tochild -99 -97 -10 10 -183 -179 1 0 0",
               "ATTACH U-Mm toparent 0.123457 0 0 0 0 0 0 0 0", "ANIM 0 0.0000", "ANIM 1 0.2500"}));
    EXPECT_FALSE(sim::DumpVessel(nullptr, &lines));
}

TEST_F(ProbeFixture, ActionAreasComeFromTheLoadedCrewPlugin) {
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "PLAIN.dll", "UMmu.dll"));
    ASSERT_TRUE(StartSim());
    OBJHANDLE base = Create("Base", "Plain");
    // A leftover entry shows that the call empties the list even when it has nothing to add.
    Lines lines{"stale"};
    sim::DumpActionAreas(&lines);
    EXPECT_TRUE(lines.empty()) << "nothing while the plug-in is not loaded";

    HMODULE plugin = CrewPluginAccess::Library();
    ASSERT_NE(plugin, nullptr);
    auto tableOf = CrewPluginAccess::TableExport(plugin);
    ASSERT_NE(tableOf, nullptr);
    ActionAreaTable* table = tableOf();
    ActionArea& door = table->records[3];
    door.inUse = 1;
    door.owner = HandleToU32(base);
    door.centreX = 1.5;
    door.centreZ = -2;
    door.radius = 3;
    door.areaId = 12;
    CopyText(door.sound, sizeof door.sound, "door.wav");
    CopyText(door.text, sizeof door.text, "Front door");
    // The value 2 has to keep this record out of the output, which goes from index 3 to 7.
    ActionArea& taken = table->records[4];
    taken.inUse = 2;  // taken, but not in use
    ActionArea& orphan = table->records[7];
    orphan.inUse = 1;
    // No vessel answers to this owner, so the number itself is printed where record 3 shows the
    // name Base.
    orphan.owner = 99999;
    orphan.radius = 1;
    orphan.option = 5;
    // With every byte filled, the dump has to stop at the field's size: 52 characters in the
    // expected line.
    memset(orphan.text, 'x', sizeof orphan.text);  // no terminator in the field

    sim::DumpActionAreas(&lines);
    EXPECT_EQ(lines, (Lines{"AREA 3 Base 12 1.5 0 -2 3 0 \"door.wav\" \"Front door\"",
                            "AREA 7 99999 0 0 0 0 1 5 \"\" \"" + std::string(52, 'x') + "\""}));
}

TEST_F(ProbeFixture, FaultsMakeTheirOperationsFail) {
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "PLAIN.dll", "Plain.dll"));
    ASSERT_TRUE(StartSim());
    OBJHANDLE vessel = Create("Target", "Plain");
    // Loaded before the faults, so that the same handle can be expected once LibraryAbsent is off
    // again.
    HMODULE plain = LoadLibraryA("Modules\\Plain.dll");
    ASSERT_NE(plain, nullptr);
    VESSELSTATUS status{};

    sim::SetFault(sim::Fault::NoVesselInterface, true);
    EXPECT_EQ(oapiGetVesselInterface(vessel), nullptr);
    EXPECT_NE(sim::Interface(vessel), nullptr) << "the host's own view is not affected";
    sim::SetFault(sim::Fault::NoVesselInterface, false);
    EXPECT_NE(oapiGetVesselInterface(vessel), nullptr);

    sim::SetFault(sim::Fault::RefuseVesselCreation, true);
    EXPECT_EQ(oapiCreateVessel("Refused", "Plain", status), nullptr);
    EXPECT_EQ(sim::FindVessel("Refused"), nullptr);
    sim::SetFault(sim::Fault::RefuseVesselCreation, false);
    EXPECT_NE(oapiCreateVessel("Made", "Plain", status), nullptr);

    sim::SetFault(sim::Fault::LibraryAbsent, true);
    EXPECT_EQ(LoadLibraryA("Modules\\Plain.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("Plain.dll"), nullptr);
    sim::SetFault(sim::Fault::LibraryAbsent, false);
    EXPECT_EQ(GetModuleHandleA("Plain.dll"), plain);

    // The fault stays on through Stop and StartSim, so the load below succeeds only if the restart
    // clears it.
    sim::SetFault(sim::Fault::LibraryAbsent, true);
    sim::Stop();
    ASSERT_TRUE(StartSim());
    EXPECT_NE(LoadLibraryA("Modules\\Plain.dll"), nullptr) << "a new run starts without faults";
}

}  // namespace
