/*
 * Creates hangars in a simulated host and reads back what their set-up left behind: the vessel
 * definition, the crew roster, the mesh, the crew plug-in's table of action areas and the welcome
 * text. A test first starts the world, with a complete or a partial crew install, and then creates
 * the hangar or loads it from a scenario. Results are read along two paths, from the hangar's own
 * record and from the host's or plug-in's view of the same vessel, so a value that was stored but
 * not passed on is noticed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/keys.h"
#include "host/win_api.h"
#include "tests/hangar/hangar_fixture.h"
#include "tests/support/crew_plugin_access.h"
#include "tests/support/expect_vector.h"

namespace {

class ClassCapsTest : public HangarFixture {};

// Covers the whole world, not one vessel: with two hangars the lines of both come back in one
// list.
std::vector<std::string> Areas() {
    std::vector<std::string> lines;
    sim::DumpActionAreas(&lines);
    return lines;
}

TEST_F(ClassCapsTest, CompleteHangarWithTheCrewPlugin) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    const HangarState& h = State(base);

    struct {
        const char* name;
        int age, pulse;
        double weight;
        const char* role;
    } const crew[] = {{"Milo Corvane", 41, 65, 74, "Capt"},
                      {"Greta Lumenora", 27, 67, 55, "Eng"},
                      {"Oskar Mendwelle", 15, 70, 45, "Doc"},
                      {"Ruben Jr Corvane", 15, 70, 45, ""}};
    // Fatal, because the loop below reads four roster entries.
    ASSERT_EQ(h.crew.memberCount, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(h.crew.roster[i].name, crew[i].name);
        EXPECT_EQ(h.crew.roster[i].age, crew[i].age);
        EXPECT_EQ(h.crew.roster[i].pulse, crew[i].pulse);
        EXPECT_EQ(h.crew.roster[i].weight, crew[i].weight);
        EXPECT_STREQ(h.crew.roster[i].role, crew[i].role);
    }
    // The four weights, 74 + 55 + 45 + 45. The empty mass below is this sum on top of the hangar's
    // own 10200.
    EXPECT_EQ(h.crew.crewMass, 219.0);
    EXPECT_EQ(h.crew.readyFlags, 3u);
    EXPECT_EQ(h.selectedSlot, 0);
    EXPECT_EQ(h.dialog.stage, 0);

    EXPECT_EQ(DumpLine(base, "EMPTYMASS"), "EMPTYMASS 10419.000");
    // The last figure is the number of free seats: 0 with four aboard on four seats, and 4 in the
    // test with an empty roster.
    EXPECT_EQ(DumpLine(base, "ATTACH"), "ATTACH UMmu tochild -99 -97 -10 10 -183 -179 1 0 0");
    EXPECT_NE(sim::VesselMesh(base, 0), nullptr);

    std::vector<std::string> areas = Areas();
    ASSERT_EQ(areas.size(), 14u);
    // The dump shortens the coordinates to six digits, here -97.74154 to -97.7415. The exact
    // values are compared in the test that reads the plug-in's table.
    EXPECT_EQ(areas[0],
              "AREA 0 Base 0 -97.7415 0 -178.406 2 1 \"action_door.wav\" "
              "\"Open/Close Inner Airlock Doors\"");
    EXPECT_EQ(areas[5],
              "AREA 5 Base 5 151.351 0 -28.4493 8 1 \"action_door.wav\" "
              "\"Open/Close Storage2\"");
    EXPECT_EQ(areas[13],
              "AREA 13 Base 13 -110.936 0 144.717 8 1 \"action_door.wav\" "
              "\"Open/Close Front Door\"");

    // The welcome text is looked for after one step, and the list must not be empty before its
    // first entry is read.
    StepOnce(0.5);
    ASSERT_FALSE(sim::HudCalls().empty());
    EXPECT_EQ(sim::HudCalls()[0].text, kWelcome);
}

TEST_F(ClassCapsTest, PhysicsMeshVisibilityAndEvaPoseAreTheHangarsOwn) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    sim::VesselDefinition d;
    ASSERT_TRUE(sim::DefinitionOf(base, &d));
    EXPECT_EQ(d.size, 175.0);
    EXPECT_EQ(d.cw[0], 0.3);
    EXPECT_EQ(d.cw[1], 0.3);
    EXPECT_EQ(d.cw[2], 0.6);
    EXPECT_EQ(d.cw[3], 0.9);
    EXPECT_EQ(d.wingAspect, 0.1);
    EXPECT_EQ(d.wingEffectiveness, 0.1);
    ExpectVector(d.crossSections, 21.63, 22.56, 9.82, "cross sections");
    ExpectVector(d.pmi, 22.05, 22.56, 1.49, "PMI");
    EXPECT_EQ(d.trimScale, 0.05);
    ExpectVector(d.cameraOffset, 0, 10, -3, "camera");
    ExpectVector(d.touchdown[0], 0, 0.001, 1, "touchdown 1");
    ExpectVector(d.touchdown[1], -1.6, 0.001, -1, "touchdown 2");
    ExpectVector(d.touchdown[2], 1.6, 0.001, -1, "touchdown 3");
    EXPECT_TRUE(d.transponder);
    EXPECT_EQ(sim::MeshCount(base), 1u);
    EXPECT_EQ(sim::MeshVisibility(base, 0), 19);

    const CrewManager& crew = State(base).crew;
    // The position lies inside the airlock box, with x between -99 and -97 and z between -183 and
    // -179.
    ExpectVector(crew.evaPosition, -97.7, 0.858, -180.7, "EVA position");
    ExpectVector(crew.evaRotation, 0, -1, 0, "EVA rotation");
    EXPECT_EQ(crew.seatLimit, 4);
}

// Every field of the fourteen records, read from the crew plug-in's own table.
TEST_F(ClassCapsTest, TheFourteenAreasGoIntoThePluginsTableExactly) {
    StartWorld();
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    // This finds a module that is already loaded and does not load one, so it has to come after
    // the world and the hangar are set up.
    HMODULE plugin = GetModuleHandleA("UMmu.dll");
    ASSERT_NE(plugin, nullptr);
    auto tableOf = CrewPluginAccess::TableExport(plugin);
    ASSERT_NE(tableOf, nullptr);
    const ActionAreaTable* table = tableOf();
    ASSERT_NE(table, nullptr);

    // The row number is the area id. The texts are compared letter by letter, and the two areas of
    // one door can differ in capitals, as "Rear door" and "Rear Door" do. Rows 4 and 5 share one
    // centre.
    struct {
        double x, z, radius;
        const char* text;
    } const areas[] = {
        {-97.74154, -178.406, 2, "Open/Close Inner Airlock Doors"},
        {-97.48835, -182.9494, 2, "Open/Close Outer Airlock Doors"},
        {151.5493, 112.2137, 8, "Open/Close Storage1"},
        {151.9841, 24.42339, 8, "Open/Close Storage1"},
        {151.3511, -28.44929, 8, "Open/Close Storage2"},
        {151.3511, -28.44929, 8, "Open/Close Storage2"},
        {-151.4557, -29.06965, 8, "Open/Close Storage3"},
        {-151.4984, -151.2548, 8, "Open/Close Storage3"},
        {-151.991, 112.2137, 8, "Open/Close Storage4"},
        {-152.0337, 25.05727, 8, "Open/Close Storage4"},
        {-14.9829, -181.1753, 8, "Open/Close Rear door"},
        {13.85118, -181.9311, 8, "Open/Close Rear Door"},
        {110.9091, 144.4968, 8, "Open/Close Front door"},
        {-110.936, 144.7169, 8, "Open/Close Front Door"},
    };
    EXPECT_EQ(table->registrations, 14);
    for (int id = 0; id < 14; ++id) {
        ActionArea r;  // a copy: fields of the packed table may sit off their alignment
        memcpy(&r, &table->records[id], sizeof r);
        EXPECT_EQ(r.inUse, 1) << id;
        // The table holds the owner as a 32-bit value, so the handle is converted the same way
        // before comparing.
        EXPECT_EQ(r.owner, HandleToU32(base)) << id;
        EXPECT_EQ(r.areaId, id);
        EXPECT_EQ(r.centreX, areas[id].x) << id;
        EXPECT_EQ(r.centreY, 0.0) << id;
        EXPECT_EQ(r.centreZ, areas[id].z) << id;
        EXPECT_EQ(r.radius, areas[id].radius) << id;
        EXPECT_EQ(r.option, 1) << id;
        EXPECT_STREQ(r.sound, "action_door.wav") << id;
        EXPECT_STREQ(r.text, areas[id].text) << id;
    }
    // The record after the last area is still free, so the hangar wrote no more than its fourteen.
    EXPECT_EQ(table->records[14].inUse, 0);
}

// The default crew of a newly created hangar must not appear when a scenario block names nobody.
// With no weights to add, the empty mass stays at 10200, and all four seats are free.
TEST_F(ClassCapsTest, AScenarioBlockWithoutCrewLinesLeavesAnEmptyRoster) {
    StartWorld();
    std::string error;
    ASSERT_TRUE(LoadHangarScenario("", &error)) << error;
    OBJHANDLE base = Vessel("Base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(State(base).crew.memberCount, 0);
    EXPECT_EQ(DumpLine(base, "EMPTYMASS"), "EMPTYMASS 10200.000");
    EXPECT_EQ(DumpLine(base, "ATTACH"), "ATTACH UMmu tochild -99 -97 -10 10 -183 -179 1 0 4");
}

TEST_F(ClassCapsTest, EveryHangarDeclaresItsOwnAreas) {
    StartWorld();
    ASSERT_NE(CreateHangar("Base"), nullptr);
    ASSERT_NE(CreateHangar("Second"), nullptr);
    std::vector<std::string> areas = Areas();
    ASSERT_EQ(areas.size(), 28u);
    // The second hangar's lines follow the first one's fourteen, and its own ids start again at 0.
    // The closing blank in the compared text makes sure that the id is exactly 0.
    EXPECT_EQ(areas[14].substr(0, 17), "AREA 14 Second 0 ");
}

// One way in which the crew add-on can be incomplete, with what the hangar should still get from
// it. In the install value the flag tells whether the plug-in file is there, and the text is the
// version, null for no version file.
struct PartialInstall {
    const char* what;
    CrewInstall install;
    int members;  // the crew calls still work with an old version
    bool attachment;
};

class PartialCrewInstallTest : public HangarFixture,
                               public ::testing::WithParamInterface<PartialInstall> {};

TEST_P(PartialCrewInstallTest, HangarStillGetsPhysicsMeshDoorsAndWelcome) {
    StartWorld(GetParam().install);
    OBJHANDLE base = CreateHangar();
    ASSERT_NE(base, nullptr);
    const HangarState& h = State(base);

    EXPECT_EQ(h.crew.memberCount, GetParam().members);
    // Both sides are negated: the line is empty exactly when no attachment is expected.
    EXPECT_EQ(DumpLine(base, "ATTACH").empty(), !GetParam().attachment);
    EXPECT_EQ(DumpLine(base, "EMPTYMASS"),
              GetParam().members ? "EMPTYMASS 10419.000" : "EMPTYMASS 10200.000");
    // Holds for all three installs. An old or unknown version keeps the crew but gets no action
    // areas.
    EXPECT_TRUE(Areas().empty());
    EXPECT_NE(sim::VesselMesh(base, 0), nullptr);
    EXPECT_EQ(sim::AnimationCount(base), 38u);

    // Doors depend on nothing from the plug-in: half a second at a quarter of the stroke per
    // second gives 0.125.
    PressKey(OAPI_KEY_G);
    StepOnce(0.5);
    EXPECT_DOUBLE_EQ(h.door0Position, 0.125);
    ASSERT_FALSE(sim::HudCalls().empty());
    EXPECT_EQ(sim::HudCalls()[0].text, kWelcome);
}

INSTANTIATE_TEST_SUITE_P(
    Installs, PartialCrewInstallTest,
    ::testing::Values(PartialInstall{"NoPluginFile", {false, "2.0"}, 0, false},
                      PartialInstall{"OutdatedVersion", {true, "1.9"}, 4, true},
                      PartialInstall{"NoVersionFile", {true, nullptr}, 4, true}),
    [](const ::testing::TestParamInfo<PartialInstall>& param) { return param.param.what; });

}  // namespace
