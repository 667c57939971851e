#include <gtest/gtest.h>

#include "hangar/class_caps.h"
#include "host/keys.h"
#include "tests/hangar/hangar_fixture.h"

namespace {

class ClassCapsTest : public HangarFixture {};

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
    ASSERT_EQ(h.crew.memberCount, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(h.crew.roster[i].name, crew[i].name);
        EXPECT_EQ(h.crew.roster[i].age, crew[i].age);
        EXPECT_EQ(h.crew.roster[i].pulse, crew[i].pulse);
        EXPECT_EQ(h.crew.roster[i].weight, crew[i].weight);
        EXPECT_STREQ(h.crew.roster[i].role, crew[i].role);
    }
    EXPECT_EQ(h.crew.crewMass, 219.0);
    EXPECT_EQ(h.crew.readyFlags, 3u);
    EXPECT_EQ(h.selectedSlot, 0);
    EXPECT_EQ(h.dialog.stage, 0);

    EXPECT_EQ(DumpLine(base, "EMPTYMASS"), "EMPTYMASS 10419.000");
    EXPECT_EQ(DumpLine(base, "ATTACH"), "ATTACH UMmu tochild -99 -97 -10 10 -183 -179 1 0 0");
    EXPECT_NE(sim::VesselMesh(base, 0), nullptr);

    std::vector<std::string> areas = Areas();
    ASSERT_EQ(areas.size(), 14u);
    EXPECT_EQ(areas[0],
              "AREA 0 Base 0 -97.7415 0 -178.406 2 1 \"action_door.wav\" "
              "\"Open/Close Inner Airlock Doors\"");
    EXPECT_EQ(areas[5],
              "AREA 5 Base 5 151.351 0 -28.4493 8 1 \"action_door.wav\" "
              "\"Open/Close Storage2\"");
    EXPECT_EQ(areas[13],
              "AREA 13 Base 13 -110.936 0 144.717 8 1 \"action_door.wav\" "
              "\"Open/Close Front Door\"");

    StepOnce(0.5);
    ASSERT_FALSE(sim::HudCalls().empty());
    EXPECT_EQ(sim::HudCalls()[0].text, kWelcomeText);
}

TEST_F(ClassCapsTest, EveryHangarDeclaresItsOwnAreas) {
    StartWorld();
    ASSERT_NE(CreateHangar("Base"), nullptr);
    ASSERT_NE(CreateHangar("Second"), nullptr);
    std::vector<std::string> areas = Areas();
    ASSERT_EQ(areas.size(), 28u);
    EXPECT_EQ(areas[14].substr(0, 17), "AREA 14 Second 0 ");
}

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
    EXPECT_EQ(DumpLine(base, "ATTACH").empty(), !GetParam().attachment);
    EXPECT_EQ(DumpLine(base, "EMPTYMASS"),
              GetParam().members ? "EMPTYMASS 10419.000" : "EMPTYMASS 10200.000");
    EXPECT_TRUE(Areas().empty());
    EXPECT_NE(sim::VesselMesh(base, 0), nullptr);
    EXPECT_EQ(sim::AnimationCount(base), 38u);

    PressKey(OAPI_KEY_G);
    StepOnce(0.5);
    EXPECT_DOUBLE_EQ(h.door0Position, 0.125);
    ASSERT_FALSE(sim::HudCalls().empty());
    EXPECT_EQ(sim::HudCalls()[0].text, kWelcomeText);
}

INSTANTIATE_TEST_SUITE_P(
    Installs, PartialCrewInstallTest,
    ::testing::Values(PartialInstall{"NoPluginFile", {false, "2.0"}, 0, false},
                      PartialInstall{"OutdatedVersion", {true, "1.9"}, 4, true},
                      PartialInstall{"NoVersionFile", {true, nullptr}, 4, true}),
    [](const ::testing::TestParamInfo<PartialInstall>& param) { return param.param.what; });

}  // namespace
