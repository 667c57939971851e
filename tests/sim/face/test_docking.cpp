// Docking ports: declared by a module, put together and apart by the host, seen from both
// sides, freed when a mate goes, and kept in scenarios as DOCKINFO lines.
#include <gtest/gtest.h>

#include <cmath>

#include "host/oapi.h"
#include "sim/face/motion.h"
#include "tests/sim/probe_fixture.h"

namespace {

// Builds a world of vessels with docking ports, joins and parts them through the host's own calls,
// and reads the result back through each vessel's interface and through saved scenario text. SetUp
// puts the Docker module and its class into the tree; each test then starts the simulator itself,
// because some of them stop and restart it to load a scenario afresh. Vessels are looked up by
// name at every check, so no pointer is carried from one run into the next. Expected values rest
// on the class having two ports: port 0 at the nose, (0, 0, 5), and port 1 at the side, (2, 0, 0).
class Docking : public ProbeFixture {
  protected:
    void SetUp() override {
        // The base set-up goes first because the module and class file are added to the tree it
        // prepares.
        ProbeFixture::SetUp();
        ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "DOCKER.dll", "Docker.dll"));
        ASSERT_TRUE(tree.ClassConfig("Docker", "Docker"));
    }

    // Nothing is returned, so a failed ASSERT ends only this helper and the calling test runs on.
    void StartWith(const std::string& ships) {
        std::string error;
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
        ASSERT_TRUE(LoadScenarioText(Scenario(ships), &error)) << error;
    }

    // The name must belong to a vessel that exists now: MateAt and PortGlobal use the result
    // without a null check.
    static VESSEL* V(const char* name) { return sim::Interface(sim::FindVessel(name)); }

    // The vessel docked at port n of `name`, by name; "-" when none, "?" without such a port.
    static std::string MateAt(const char* name, UINT n) {
        VESSEL* v = V(name);
        DOCKHANDLE port = v->GetDockHandle(n);
        // A missing port and a free port must stay distinguishable: with two ports, index 2 gives
        // "?", while index 0 with no mate gives "-".
        if (!port) return "?";
        OBJHANDLE mate = v->GetDockStatus(port);
        return mate ? sim::Interface(mate)->GetName() : "-";
    }

    // Local2Rel answers relative to the vessel's reference body, so two results are comparable
    // only when both vessels share that body, as A and B do on Earth.
    static VECTOR3 PortGlobal(const char* name, const VECTOR3& local) {
        VECTOR3 global;
        V(name)->Local2Rel(local, global);
        return global;
    }

    std::string SavedText() {
        std::string error;
        // EXPECT is used because ASSERT cannot return from a function that has a result. The file
        // name matters too: the save and load test opens saved.scn again.
        EXPECT_TRUE(sim::SaveScenario(tree.Path("saved.scn").c_str(), &error)) << error;
        return tree.ReadFile("saved.scn");
    }
};

// The two stand 0.001 degrees of longitude apart, about 100 m at latitude 20, so their ports can
// meet only if docking moves a vessel. Each block ends with a newline so that further blocks can
// be appended.
const char kTwoDockers[] =
    "A:Docker\n  STATUS Landed Earth\n  POS 10.0000000 20.0000000\n  HEADING 30.0000\nEND\n"
    "B:Docker\n  STATUS Landed Earth\n  POS 10.0010000 20.0000000\n  HEADING 30.0000\nEND\n";

