// The crew plug-in notice on the debug line: its texts and timing for an outdated or missing
// plug-in, none for version 2.0, and the error line of a manager that is not ready.
#include <string>
#include <vector>

#include "host/text.h"

#include "tests/crew/crew_world.h"

namespace {

// Steps simulated system time and compares the debug line with literal texts. Start builds the
// crew world from a CrewInstall and adds the vessel; a test then brings the manager into some
// state with Attach or ReadyManager, and NoticeAt moves the clock and calls ShowInstallNotice.
// Clock and debug line last for the whole test, so times have to be asked for in rising order.
constexpr char kClass[] = "KELDRONBASE2";
constexpr char kDownload[] =
    "KELDRONBASE2 require \"Universal MMU\" ver 2.0 or higher. Download at "
    "http://example.invalid/crew-plugin (%s)";

std::string Download(const char* seconds) {
    char text[256];
    snprintf(text, sizeof text, kDownload, seconds);
    return text;
}

class NoticeTest : public CrewWorld {
  protected:
    void Start(const CrewInstall& install) {
        StartCrewWorld(install);
        base = AddVessel("Base");
    }
    // Steps of 0.25 s of system time until the clock shows `t`, then the notice.
    std::string NoticeAt(double t) {
        while (sim::SysTime() < t - 1e-9) sim::Step(0.25);
        // One call at the time reached, none on the steps before it. A call that writes nothing
        // leaves the old text standing, which the "left alone" checks rely on.
        crew.ShowInstallNotice(kClass);
        return oapiDebugString();
    }

    OBJHANDLE base = nullptr;
    CrewManager crew{};
};

struct Moment {
    double time;
    std::string text;
};

// CrewWorld already brings in testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class OutdatedNoticeTest : public NoticeTest, public ::testing::WithParamInterface<const char*> {
  public:
    std::string At(double t) { return NoticeAt(t); }
};

TEST_P(OutdatedNoticeTest, DownloadAndOutdatedAlternateThenBlinkThenGo) {
    CrewInstall install;
    install.version = GetParam();
    Start(install);
    ASSERT_EQ(crew.Attach(base), 1);
    ASSERT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 1);
    EXPECT_EQ(crew.crewOutdated, 1);
    EXPECT_DOUBLE_EQ(crew.noticeDeadline, 20);
    // The number is the seconds left, rounded to the nearest: 10.25 left at 9.75 shows 10, 3.75
    // left at 16.25 shows 4, and the tie of 4.5 left at 15.5 shows 4.
    const std::vector<Moment> moments = {
        {0.25, Download("20")},  // 19.75 s left shows 20
        {1, Download("19")},
        {9.75, Download("10")},
        {10, "Your version of UMMU is outdated (10)"},  // the 15 s phase at exactly 10
        {14.75, "Your version of UMMU is outdated (5)"},
        {15, "Your version of UMMU is outdated (5)"},  // exactly 5 left: blinking
        {15.5, "Your version of UMMU is outdated (4)"},
        {15.75, ""},  // the second's phase at exactly 0.75
        {16.25, "Your version of UMMU is outdated (4)"},
        {19.75, ""},
        {20, "Your version of UMMU is outdated (0)"},
        {20.25, ""},
    };
    for (const Moment& m : moments) EXPECT_EQ(At(m.time), m.text) << "at " << m.time;
    // A notice that has run out leaves -1, and later calls then keep off the debug line.
    EXPECT_EQ(crew.noticeDeadline, -1);
    CopyText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "left alone");
    EXPECT_EQ(At(21), "left alone");
}

INSTANTIATE_TEST_SUITE_P(VersionFile, OutdatedNoticeTest,
                         ::testing::Values("1.5", static_cast<const char*>(nullptr)));

TEST_F(NoticeTest, Version2ShowsNothing) {
    Start(CrewInstall());
    ReadyManager(crew, base);
    // 0 means that no notice was started, unlike the -1 of one that has run out.
    EXPECT_EQ(crew.noticeDeadline, 0);
    CopyText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "left alone");
    for (double t : {0.25, 5.0, 12.0, 19.0, 25.0}) EXPECT_EQ(NoticeAt(t), "left alone") << t;
}

TEST_F(NoticeTest, AManagerThatIsNotReadyShowsTheErrorLineOnEveryStep) {
    CrewInstall install;
    install.pluginFile = false;
    Start(install);
    EXPECT_EQ(crew.Attach(base), -999);
    const std::string error = "KELDRONBASE2 ERROR UMMU 2.0 not properly initialised in your code.";
    // 18 would fall among the blinks and 30 past a deadline; the error line neither blinks nor
    // ends.
    for (double t : {0.0, 1.0, 12.0, 18.0, 30.0}) EXPECT_EQ(NoticeAt(t), error) << t;
}

TEST_F(NoticeTest, AManagerWithoutAirlockBoxShowsTheErrorLine) {
    Start(CrewInstall());
    // Attach succeeds here. The SetAirlockBox call is left out, and that alone keeps the manager
    // not ready.
    ASSERT_EQ(crew.Attach(base), 1);
    for (double t : {0.0, 25.0})
        EXPECT_EQ(NoticeAt(t), "KELDRONBASE2 ERROR UMMU 2.0 not properly initialised in your code.")
            << t;
}

TEST_F(NoticeTest, AReadyManagerWhoseLaterAttachFailedInvitesToVersion2) {
    Start(CrewInstall());
    ReadyManager(crew, base);
    sim::SetFault(sim::Fault::NoVesselInterface, true);
    ASSERT_EQ(crew.Attach(base), -1);
    sim::SetFault(sim::Fault::NoVesselInterface, false);
    EXPECT_DOUBLE_EQ(crew.noticeDeadline, 20);
    // With crewOutdated at 0 the same deadline and blinking carry the invitation texts instead of
    // the outdated ones.
    EXPECT_EQ(crew.crewOutdated, 0);
    EXPECT_EQ(NoticeAt(1), Download("19"));
    EXPECT_EQ(NoticeAt(12), "UMMU 2.0 will push this addon one step further. (8)");
    EXPECT_EQ(NoticeAt(16.25), "Don't Miss Universal MMU 2.0 for Orbiter (UMMU) (4)");
    EXPECT_EQ(NoticeAt(16.75), "");
}

}  // namespace
