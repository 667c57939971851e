// Nothing on the per-step path allocates: the hangar's step with scans, a moving door, an
// action-area trigger and the drag refresh, and the transport's step, counted through a
// replaced global operator new and, with the GNU C library, a replaced malloc, calloc and
// realloc (allocation_count.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "hangar/doors.h"
#include "hangar/post_step.h"
#include "host/handle32.h"
#include "host/vessel.h"
#include "sim/face/sim.h"
#include "tests/steps/allocation_count.h"
#include "tests/support/crew_step_world.h"
#include "transport/class_caps.h"
#include "transport/post_step.h"
#include "transport/transport_state.h"

namespace {

class StepAllocation : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(StartCrewStepWorld(tree, 100, &world, &error)) << error;
    }
    void TearDown() override { sim::Stop(); }

    void HangarSteps(int steps) {
        for (int i = 0; i < steps; ++i) HangarPostStep(*world.vessel, world.hangar, kMeasuredStep);
    }

    TestTree tree;
    CrewStepWorld world;
};

TEST_F(StepAllocation, TheCounterSeesAnAllocation) {
    // The allocation function called directly: a new-expression whose memory never escapes
    // may be left out by the compiler (clang does).
    EXPECT_EQ(AllocationsDuring([] { ::operator delete(::operator new(sizeof(int))); }), 1);
#ifdef KELDRON_COUNTS_MALLOC
    // Through a pointer the compiler cannot see through, and inside the C library.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    EXPECT_EQ(AllocationsDuring([&] { std::free(allocate(8)); }), 1);
    char text[] = "copied";
    char* (*volatile duplicate)(const char*) = strdup;
    EXPECT_EQ(AllocationsDuring([&] { std::free(duplicate(text)); }), 1);
#endif
}

TEST_F(StepAllocation, TheHangarsStepAllocatesNothing) {
    HangarSteps(1);  // anything done once, on the first call, is not the per-step path
    // 650 steps of 0.02 s: 50 arrival scans over the hundred vessels, 13 drag refreshes, the
    // front door moving throughout (turned round every 3 s).
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 650; ++i) {
                      if (i % 150 == 0) ToggleDoor(world.hangar, 0);
                      HangarSteps(1);
                  }
              }),
              0);
    EXPECT_EQ(world.hangar.doorState[0], 3);  // opening since the fifth turn
    EXPECT_GT(world.hangar.door0Position, 0);

    // A trigger of the storage bay 1 area, as the crew plug-in writes it into its table.
    ActionAreaTable* table = world.hangar.crew.actionAreas;
    ASSERT_NE(table, nullptr);
    table->triggerVessel = HandleToU32(world.base);
    table->triggerId = 2;
    EXPECT_EQ(AllocationsDuring([&] { HangarSteps(2); }), 0);
    EXPECT_EQ(world.hangar.doorState[5], 3);
}

TEST_F(StepAllocation, TheTransportsStepAllocatesNothing) {
    VESSELSTATUS status{};
    ASSERT_TRUE(sim::StatusAt(world.base, _V(0, 0, 400), &status));
    std::string error;
    OBJHANDLE vessel = sim::CreateVessel("Ferry", "PlainBase", status, &error);
    ASSERT_NE(vessel, nullptr) << error;
    TransportState transport{};
    SetTransportClassCaps(*sim::Interface(vessel), transport);
    ASSERT_TRUE(transport.crew.Ready());
    TransportPostStep(transport);
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 650; ++i) TransportPostStep(transport);
              }),
              0);
    EXPECT_EQ(transport.crew.MemberCount(), 2);
}

}  // namespace
