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

using DumpAndFaults = ProbeFixture;

// Gives one vessel a value of every kind the dump prints and compares the whole list, so the order
// counts as well: saved lines, mass, attachments, animations.
TEST_F(DumpAndFaults, DumpGivesSavedLinesMassAttachmentsAndAnimations) {
    ASSERT_TRUE(StartSim());
    std::string error;
    ASSERT_TRUE(LoadScenarioText(Scenario(LandedBlock("Base", "Probe", "  PROBE extra\n")), &error))
        << error;
    OBJHANDLE base = sim::FindVessel("Base");
    VESSEL* vessel = sim::Interface(base);
    // Chosen to show rounding: the mass prints with three decimals, 1234.568, and the 0.1234567
    // below prints as 0.123457, while whole numbers print without decimals.
    vessel->SetEmptyMass(1234.5678);
    // The first argument decides the direction printed: false gives "tochild", true gives
    // "toparent".
    vessel->CreateAttachment(false, VECTOR3{-99, -97, -10}, VECTOR3{10, -183, -179},
                             VECTOR3{1, 0, 0}, "UMmu");
    vessel->CreateAttachment(true, VECTOR3{0.1234567, 0, 0}, VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0},
                             "U-Mm");
    vessel->CreateAnimation(0.0);
    // The inner call makes animation 1 and hands its number to SetAnimation, so animation 0 keeps
    // its initial 0.0000 and only the second shows 0.2500.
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

TEST_F(DumpAndFaults, ActionAreasComeFromTheLoadedCrewPlugin) {
    // The test module is installed under the crew plug-in's file name, which is how its exported
    // table comes to be read as the plug-in's.
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "PLAIN.dll", "UMmu.dll"));
    ASSERT_TRUE(StartSim());
    OBJHANDLE base = Create("Base", "Plain");
    // The leftover entry proves that the dump empties the list even when it has nothing to add.
    Lines lines{"stale"};
    sim::DumpActionAreas(&lines);
    EXPECT_TRUE(lines.empty()) << "nothing while the plug-in is not loaded";

    // The order matters: the empty dump above has to run before the library is obtained here.
    HMODULE plugin = CrewPluginAccess::Library();
    ASSERT_NE(plugin, nullptr);
    auto tableOf = CrewPluginAccess::TableExport(plugin);
    ASSERT_NE(tableOf, nullptr);
    ActionAreaTable* table = tableOf();
    // The record's index is what the line prints first, hence AREA 3. The centre's y and the
    // option are never set and must print as 0, which relies on the table starting zeroed.
    ActionArea& door = table->records[3];
    door.inUse = 1;
    door.owner = HandleToU32(base);
    door.centreX = 1.5;
    door.centreZ = -2;
    door.radius = 3;
    door.areaId = 12;
    CopyText(door.sound, sizeof door.sound, "door.wav");
    CopyText(door.text, sizeof door.text, "Front door");
    ActionArea& taken = table->records[4];
    // Only the exact value 1 counts as in use, so record 4 must be missing from the output.
    taken.inUse = 2;  // taken, but not in use
    ActionArea& orphan = table->records[7];
    orphan.inUse = 1;
    // No vessel has this handle, so the dump prints the number where an owner's name would stand.
    orphan.owner = 99999;
    orphan.radius = 1;
    orphan.option = 5;
    // The reader must stop at the field's end: 52 letters are expected, and nothing from the
    // memory behind them.
    memset(orphan.text, 'x', sizeof orphan.text);  // no terminator in the field

    sim::DumpActionAreas(&lines);
    // After the owner come the area's id, centre, radius and option, then sound and text. For
    // record 3 that is 12, then 1.5 0 -2, then 3, then 0.
    EXPECT_EQ(lines, (Lines{"AREA 3 Base 12 1.5 0 -2 3 0 \"door.wav\" \"Front door\"",
                            "AREA 7 99999 0 0 0 0 1 5 \"\" \"" + std::string(52, 'x') + "\""}));
}

TEST_F(DumpAndFaults, FaultsMakeTheirOperationsFail) {
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "PLAIN.dll", "Plain.dll"));
    ASSERT_TRUE(StartSim());
    OBJHANDLE vessel = Create("Target", "Plain");
    // Loaded before any fault is set, so that the library is already in memory when the fault
    // hides it, and its handle is there to compare with later.
    HMODULE plain = LoadLibraryA("Modules\\Plain.dll");
    ASSERT_NE(plain, nullptr);
    VESSELSTATUS status{};

    sim::SetFault(sim::Fault::NoVesselInterface, true);
    // Modules get their interface through this call, which is the one the fault affects.
    EXPECT_EQ(oapiGetVesselInterface(vessel), nullptr);
    EXPECT_NE(sim::Interface(vessel), nullptr) << "the host's own view is not affected";
    sim::SetFault(sim::Fault::NoVesselInterface, false);
    EXPECT_NE(oapiGetVesselInterface(vessel), nullptr);

    sim::SetFault(sim::Fault::RefuseVesselCreation, true);
    EXPECT_EQ(oapiCreateVessel("Refused", "Plain", status), nullptr);
    // A refused creation must leave no vessel behind, not merely return null.
    EXPECT_EQ(sim::FindVessel("Refused"), nullptr);
    sim::SetFault(sim::Fault::RefuseVesselCreation, false);
    EXPECT_NE(oapiCreateVessel("Made", "Plain", status), nullptr);

