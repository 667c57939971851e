// The scene as the outputs see it, read from a hangar in a live world: its doors with their
// names, codes and positions, its crew and airlock, its action areas; doors that move and come
// to rest step by step, and key presses that change what only the vessel knows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/scene.h"
#include "sim/face/sim.h"
#include "tests/support/app_runner.h"
#include "tests/support/heap_in_use.h"
#include "tests/support/test_tree.h"

namespace {

// DOOR0 opening under a scenario's code 7, a tenth of its stroke from open; DOOR5 at rest
// half open.
constexpr const char* kScenario = R"(BEGIN_SHIPS
Base:KELDRONBASE2
  STATUS Landed Earth
  POS -80.6700000 28.5200000
  HEADING 0.00
  DOOR0 7 0.9000
  DOOR5 0 0.4200
  UMMUCREW Capt-Milo_Corvane-41-65-74
  UMMUCREW -Ruben_Jr_Corvane-15-70-45
END
END_SHIPS
)";

class SceneOfAHangar : public ::testing::Test {
  protected:
    void SetUp() override {
        CopyBuiltTree(&tree);
        ASSERT_TRUE(tree.WriteFile("base.scn", kScenario));
        sim::Options options;
        options.root = tree.Root();
        std::string error;
        ASSERT_TRUE(sim::Start(options, &error)) << error;
        ASSERT_TRUE(sim::LoadScenario(tree.Path("base.scn").c_str(), &error)) << error;
        app::ReadScene(&scene);
        ASSERT_EQ(scene.vessels.size(), 1u);
    }
    void TearDown() override { sim::Stop(); }

    const app::SceneVessel& Base() const { return scene.vessels[0]; }
    const app::SceneDoor& Door(int number) const { return Base().doors[number]; }

    void Press(const char* keyName) {
        DWORD key = 0;
        ASSERT_TRUE(sim::KeyCodeByName(keyName, &key));
        sim::PressKey(key, 0);
    }
    void Step(double seconds) {
        sim::Step(seconds);
        app::ReadScene(&scene);
    }

    TestTree tree;
    app::Scene scene;
};

TEST_F(SceneOfAHangar, ReadsTheDoorsCrewAirlockAndAreasOfTheLoadedHangar) {
    const app::SceneVessel& base = Base();
    EXPECT_EQ(base.name, "Base");
    EXPECT_EQ(base.className, "KELDRONBASE2");
    EXPECT_FALSE(base.walker);
    ASSERT_EQ(base.doors.size(), 9u);
    for (int n = 0; n < 9; ++n) EXPECT_EQ(base.doors[n].key, "DOOR" + std::to_string(n));
    EXPECT_EQ(Door(0).name, "front door");
    EXPECT_EQ(Door(0).state, 7);
    EXPECT_DOUBLE_EQ(Door(0).position, 0.9);
    EXPECT_EQ(Door(5).state, 0);
    EXPECT_DOUBLE_EQ(Door(5).position, 0.42);
    EXPECT_EQ(Door(2).state, 0);
    EXPECT_EQ(Door(2).position, 0);

    ASSERT_EQ(base.crew.size(), 2u);
    EXPECT_EQ(base.crew[0].Label(), "Capt Milo Corvane");
    EXPECT_EQ(base.crew[0].age, 41);
    EXPECT_EQ(base.crew[1].Label(), "Ruben Jr Corvane");
    EXPECT_TRUE(base.carriesCrew);
    ASSERT_TRUE(base.hasAirlock);
    EXPECT_EQ(base.airlock.xMin, -99);
    EXPECT_EQ(base.airlock.xMax, -97);
    EXPECT_EQ(base.airlock.zMin, -183);
    EXPECT_EQ(base.airlock.zMax, -179);
    EXPECT_TRUE(base.airlock.open);
    EXPECT_EQ(base.airlock.freeSeats, 2);  // four seats, two aboard

    app::ReadAreas(&scene);
    ASSERT_EQ(scene.areas.size(), 14u);
    for (int id = 0; id < 14; ++id) {
        EXPECT_EQ(scene.areas[id].ownerName, "Base");
        EXPECT_EQ(scene.areas[id].id, id);
    }
}

