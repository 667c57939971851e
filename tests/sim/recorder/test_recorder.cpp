// The recorder of tests beside the world: it keeps warnings, file opens and the modules' set-up
// calls only while a run is recorded, keeps recording across a Start while running, forgets
// everything at Stop, and arms faults whether or not the run is recorded.
#include "sim/recorder/recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_files.h"
#include "host/oapi.h"
#include "sim/face/probe.h"
#include "tests/support/test_tree.h"

namespace {

using Lines = std::vector<std::string>;

// What SetUp's host.cfg makes the host say: the "1" is the line of the ACTIVATE entry, and the
// doubled backslash is a single one in the text.
constexpr const char* kGoneWarning =
    "host.cfg:1: plug-in 'Modules\\Gone.dll' not loaded: no such file";

// SetUp only writes the tree; each test calls Start itself, so that it can ask for a recording
// before the run begins.
class RecorderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(tree.Root().empty());
        ASSERT_TRUE(tree.MakeFolder("Config"));
        ASSERT_TRUE(tree.WriteFile("host.cfg", "ACTIVATE Modules\\Gone.dll\n"));  // one warning
    }
    // Runs after a failed ASSERT too, so neither a run nor an armed fault is left for the next
    // test.
    void TearDown() override { sim::Stop(); }

    // Drops what Start writes to stderr. The capture has to end before the next call, because
    // gtest allows one stderr capture at a time.
    bool Start() {
        sim::Options options;
        options.root = tree.Root();
        std::string error;
        testing::internal::CaptureStderr();
        bool started = sim::Start(options, &error);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(started) << error;
        return started;
    }
    static bool OpenAndClose(const char* path, const char* mode) {
        FILE* file = HostOpenFile(path, mode);
        if (file) fclose(file);
        return file != nullptr;
    }

    TestTree tree;
};

TEST_F(RecorderTest, ARunThatIsNotRecordedKeepsNothing) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(OpenAndClose("config\\a.cfg", "w"));
    char date[] = "Dec 23 2026";
    // Year * 10000 + month * 100 + day: 20260000 + 1200 + 23.
    EXPECT_EQ(Date2Int(date), 20261223);
    EXPECT_FALSE(sim::Recording());
    // The Recorded... readers answer with empty results here; sim::Warnings() and sim::FileOpens()
    // would end the process in a run that is not recorded.
    EXPECT_EQ(sim::RecordedWarnings(), Lines{});
    EXPECT_TRUE(sim::RecordedFileOpens().empty());
    EXPECT_EQ(sim::RecordedDate2IntCalls(), 0);
}

TEST_F(RecorderTest, ARecordedRunKeepsWhatTheWorldTellsUntilStop) {
    // Comes before Start, because the expected warning arises during Start.
    sim::RecordRun();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(OpenAndClose("config\\a.cfg", "w"));
    char date[] = "Dec 23 2026";
    Date2Int(date);
    EXPECT_EQ(sim::Warnings(), Lines{kGoneWarning});
    // Exactly one: the host's own reading of host.cfg is not in the list. The path is kept as the
    // caller wrote it, backslash included.
    ASSERT_EQ(sim::FileOpens().size(), 1u);
    EXPECT_EQ(sim::FileOpens()[0].path, "config\\a.cfg");
    EXPECT_EQ(sim::FileOpens()[0].mode, "w");
    EXPECT_TRUE(sim::FileOpens()[0].opened);
    EXPECT_EQ(sim::Date2IntCalls(), 1);

    sim::Stop();
    EXPECT_FALSE(sim::Recording());
    EXPECT_EQ(sim::RecordedWarnings(), Lines{});
    EXPECT_TRUE(sim::RecordedFileOpens().empty());
    EXPECT_EQ(sim::RecordedDate2IntCalls(), 0);
}

TEST_F(RecorderTest, AStartWhileRunningGoesOnRecordingTheNewRun) {
    sim::RecordRun();
    ASSERT_TRUE(Start());
    // No Stop and no second RecordRun in between: the request carries over, while the list begins
    // anew, or the warning would stand there twice.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(sim::Recording());
    EXPECT_EQ(sim::Warnings(), Lines{kGoneWarning}) << "the new run's own warning, alone";
}

TEST_F(RecorderTest, AFaultFailsItsOperationWhetherOrNotTheRunIsRecorded) {
    ASSERT_TRUE(Start());
    sim::SetFault(sim::Fault::RefuseFileCreation, true);
    EXPECT_FALSE(OpenAndClose("config\\refused.cfg", "w"));
    EXPECT_FALSE(sim::Recording());
    sim::SetFault(sim::Fault::RefuseFileCreation, false);
    // The same path as the refused one, so only the fault can have made the difference.
    EXPECT_TRUE(OpenAndClose("config\\refused.cfg", "w"));
    sim::SetFaultFor(sim::Fault::NoVesselInterface, "Nobody", true);
    EXPECT_FALSE(sim::FaultActive(sim::Fault::NoVesselInterface)) << "aimed, not for everything";
    sim::Stop();
    EXPECT_FALSE(sim::FaultActive(sim::Fault::RefuseFileCreation));
}

TEST_F(RecorderTest, ReadingWhatNobodyRecordedStopsTheTestWithTheReason) {
    ASSERT_TRUE(Start());
    // EXPECT_DEATH runs the call in a child process, so the test goes on to the second one. The
    // text is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(sim::Warnings(), "sim::Warnings\\(\\) read, but this run is not recorded");
    EXPECT_DEATH(sim::FileOpens(), "sim::FileOpens\\(\\) read, but this run is not recorded");
}

}  // namespace