#ifndef _WIN32  // on Windows the module's LoadLibraryA is the real loader's
    // The fault hides a loaded library from both calls without unloading it: once it is off, the
    // same handle comes back.
    sim::SetFault(sim::Fault::LibraryAbsent, true);
    EXPECT_EQ(LoadLibraryA("Modules\\Plain.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("Plain.dll"), nullptr);
    sim::SetFault(sim::Fault::LibraryAbsent, false);
    EXPECT_EQ(GetModuleHandleA("Plain.dll"), plain);
#endif

    // Switched on again so that the restart, not an explicit switch-off, has to clear it.
    sim::SetFault(sim::Fault::LibraryAbsent, true);
    sim::Stop();
    ASSERT_TRUE(StartSim());
    EXPECT_NE(LoadLibraryA("Modules\\Plain.dll"), nullptr) << "a new run starts without faults";
}

TEST_F(DumpAndFaults, FaultsCanBeAimedAtOneVesselNameOrClass) {
    ASSERT_TRUE(StartSim());
    OBJHANDLE target = Create("Target");
    OBJHANDLE bystander = Create("Bystander");
    // Lower case on purpose: the vessel is "Target", and the aim ignores letter case here and when
    // it is switched off below.
    sim::SetFaultFor(sim::Fault::NoVesselInterface, "target", true);
    EXPECT_EQ(oapiGetVesselInterface(target), nullptr);
    EXPECT_NE(oapiGetVesselInterface(bystander), nullptr) << "only the vessel named";
    sim::SetFault(sim::Fault::LibraryAbsent, true);
    sim::SetFault(sim::Fault::LibraryAbsent, false);
    EXPECT_EQ(oapiGetVesselInterface(target), nullptr) << "another fault off leaves it on";
    sim::SetFaultFor(sim::Fault::NoVesselInterface, "Target", false);
    EXPECT_NE(oapiGetVesselInterface(target), nullptr);

    VESSELSTATUS status{};
    // One fault holds two aims at once. "Refused" matches a vessel name and "probe" a class, so
    // APlain of class Plain matches neither and is made.
    sim::SetFaultFor(sim::Fault::RefuseVesselCreation, "Refused", true);
    sim::SetFaultFor(sim::Fault::RefuseVesselCreation, "probe", true);
    EXPECT_EQ(oapiCreateVessel("Refused", "Plain", status), nullptr) << "by name";
    EXPECT_EQ(oapiCreateVessel("AnyProbe", "Probe", status), nullptr) << "by class";
    EXPECT_NE(oapiCreateVessel("APlain", "Plain", status), nullptr);
    sim::SetFaultFor(sim::Fault::RefuseVesselCreation, "Probe", false);
    // The same name can be used again because the refused attempt above created nothing.
    EXPECT_NE(oapiCreateVessel("AnyProbe", "Probe", status), nullptr);
    EXPECT_EQ(oapiCreateVessel("Refused", "Plain", status), nullptr)
        << "the name is still aimed at";

    sim::Stop();
    ASSERT_TRUE(StartSim());
    EXPECT_NE(oapiCreateVessel("Refused", "Plain", status), nullptr) << "a new run has no faults";
}

// A module's creation request that the host cannot carry out is named; the module sees none.
TEST_F(DumpAndFaults, CreationRequestsThatFailAreWarnings) {
    // A folder sits where the class file should be, so the path exists but cannot be read; that
    // must be told apart from a class with no file.
    ASSERT_TRUE(tree.MakeFolder("Config/Vessels/Unreadable.cfg"));
    ASSERT_TRUE(StartSim());
    Create("Taken");
    VESSELSTATUS status{};
    EXPECT_EQ(oapiCreateVessel("Lost", "Nowhere", status), nullptr);
    // Vessel names are compared without regard to case, so TAKEN collides with Taken.
    EXPECT_EQ(oapiCreateVessel("TAKEN", "Probe", status), nullptr);
    EXPECT_EQ(oapiCreateVessel("Odd", "Unreadable", status), nullptr);
    const std::vector<std::string>& warnings = sim::Warnings();
    // Exactly three, in the order of the requests: the successful creation of Taken adds none.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0],
              "vessel 'Lost' not created: unknown vessel class 'Nowhere': no class file "
              "Config\\Vessels\\Nowhere.cfg");
    EXPECT_EQ(warnings[1], "vessel 'TAKEN' not created: a vessel named 'TAKEN' exists already");
    EXPECT_EQ(warnings[2],
              "vessel 'Odd' not created: vessel class 'Unreadable': cannot read "
              "Config\\Vessels\\Unreadable.cfg: not a regular file of the tree (a symbolic link "
              "on the way, a folder, a pipe, a device, or a file with a second name)");
}

// The hangar loads its mesh in its class set-up: the warning names the vessel.
TEST_F(DumpAndFaults, AHangarWithoutItsMeshIsNamed) {
    // Only the module and its class file are installed, so the mesh it asks for is absent.
    ASSERT_TRUE(tree.InstallModule("KELDRONBASE2.dll", "KELDRONBASE2.dll"));
    ASSERT_TRUE(tree.ClassConfig("KELDRONBASE2", "KELDRONBASE2"));
    ASSERT_TRUE(StartSim());
    Create("Base", "KELDRONBASE2");
    Create("Second", "KELDRONBASE2");
    // Two vessels lack the same mesh but one warning is expected, naming the first that asked for
    // it.
    EXPECT_EQ(sim::Warnings(), (Lines{"vessel 'Base': mesh 'KELDRONBASE6' not loaded: no file "
                                      "Meshes\\KELDRONBASE6.msh"}));
    // The vessel still exists without its mesh; only the mesh slot is null.
    EXPECT_EQ(sim::VesselMesh(sim::FindVessel("Base"), 0), nullptr);
}

}  // namespace