// 0.25 of a stroke per second: DOOR0 reaches 1 in the first step of 0.5 s, still opening with
// its code, and comes to rest in the second; nothing else moves.
TEST_F(SceneOfAHangar, AMovingDoorComesToRestOnceInTheStepAfterItReachedItsEnd) {
    Step(0.5);
    EXPECT_TRUE(scene.rested.empty());
    EXPECT_EQ(Door(0).state, 7);
    EXPECT_DOUBLE_EQ(Door(0).position, 1.0);
    Step(0.5);
    ASSERT_EQ(scene.rested.size(), 1u);
    EXPECT_EQ(scene.rested[0].vessel, 0u);
    EXPECT_EQ(scene.rested[0].door, 0u);
    EXPECT_EQ(Door(0).state, app::kDoorOpen);
    EXPECT_EQ(app::DoorStateName(Door(0).state), std::string("open"));
    Step(0.5);
    EXPECT_TRUE(scene.rested.empty());
    EXPECT_EQ(Door(5).state, 0);
    EXPECT_DOUBLE_EQ(Door(5).position, 0.42);
}

// A key changes the door's code at once, before any step moves it; the steps then follow it
// both ways. K works the rear door, DOOR2.
TEST_F(SceneOfAHangar, AKeyPressShowsAtOnceAndTheStepsFollowTheDoor) {
    Press("K");
    app::ReadScene(&scene);
    EXPECT_EQ(Door(2).state, app::kDoorOpening);
    EXPECT_EQ(Door(2).position, 0);
    Step(1.0);
    EXPECT_EQ(Door(2).state, app::kDoorOpening);
    EXPECT_DOUBLE_EQ(Door(2).position, 0.25);
    Press("K");
    Step(0.5);
    EXPECT_EQ(Door(2).state, app::kDoorClosing);
    EXPECT_DOUBLE_EQ(Door(2).position, 0.125);
    Step(0.5);
    EXPECT_DOUBLE_EQ(Door(2).position, 0);
    EXPECT_TRUE(scene.rested.empty());
    Step(0.5);
    ASSERT_EQ(scene.rested.size(), 1u);
    EXPECT_EQ(scene.rested[0].door, 2u);
    EXPECT_EQ(Door(2).state, app::kDoorClosed);
}

// Two presses before a step leave the rear door closing at 0; the step that makes it closed
// again brings no door to rest, since no step saw it move.
TEST_F(SceneOfAHangar, ADoorToggledTwiceBetweenStepsNeverMovedAndDoesNotComeToRest) {
    Press("K");
    Press("K");
    app::ReadScene(&scene);
    EXPECT_EQ(Door(2).state, app::kDoorClosing);
    Step(0.5);
    EXPECT_TRUE(scene.rested.empty());
    EXPECT_EQ(Door(2).state, app::kDoorClosed);
    EXPECT_EQ(Door(2).position, 0);
}

// A process that runs session after session (a fuzzer of scripts) reads each session's scene
// into the memory its own vessels need, however many handles the worlds before it gave out.
TEST(SceneInALongProcess, TakesTheMemoryOfItsOwnVesselsOnly) {
    if (HeapInUse() < 0) GTEST_SKIP() << "this platform does not tell the heap in use";
    TestTree tree;
    ASSERT_TRUE(CopyBuiltTree(&tree));
    ASSERT_TRUE(tree.WriteFile("base.scn", kScenario));
    ASSERT_TRUE(tree.ClassConfig("Plain", ""));
    sim::Options options;
    options.root = tree.Root();
    std::string error;
    const auto heapOfTheScene = [&]() {
        EXPECT_TRUE(sim::Start(options, &error)) << error;
        EXPECT_TRUE(sim::LoadScenario(tree.Path("base.scn").c_str(), &error)) << error;
        app::Scene scene;
        const long before = HeapInUse();
        app::ReadScene(&scene);
        const long taken = HeapInUse() - before;
        EXPECT_EQ(scene.vessels.size(), 1u);
        sim::Stop();
        return taken;
    };
    const long first = heapOfTheScene();
    for (int world = 0; world < 500; ++world) {  // 100,000 handles given out
        ASSERT_TRUE(sim::Start(options, &error)) << error;
        for (int i = 0; i < 200; ++i) {
            VESSELSTATUS status{};
            status.rpos = VECTOR3{6371010.0 + 1000.0, 0, 0};
            ASSERT_NE(sim::CreateVessel(("P" + std::to_string(i)).c_str(), "Plain", status, &error),
                      nullptr)
                << error;
        }
        sim::Stop();
    }
    const long last = heapOfTheScene();
    EXPECT_LT(last, first + 64 * 1024)
        << "the first session's scene took " << first << " bytes, the 502nd's " << last;
}

}  // namespace