TEST_F(Docking, PortsPutTogetherAreSeenFromBothSidesAndMeet) {
    StartWith(std::string(kTwoDockers) + LandedBlock("P", "Plain"));
    EXPECT_EQ(V("A")->DockCount(), 2u);
    EXPECT_EQ(V("P")->DockCount(), 0u);
    EXPECT_EQ(V("P")->GetDockHandle(0), nullptr);
    EXPECT_EQ(MateAt("A", 0), "-");
    EXPECT_EQ(MateAt("A", 2), "?");

    std::string error;
    // The arguments pair up as vessel and port, then mate and its port: A's port 1 takes B's port
    // 0. The different numbers would expose a mix-up of the two sides.
    ASSERT_TRUE(sim::Dock(sim::FindVessel("A"), 1, sim::FindVessel("B"), 0, &error)) << error;
    EXPECT_EQ(MateAt("A", 1), "B");
    EXPECT_EQ(MateAt("B", 0), "A");
    EXPECT_EQ(MateAt("A", 0), "-");
    EXPECT_EQ(MateAt("B", 1), "-");
    // B moved so that its nose port sits on A's side port.
    VECTOR3 side = PortGlobal("A", _V(2, 0, 0)), nose = PortGlobal("B", _V(0, 0, 5));
    // Measured from the Earth's centre a coordinate can reach about 6.4e6 m, where a double
    // resolves about 1e-9, so 1e-6 leaves room for rounding and little else.
    EXPECT_NEAR(side.x, nose.x, 1e-6);
    EXPECT_NEAR(side.y, nose.y, 1e-6);
    EXPECT_NEAR(side.z, nose.z, 1e-6);
    EXPECT_TRUE(V("B")->GroundContact()) << "a landed vessel stays landed";
    // A port handle answers only on its own vessel.
    EXPECT_EQ(V("B")->GetDockStatus(V("A")->GetDockHandle(1)), nullptr);

    // Undocking is asked of B although A was named first when docking; either end must release
    // both.
    ASSERT_TRUE(sim::Undock(sim::FindVessel("B"), 0, &error)) << error;
    EXPECT_EQ(MateAt("A", 1), "-");
    EXPECT_EQ(MateAt("B", 0), "-");
}

TEST_F(Docking, RefusedDockingsSayWhyAndChangeNothing) {
    StartWith(std::string(kTwoDockers) +
              "C:Docker\n  STATUS Landed Earth\n  POS 10.0020000 20.0000000\nEND\n");
    OBJHANDLE a = sim::FindVessel("A"), b = sim::FindVessel("B"), c = sim::FindVessel("C");
    std::string error;
    ASSERT_TRUE(sim::Dock(a, 0, b, 0, &error)) << error;
    VECTOR3 cBefore;
    // Taken after A and B are joined, so that a later difference could come only from a refused
    // call.
    oapiGetGlobalPos(c, &cBefore);
    struct Case {
        OBJHANDLE vessel;
        UINT port;
        OBJHANDLE other;
        UINT otherPort;
        const char* message;
    };
    // A and B hold each other's port 0 here. Bad port numbers and occupied ports are each tried on
    // the first and on the second vessel, since the two are separate arguments.
    const Case cases[] = {
        {a, 1, a, 0, "a vessel cannot dock to itself"},
        {a, 2, c, 0, "'A' has no docking port 2 (it has 2)"},
        {c, 0, a, 7, "'A' has no docking port 7 (it has 2)"},
        {c, 0, a, 0, "port 0 of 'A' is docked to 'B'"},
        {b, 0, c, 1, "port 0 of 'B' is docked to 'A'"},
        {c, 0, nullptr, 0, "no such vessel"},
    };
    for (const Case& k : cases) {
        // Without this, a call that failed silently could pass on the previous row's message.
        error.clear();
        EXPECT_FALSE(sim::Dock(k.vessel, k.port, k.other, k.otherPort, &error)) << k.message;
        EXPECT_EQ(error, k.message);
    }
    VECTOR3 cAfter;
    oapiGetGlobalPos(c, &cAfter);
    // Exact equality is right: no step runs in between, so an untouched position keeps its very
    // bits.
    EXPECT_EQ(cAfter.x, cBefore.x);
    EXPECT_EQ(MateAt("C", 0), "-");
    EXPECT_EQ(MateAt("A", 1), "-");

    // Port 0 exists but is free, port 3 does not exist; the two refusals are worded differently.
    EXPECT_FALSE(sim::Undock(c, 0, &error));
    EXPECT_EQ(error, "nothing is docked at port 0 of 'C'");
    EXPECT_FALSE(sim::Undock(c, 3, &error));
    EXPECT_EQ(error, "'C' has no docking port 3");
}

TEST_F(Docking, ADeletedMateFreesThePort) {
    StartWith(kTwoDockers);
    std::string error;
    ASSERT_TRUE(sim::Dock(sim::FindVessel("A"), 0, sim::FindVessel("B"), 1, &error)) << error;
    ASSERT_TRUE(oapiDeleteVessel(sim::FindVessel("B")));
    EXPECT_EQ(MateAt("A", 0), "-");
    // A line naming the deleted B would make the saved scenario unloadable, as a DOCKINFO with an
    // unknown mate is refused.
    EXPECT_EQ(SavedText().find("DOCKINFO"), std::string::npos);
}

