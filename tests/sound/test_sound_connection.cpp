// The sound connection in-process: the outcome for every build of the plug-in, the guards
// that keep bad ids and options from it, and the sound log.
#include <string>
#include <vector>

#include "host/win_api.h"
#include "sim/face/sim.h"
#include "sound/sound_link.h"
#include "sound/sound_log.h"
#include "tests/sound/sound_world.h"

namespace {

const char kAmbient[] = "Sound\\Vessel\\GREYSTONEHOLD\\ambient.wav";

// One row: the build to start with, the id the connection must return and what the log must then
// hold. A null logMessage also selects the branch that expects the plug-in to be called.
struct ConnectionCase {
    SoundPluginBuild build;
    const char* name;
    int32_t soundId;
    const char* logMessage;  // null: no log written
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConnectionCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ConnectionCase& c, std::ostream* out) {
    *out << c.name;
}

class ConnectionOutcome : public SoundWorld,
                          public ::testing::WithParamInterface<ConnectionCase> {};

// Each row checks both sides of the outcome. A success leaves no log file and exactly one plug-in
// call, the request for the vessel's id; a failure leaves one entry under the header and no
// plug-in call at all.
TEST_P(ConnectionOutcome, GivesTheIdOrLogsWhyNot) {
    const ConnectionCase& c = GetParam();
    StartSoundWorld(c.build);
    OBJHANDLE base = AddVessel("Base");
    EXPECT_EQ(ConnectToOrbiterSoundDLL3(base), c.soundId);
    if (c.logMessage) {
        EXPECT_EQ(SoundLog(), kLogHeader + LogEntry(c.logMessage));
        EXPECT_TRUE(EventsOfKind("SOUND").empty()) << "no call reaches the plug-in";
    } else {
        EXPECT_FALSE(tree.Exists(kSoundLogName));
        EXPECT_EQ(EventsOfKind("SOUND"), std::vector<std::string>{"GetVesselSoundID3 Base"});
    }
}

// WithoutVersion is the one incomplete build that still connects, so the version routine is
// optional. A missing vessel id routine has its own message, ERR03, while the other missing
// routines share ERR02. A plug-in that is absent and one that is merely not activated give the
// same entry.
const ConnectionCase kConnectionCases[] = {
    {SoundPluginBuild::Full, "Full", 0, nullptr},
    {SoundPluginBuild::WithoutVersion, "WithoutVersion", 0, nullptr},
    {SoundPluginBuild::WithoutFrequency, "WithoutFrequency", -1,
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutLoadWave, "WithoutLoadWave", -1,
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutPlayWave, "WithoutPlayWave", -1,
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutPlayExclusive, "WithoutPlayExclusive", -1,
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutStopWave, "WithoutStopWave", -1,
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutIsPlaying, "WithoutIsPlaying", -1,
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutIsPlayingRadio, "WithoutIsPlayingRadio", -1,
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutSoundOption, "WithoutSoundOption", -1,
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutReplaceStock, "WithoutReplaceStock", -1,
     "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?"},
    {SoundPluginBuild::WithoutVesselSoundId, "WithoutVesselSoundId", -1,
     "ERR03= unable to connect to GetMyID, Older OrbiterSound.dll ?"},
    {SoundPluginBuild::Absent, "Absent", -1, kNotActivated},
    {SoundPluginBuild::NotActivated, "NotActivated", -1, kNotActivated},
};

INSTANTIATE_TEST_SUITE_P(EveryPluginBuild, ConnectionOutcome, ::testing::ValuesIn(kConnectionCases),
                         [](const ::testing::TestParamInfo<ConnectionCase>& row) {
                             // The row's name becomes part of the test's name, so names in the
                             // table must be unique and made of letters, digits and underscores.
                             return std::string(row.param.name);
                         });

using SoundConnection = SoundWorld;

// The build is complete here, so the null handle alone causes the refusal.
TEST_F(SoundConnection, ANullHandleIsLoggedAndNeverReachesThePlugin) {
    StartSoundWorld(SoundPluginBuild::Full);
    EXPECT_EQ(ConnectToOrbiterSoundDLL3(nullptr), -1);
    EXPECT_EQ(SoundLog(),
              kLogHeader + LogEntry("ERR01= Vessel->ConnectToOrbiterSoundDLL3: A vessel passed a "
                                    "NULL handle to this function"));
    EXPECT_TRUE(EventsOfKind("SOUND").empty());
}

// A failed connection does not clear the link: the library and the routines that were found stay
// set, and only the missing one is null. A non-null pointer in the link is therefore no sign that
// a vessel is connected.
TEST_F(SoundConnection, EntryPointsFoundStayStoredWhenTheConnectionFails) {
    StartSoundWorld(SoundPluginBuild::WithoutVesselSoundId);
    EXPECT_EQ(ConnectToOrbiterSoundDLL3(AddVessel("Base")), -1);
    const SoundPluginLink& link = TheSoundLink();
    EXPECT_EQ(link.library, GetModuleHandleA("OrbiterSound.dll"));
    EXPECT_NE(link.soundOption, nullptr);
    EXPECT_NE(link.replaceStockSound, nullptr);
    EXPECT_NE(link.getVersion, nullptr);
    EXPECT_EQ(link.getVesselSoundId, nullptr);
}

TEST_F(SoundConnection, TheModuleNeverLoadsThePluginItself) {
    StartSoundWorld(SoundPluginBuild::NotActivated);
    EXPECT_EQ(ConnectToOrbiterSoundDLL3(AddVessel("Base")), -1);
    // GetModuleHandleA reports a module only if it is already in the process and does not load it,
    // so null here shows that the attempt above did not bring the plug-in in.
    EXPECT_EQ(GetModuleHandleA("OrbiterSound.dll"), nullptr) << "still not loaded";
}

// Connects first, then tries values on both sides of each limit. The return value tells whether a
// call was let through, and the event list at the end confirms it against what the plug-in
// received.
TEST_F(SoundConnection, OnlyIdsZeroToFiftyNineAndOptionsOneToSeventeenReachThePlugin) {
    StartSoundWorld(SoundPluginBuild::Full);
    ASSERT_EQ(ConnectToOrbiterSoundDLL3(AddVessel("Base")), 0);
    // Drops the GetVesselSoundID3 event of the connection, so that the final list holds the
    // guarded calls alone.
    ClearEvents();
    struct OptionCase {
        int32_t id, option, value;
        int32_t result;
    } const options[] = {
        {0, 1, 0, 1},  {0, 17, 1, 1}, {59, 5, 0, 1},   {0, 0, 1, 0},   {0, 18, 1, 0},
        {60, 5, 0, 0}, {-1, 5, 0, 0}, {1000, 1, 1, 0}, {0, -17, 1, 0}, {0, 9, 7, 1},
    };
    // Ids 0 and 59 and options 1 and 17 pass; -1, 60, 0 and 18 are turned down with 0. The value
    // is not checked: the last row sends 7 and it arrives unchanged.
    for (const OptionCase& c : options)
        EXPECT_EQ(GuardedSoundOption3(c.id, c.option, c.value), c.result)
            << "id " << c.id << " option " << c.option;
    struct StockCase {
        int32_t id;
        const char* path;
        int32_t result;
    } const stock[] = {
        {0, kAmbient, 1}, {59, kAmbient, 1}, {60, kAmbient, 0}, {-1, kAmbient, 0}, {0, nullptr, 0}};
    // A null path is refused even with a good id. The 15 is handed on as it is.
    for (const StockCase& c : stock)
        EXPECT_EQ(GuardedReplaceStockOBSound3(c.id, c.path, 15), c.result) << "id " << c.id;
    // Four of the ten option rows and two of the five stock rows arrive, in the order of the
    // calls. A refused call that still got through would show up as an extra line.
    EXPECT_EQ(EventsOfKind("SOUND"),
              (std::vector<std::string>{
                  "SoundOption3 0 1 0",
                  "SoundOption3 0 17 1",
                  "SoundOption3 59 5 0",
                  "SoundOption3 0 9 7",
                  "ReplaceStockOBSound3 0 \"Sound\\Vessel\\GREYSTONEHOLD\\ambient.wav\" 15",
                  "ReplaceStockOBSound3 59 \"Sound\\Vessel\\GREYSTONEHOLD\\ambient.wav\" 15",
              }));
}

// Id 0 and option 5 are within the limits, so the results of 0 come from the missing connection
// and not from the range checks.
TEST_F(SoundConnection, WithoutAConnectionTheGuardedCallsCallNothing) {
    StartSoundWorld(SoundPluginBuild::Full);
    EXPECT_EQ(GuardedSoundOption3(0, 5, 0), 0);
    EXPECT_EQ(GuardedReplaceStockOBSound3(0, kAmbient, 15), 0);
    EXPECT_TRUE(EventsOfKind("SOUND").empty());
}

TEST_F(SoundConnection, AnExistingLogGetsNoSecondHeader) {
    StartSoundWorld(SoundPluginBuild::Absent);
    const std::string earlier = kLogHeader + LogEntry("from an earlier run");
    // The log has to exist before the first failed connection, since the header goes only into a
    // log that is being created. The two attempts then add one entry each, even though their
    // message is the same.
    ASSERT_TRUE(tree.WriteFile(kSoundLogName, earlier));
    ConnectToOrbiterSoundDLL3(AddVessel("One"));
    ConnectToOrbiterSoundDLL3(AddVessel("Two"));
    EXPECT_EQ(SoundLog(), earlier + LogEntry(kNotActivated) + LogEntry(kNotActivated));
}

// Each entry opens with the separator. A null text leaves out its line altogether, so an entry
// with two nulls is the separator alone.
TEST_F(SoundConnection, EntriesCarryWhatTextsArePresent) {
    StartSoundWorld(SoundPluginBuild::Absent);
    WriteSoundLog("first", "second");
    WriteSoundLog("only the message", nullptr);
    WriteSoundLog(nullptr, nullptr);
    const std::string separator = "--------------------------------------\n";
    EXPECT_EQ(SoundLog(), kLogHeader + separator + "first\nsecond\n" + separator +
                              "only the message\n" + separator);
}

TEST_F(SoundConnection, AProcessWritesAtMost101Entries) {
    StartSoundWorld(SoundPluginBuild::Absent);
    std::string expected = kLogHeader;
    for (int i = 0; i < 101; ++i) expected += LogEntry("entry " + std::to_string(i));
    // 110 calls are made and entries 0 to 100 are kept; the last nine are dropped without a trace.
    // The counter stops at 101 and does not go on counting the dropped ones.
    for (int i = 0; i < 110; ++i) WriteSoundLog(("entry " + std::to_string(i)).c_str(), "");
    EXPECT_EQ(SoundLog(), expected);
    EXPECT_EQ(TheSoundLink().logEntries, 101);
}

// The connection still returns -1 when its log entry cannot be written. As the failed attempt
// neither created the file nor used up one of the process's entries, the next write starts the log
// with its header and counts as the first.
TEST_F(SoundConnection, ALogThatCannotBeWrittenIsSkippedAndNotCounted) {
    StartSoundWorld(SoundPluginBuild::Absent);
    sim::SetFault(sim::Fault::RefuseFileCreation, true);
    EXPECT_EQ(ConnectToOrbiterSoundDLL3(AddVessel("Base")), -1);
    EXPECT_FALSE(tree.Exists(kSoundLogName));
    EXPECT_EQ(TheSoundLink().logEntries, 0);
    sim::SetFault(sim::Fault::RefuseFileCreation, false);
    WriteSoundLog("later", "");
    EXPECT_EQ(SoundLog(), kLogHeader + LogEntry("later"));
    EXPECT_EQ(TheSoundLink().logEntries, 1);
}

}  // namespace
