// keldron-sim run's loop allocates nothing in a step: the command's whole run (app::RunSession,
// as keldron-sim does `run` with its defaults) on ten hangars, Base0 opening two doors and its
// captain walking away, counted through allocation_count.h. A run of 2.5 s and one of 3.9 s do
// the same but for the seventy turns between them, in which nothing happens but steps: the
// doors, 4 s from closed to open, are still opening, and the walker, who shows its data point
// 3 m out at 2 s, goes on walking. Whatever the longer run allocated more, a step allocated.
#include <gtest/gtest.h>

#include <string>

#include "tests/steps/allocation_count.h"
#include "tests/support/crew_install.h"
#include "tests/support/hangar_fleet.h"
#include "tests/support/hangar_world.h"
#include "tests/support/run_in_process.h"
#include "tests/support/test_tree.h"

namespace {

constexpr const char* kWalkerScript =
    "at 0 focus Base0\n"
    "at 0 key E\n"
    "at 0 walk UMmu_Capt-Crew_B0_0 Base0 -97.7 0 -1180.7\n";

// keldron-sim run Scenarios/run.scn --root TREE --script run.ksc --until SECONDS; its exit
// status.
int RunFor(TestTree& tree, const char* seconds) {
    std::string error;
    const int status = RunInProcess(tree.Path("Scenarios/run.scn"), tree.Root(),
                                    tree.Path("run.ksc"), seconds, &error);
    if (status < 0) ADD_FAILURE() << error;
    return status;
}

TEST(RunStepAllocation, TheRunLoopsStepAllocatesNothing) {
    TestTree tree;
    ASSERT_TRUE(LayOutHangarTree(tree, CrewInstall()));
    ASSERT_TRUE(tree.WriteFile("Scenarios/run.scn", FleetScenario(10)));
    ASSERT_TRUE(tree.WriteFile("run.ksc", kWalkerScript));
    ASSERT_EQ(RunFor(tree, "1"), 0);  // what a process does once, at its first run
    int shortStatus = -1, longStatus = -1;
    const long shortRun = AllocationsDuring([&] { shortStatus = RunFor(tree, "2.5"); });
    const long longRun = AllocationsDuring([&] { longStatus = RunFor(tree, "3.9"); });
    EXPECT_EQ(shortStatus, 0);
    EXPECT_EQ(longStatus, 0);
    EXPECT_GT(shortRun, 0);  // the counter saw the run start
    EXPECT_EQ(longRun - shortRun, 0) << "2.5 s: " << shortRun << ", 3.9 s: " << longRun;
}

}  // namespace