TEST_F(Docking, TheDockedStateIsSavedOnBothSidesAndLoadedBack) {
    StartWith(kTwoDockers);
    std::string error;
    ASSERT_TRUE(sim::Dock(sim::FindVessel("A"), 1, sim::FindVessel("B"), 0, &error)) << error;
    const std::string first = SavedText();
    // The line reads own port, mate's port, mate's name: A writes 1:0,B and B writes 0:1,A. A's
    // position is unchanged because B was the one moved.
    EXPECT_NE(first.find("A:Docker\n  STATUS Landed Earth\n  POS 10.0000000 20.0000000\n"
                         "  HEADING 30.0000\n  DOCKINFO 1:0,B\nEND\n"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("  DOCKINFO 0:1,A\nEND\n"), std::string::npos) << first;

    sim::Stop();
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    // Both vessels carry a line for the same link, so the second one must be accepted as agreeing,
    // not refused as a port already taken.
    ASSERT_TRUE(sim::LoadScenario(tree.Path("saved.scn").c_str(), &error)) << error;
    EXPECT_EQ(MateAt("A", 1), "B");
    EXPECT_EQ(MateAt("B", 0), "A");
    EXPECT_EQ(MateAt("A", 0), "-");
    std::string again;
    ASSERT_TRUE(sim::SaveScenario(tree.Path("again.scn").c_str(), &error)) << error;
    // Comparing the whole text also shows that B's moved position survives the round trip digit
    // for digit.
    EXPECT_EQ(tree.ReadFile("again.scn"), first);
}

TEST_F(Docking, ALineOnOneSideIsEnoughAndBadLinesRefuseTheScenario) {
    std::string error;
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    const std::string b = "B:Docker\n  STATUS Landed Earth\n  POS 10.001 20\nEND\n";
    // The keyword is in lower case and B's block comes after the line that names it, so neither
    // letter case nor block order may matter.
    ASSERT_TRUE(LoadScenarioText(
        Scenario("A:Docker\n  STATUS Landed Earth\n  POS 10 20\n  dockinfo 0:1,B\nEND\n" + b),
        &error))
        << error;
    EXPECT_EQ(MateAt("A", 0), "B");
    EXPECT_EQ(MateAt("B", 1), "A");

    struct Case {
        const char* line;
        const char* message;
    };
    // Each row spoils one thing: an unknown mate, the vessel itself as mate, an own port out of
    // range, a mate's port out of range.
    const Case cases[] = {
        {"DOCKINFO 0:1,Nobody", "vessel 'A': DOCKINFO 0:1,Nobody: no other vessel of that name"},
        {"DOCKINFO 0:0,A", "vessel 'A': DOCKINFO 0:0,A: no other vessel of that name"},
        {"DOCKINFO 2:0,B", "vessel 'A': DOCKINFO 2:0,B: no such docking port"},
        {"DOCKINFO 0:5,B", "vessel 'A': DOCKINFO 0:5,B: no such docking port"},
    };
    for (const Case& c : cases) {
        // Every row gets a new run, so A and B from the previous load cannot satisfy or upset this
        // one.
        sim::Stop();
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
        const std::string a =
            std::string("A:Docker\n  STATUS Landed Earth\n  POS 10 20\n  ") + c.line + "\nEND\n";
        EXPECT_FALSE(LoadScenarioText(Scenario(a + b), &error)) << c.line;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(sim::FindVessel("A"), nullptr) << "nothing of a refused scenario stays";
    }
    // Two vessels that both claim one port.
    sim::Stop();
    ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    // B has no line of its own; A and C both ask for its port 0. A's claim stands and the error
    // names C, the later one.
    EXPECT_FALSE(LoadScenarioText(
        Scenario(
            "A:Docker\n  POS 10 20\n  DOCKINFO 0:0,B\nEND\n"
            "B:Docker\n  POS 10.001 20\nEND\nC:Docker\n  POS 10.002 20\n  DOCKINFO 0:0,B\nEND\n"),
        &error));
    EXPECT_NE(error.find("vessel 'C': DOCKINFO 0:0,B: the port is docked to another vessel"),
              std::string::npos)
        << error;
}

}  // namespace
