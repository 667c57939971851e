// Libraries by file name: LoadLibraryA with host paths, GetModuleHandleA for what is loaded,
// GetProcAddress for a library's own exports, plug-ins from host.cfg, unloading at the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/oapi.h"
#include "host/text.h"
#include "tests/sim/modules/tree_log.h"
#include "tests/sim/probe_fixture.h"

namespace {

// GetProcAddress returns an address without a type, and the cast checks nothing: these signatures
// must match what the modules export.
typedef int (*AnswerFn)();
typedef const char* (*EntryLogFn)();

// No run is started in SetUp, because host.cfg is read at the start and the tests first have to
// write it or install more modules.
class Libraries : public ProbeFixture {
  protected:
    void SetUp() override {
        ProbeFixture::SetUp();
        // The module is installed under a case of its own, so that a request for PLAIN.dll has to
        // be matched to Plain.dll.
        ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "PLAIN.dll", "Plain.dll"));
    }
};

TEST_F(Libraries, LoadLibraryResolvesHostPathsAndLoadsOnce) {
    ASSERT_TRUE(StartSim());
    EXPECT_EQ(GetModuleHandleA("Plain.dll"), nullptr) << "not loaded yet";
    HMODULE plain = LoadLibraryA("modules\\PLAIN.dll");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(LoadLibraryA("Modules/Plain.dll"), plain);
    EXPECT_EQ(GetModuleHandleA("plain.DLL"), plain);
    EXPECT_EQ(GetModuleHandleA("Modules\\Plain.dll"), plain) << "by file name";
    EXPECT_EQ(GetModuleHandleA("Plain"), plain) << "a name without extension means .dll";
    EXPECT_EQ(GetModuleHandleA("Other.dll"), nullptr);

    auto entryLog = reinterpret_cast<EntryLogFn>(GetProcAddress(plain, "PlainEntryLog"));
    ASSERT_NE(entryLog, nullptr);
    char expected[64];
#ifdef _WIN32  // the real loader names a library as the first call spelled its path
    FormatText(expected, sizeof expected, "attach PLAIN.dll %p\n", plain);
#else
    FormatText(expected, sizeof expected, "attach Plain.dll %p\n", plain);
#endif
    EXPECT_STREQ(entryLog(), expected) << "DllMain attach, once, with the library's handle";

    for (const char* refused : {"Modules\\Absent.dll", "..\\Modules\\Plain.dll", "", "/etc/passwd"})
        EXPECT_EQ(LoadLibraryA(refused), nullptr) << refused;
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

#ifndef _WIN32  // on Windows the module's LoadLibraryA is the real loader's
// A library already loaded is found by the name it was loaded by, as the platform's loader
// finds a loaded module before it goes to the disk: a crew plug-in that every vessel asks for
// costs no walk of the tree after the first. Here the file has been put out of reach since,
// so any look at the disk would refuse it; the same name in other case and slashes is the
// same name, and a name that reaches the file another way is looked up afresh.
TEST_F(Libraries, ALoadedLibraryAskedForAgainByItsNameIsHandedBackWithoutLookingAtTheFile) {
    ASSERT_TRUE(StartSim());
    HMODULE plain = LoadLibraryA("Modules\\Plain.dll");
    ASSERT_NE(plain, nullptr);
    TestTree outside;
    std::filesystem::rename(tree.Path("Modules/Plain.dll"), outside.Path("Plain.dll"));
    std::filesystem::create_symlink(outside.Path("Plain.dll"), tree.Path("Modules/Plain.dll"));
    EXPECT_EQ(LoadLibraryA("Modules\\Plain.dll"), plain);
    EXPECT_EQ(LoadLibraryA("modules/PLAIN.DLL"), plain);
    EXPECT_EQ(LoadLibraryA("Modules\\Plain.dl"), nullptr);
    EXPECT_EQ(LoadLibraryA("Modules\\Plain.dll\\"), nullptr);
    EXPECT_EQ(LoadLibraryA(".\\Modules\\Plain.dll"), nullptr) << "another name: looked up, a link";
}
#endif

TEST_F(Libraries, GetProcAddressFindsOnlyTheLibrarysOwnExports) {
    ASSERT_TRUE(StartSim());
    HMODULE plain = LoadLibraryA("Modules\\Plain.dll");
    ASSERT_NE(plain, nullptr);
    auto answer = reinterpret_cast<AnswerFn>(GetProcAddress(plain, "PlainAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(plain, "NoSuchExport"), nullptr);
    // On Linux, dlsym with a library's handle also searches the libraries it depends on, so a
    // plain lookup could turn up names that the module does not define itself.
    EXPECT_EQ(GetProcAddress(plain, "oapiRand"), nullptr) << "the host's, not the library's";
    EXPECT_EQ(GetProcAddress(plain, "ovcInit"), nullptr);
    // Asked again, each answers as the first time.
    EXPECT_EQ(reinterpret_cast<AnswerFn>(GetProcAddress(plain, "PlainAnswer")), answer);
    EXPECT_EQ(GetProcAddress(plain, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetProcAddress(plain, "oapiRand"), nullptr);
#ifndef _WIN32  // the real GetProcAddress is handed only real libraries
    // The address of a local variable serves as a handle that no load ever returned.
    int notALibrary = 0;
    EXPECT_EQ(GetProcAddress(&notALibrary, "PlainAnswer"), nullptr);
#endif
}

TEST_F(Libraries, HostConfigActivatesPluginsAtStart) {
    // Comment lines with either sign and blank lines are passed over, and the path is matched to
    // Modules/Plain.dll without regard to case.
    ASSERT_TRUE(tree.WriteFile("host.cfg",
                               "; plug-ins\n# also a comment\n\n"
                               "ACTIVATE modules\\plain.dll\n"));
    ASSERT_TRUE(StartSim());
    EXPECT_NE(GetModuleHandleA("Plain.dll"), nullptr);
}

TEST_F(Libraries, HostConfigErrorsFailTheStart) {
    struct Case {
        const char* config;
        const char* mention;
    } cases[] = {
        {"ACTIVATE Modules\\Plain.dll\nACTIVATE\n", "host.cfg:2: ACTIVATE names no plug-in"},
        {"ACTIVATE Modules\\Plain.dll\nACTIVATED Modules\\Plain.dll\n",
         "host.cfg:2: unknown line 'ACTIVATED Modules\\Plain.dll'"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(tree.WriteFile("host.cfg", c.config));
        std::string error;
        // Nothing calls sim::Stop() between the cases, so a failed start has to leave the next one
        // able to run and to report its own error.
        EXPECT_FALSE(StartSim(sim::Options(), &error)) << c.config;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        EXPECT_EQ(GetModuleHandleA("Plain.dll"), nullptr) << "a failed start keeps nothing loaded";
    }
}

// The real host carries on without a plug-in it cannot load; the user is told which and why.
TEST_F(Libraries, APlugInThatCannotBeLoadedIsAWarning) {
    // Broken.dll exists but is no library, while Gone.dll does not exist at all; the two give
    // different reasons in the warnings.
    ASSERT_TRUE(tree.WriteFile("Modules/Broken.dll", "this is no library\n"));
    ASSERT_TRUE(tree.WriteFile("host.cfg",
                               "ACTIVATE Modules\\Gone.dll\nACTIVATE Modules\\Broken.dll\n"
                               "ACTIVATE Modules\\Plain.dll\n"));
    testing::internal::CaptureStderr();
    std::string error;
    // The result is kept and asserted only after the capture has ended: an ASSERT that returned
    // earlier would leave stderr captured for the tests that follow.
    bool started = StartSim(sim::Options(), &error);
    std::string stderrText = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << error;
    EXPECT_NE(GetModuleHandleA("Plain.dll"), nullptr) << "the plug-ins after them are loaded";
    const std::vector<std::string>& warnings = sim::Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "host.cfg:1: plug-in 'Modules\\Gone.dll' not loaded: no such file");
    // rfind with position 0 is a test for a prefix. What follows "cannot load " is left open here
    // and in the stderr check.
    EXPECT_EQ(
        warnings[1].rfind("host.cfg:2: plug-in 'Modules\\Broken.dll' not loaded: cannot load ", 0),
        0u)
        << warnings[1];
    EXPECT_EQ(stderrText.rfind("keldron-sim: warning: host.cfg:1: plug-in 'Modules\\Gone.dll' not "
                               "loaded: no such file\nkeldron-sim: warning: host.cfg:2: ",
                               0),
              0u)
        << stderrText;
}

TEST_F(Libraries, StopEndsVesselsThenUnloadsInReverseOrder) {
    // A copy of the same module under another name, so that its detach line can be told from
    // Plain.dll's.
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "PLAIN.dll", "Early.dll"));
    ASSERT_TRUE(tree.WriteFile("host.cfg", "ACTIVATE Modules\\Early.dll\n"));
    ASSERT_TRUE(StartSim());
    Create("Vessel1");  // loads Probe.dll
    ASSERT_NE(LoadLibraryA("Modules\\Plain.dll"), nullptr);
    // Probe.dll is already loaded, so this vessel adds no module: the load order stays Early,
    // Probe, Plain.
    Create("Vessel2");
    // Ending a vessel runs code in its module, so both ovcExit calls have to come before the first
    // detach. The log is a file because the modules' own log functions cannot be called once they
    // are unloaded.
    sim::Stop();
#ifdef _WIN32  // what a module loads through the real loader stays loaded
    EXPECT_EQ(tree.ReadFile(TREE_LOG_FILE),
              "ovcExit Vessel1\novcExit Vessel2\ndetach Probe.dll\ndetach Early.dll\n");
#else
    EXPECT_EQ(tree.ReadFile(TREE_LOG_FILE),
              "ovcExit Vessel1\novcExit Vessel2\ndetach Plain.dll\ndetach Probe.dll\n"
              "detach Early.dll\n");
#endif
}

TEST_F(Libraries, ACopyAtAnotherPathIsAFreshModule) {
    ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "TESTVESSEL.dll", "Probe2.dll"));
    ASSERT_TRUE(tree.ClassConfig("Probe2", "Probe2"));
    ASSERT_TRUE(StartSim());
    // The one Probe2 vessel is created between two Probe vessels. If the copies shared their
    // state, Two would appear in the first log or One and Three in the second.
    Create("One", "Probe");
    Create("Two", "Probe2");
    Create("Three", "Probe");
    HMODULE first = GetModuleHandleA("Probe.dll");
    HMODULE second = GetModuleHandleA("Probe2.dll");
    ASSERT_NE(first, second);
    auto firstLog = reinterpret_cast<LogFn>(GetProcAddress(first, "ProbeLog"));
    auto secondLog = reinterpret_cast<LogFn>(GetProcAddress(second, "ProbeLog"));
    // The comparison covers the whole log, which begins with the copy's own attach.
    EXPECT_STREQ(secondLog(),
                 "attach Probe2.dll\novcInit Two 1\nSetClassCaps Two\nPostCreation Two\n");
    EXPECT_EQ(std::string(firstLog()).find("Two"), std::string::npos);
    EXPECT_NE(std::string(firstLog()).find("ovcInit Three"), std::string::npos);
}

}  // namespace
