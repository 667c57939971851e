// A walking crew member's action: the crew plug-in finds the action area of any vessel within
// whose radius the walker stands, in that vessel's frame, writes the trigger into the table's
// trailer, and the host emits ACTION owner id.
#include "tests/plugins/crew_plugin_world.h"

#include "sim/platform/library_file.h"

namespace {

class CrewActionTest : public CrewPluginWorld {
  protected:
    // Declares an area in the plug-in's table as a crew module does.
    static void Declare(int record, OBJHANDLE owner, int32_t id, const VECTOR3& centre,
                        double radius, int32_t inUse = 1) {
        ActionArea& area = CrewPluginAccess::Table()->records[record];
        area.inUse = inUse;
        area.owner = HandleToU32(owner);
        area.centreX = centre.x;
        area.centreY = centre.y;
        area.centreZ = centre.z;
        area.radius = radius;
        area.areaId = id;
        area.option = 1;
    }

    bool Act(OBJHANDLE walker, std::string* error) {
        ClearEvents();
        return sim::WorkActionArea(walker, error);
    }
};

TEST_F(CrewActionTest, TheAreaIsFoundInItsOwnersFrameAndTriggeredForTheOwner) {
    ActionAreaTable* table = CrewPluginAccess::Table();
    // The base faces east: its z axis points east and its x axis south.
    Declare(0, base, 12, _V(0, 0, 20), 2.0);
    OBJHANDLE walker = AddWalker("UMmu_W", _V(0, 0, 0));
    WalkTo(walker, _V(0.5, 0, 18.5));  // 1.58 m from the centre
    std::string error;
    ASSERT_TRUE(Act(walker, &error)) << error;
    EXPECT_EQ(EventsOfKind("ACTION"), std::vector<std::string>{"Base 12"});
    EXPECT_EQ(table->triggerVessel, HandleToU32(base));
    EXPECT_EQ(table->triggerId, 12);
}

TEST_F(CrewActionTest, TheNearestCentreWinsAndOtherVesselsAreasCount) {
    std::string error;
    VESSELSTATUS shed{};
    ASSERT_TRUE(sim::StatusAt(base, _V(0, 0, 40), &shed));
    OBJHANDLE shedVessel = sim::CreateVessel("Shed", "Plain", shed, &error);
    ASSERT_NE(shedVessel, nullptr) << error;
    Declare(3, base, 5, _V(0, 0, 36), 5.0);        // 3 m from the walker
    Declare(4, shedVessel, 7, _V(0, 0, -2), 5.0);  // 1 m from the walker
    Declare(5, base, 9, _V(0, 0, 37), 5.0, 2);     // nearest, but not exactly in use
    OBJHANDLE walker = AddWalker("UMmu_W", _V(0, 0, 39));
    ASSERT_TRUE(Act(walker, &error)) << error;
    EXPECT_EQ(EventsOfKind("ACTION"), std::vector<std::string>{"Shed 7"});
}

TEST_F(CrewActionTest, OutsideEveryAreaNothingIsTriggered) {
    ActionAreaTable* table = CrewPluginAccess::Table();
    Declare(0, base, 12, _V(0, 0, 20), 2.0);
    OBJHANDLE walker = AddWalker("UMmu_W", _V(0, 0, 17.9));  // 2.1 m away
    std::string error;
    EXPECT_FALSE(Act(walker, &error));
    EXPECT_EQ(error, "'UMmu_W' stands in no action area");
    EXPECT_TRUE(EventsOfKind("ACTION").empty());
    EXPECT_EQ(table->triggerVessel, 0u);

    // An area whose owner is gone is passed over, however near.
    VESSELSTATUS there{};
    ASSERT_TRUE(sim::StatusAt(base, _V(0, 0, 17.9), &there));
    OBJHANDLE gone = sim::CreateVessel("Gone", "Plain", there, &error);
    ASSERT_NE(gone, nullptr) << error;
    Declare(1, gone, 4, _V(0, 0, 0), 3.0);
    Declare(2, base, 13, _V(0, 0, 18.5), 1.0);  // 0.6 m away
    ASSERT_TRUE(oapiDeleteVessel(gone));
    ASSERT_TRUE(Act(walker, &error)) << error;
    EXPECT_EQ(EventsOfKind("ACTION"), std::vector<std::string>{"Base 13"});
}

TEST_F(CrewActionTest, OnlyTheCrewPluginsVesselsAct) {
    std::string error;
    EXPECT_FALSE(Act(base, &error));
    EXPECT_EQ(error, "the crew plug-in is not loaded") << "no crew vessel has loaded it yet";
    AddWalker("UMmu_W", _V(0, 0, 0));
    EXPECT_FALSE(Act(base, &error));
    EXPECT_EQ(error, "'Base' is not a crew vessel of the crew plug-in");
    EXPECT_NE(CrewPluginAccess::Log().find("CrewPluginAction " + std::to_string(HandleToU32(base))),
              std::string::npos);
}

}  // namespace

#ifndef _WIN32  // Windows: the real loader attaches a library once while any reference holds it
// A loader that keeps the library's memory between loads (a fuzzer holding a copy) must still
// give every load the empty table and log a first load has.
TEST_F(CrewActionTest, EveryLoadStartsWithAnEmptyTableAndLog) {
    std::string reason;
    void* held = sim::OpenLibraryFile(tree.Path("Modules/UMmu.dll"), &reason);
    ASSERT_NE(held, nullptr) << reason;
    Declare(7, base, 12, _V(0, 0, 20), 2.0);
    CrewPluginAccess::Trigger(base, 12);
    ASSERT_NE(CrewPluginAccess::Log(), "");

    sim::Stop();
    std::string error;
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    const std::string log = CrewPluginAccess::Log();  // read before the table's export logs
    ActionAreaTable* table = CrewPluginAccess::Table();
    sim::CloseLibraryFile(held);
    EXPECT_EQ(log, "");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->records[7].inUse, 0);
    EXPECT_EQ(table->records[7].areaId, 0);
    EXPECT_EQ(table->triggerVessel, 0u);
    EXPECT_EQ(table->triggerId, 0);
}
#endif
