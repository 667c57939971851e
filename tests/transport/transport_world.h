// A world in a fresh tree with the built transport module and the crew plug-in installed, and
// one transport "Ferry" landed from a scenario with the focus; driven only through the host.
#pragma once

#include <string>
#include <vector>

#include "sim/face/probe.h"
#include "tests/support/crew_install.h"
#include "tests/support/lines.h"
#include "tests/support/sim_fixture.h"

// Ferry's crew: the transport's own default crew.
constexpr char kFerryCrew[] =
    "  UMMUCREW Capt-Ida_Brannock-34-68-62\n  UMMUCREW Eng-Teo_Marlow-29-72-70\n";

class TransportWorld : public SimFixture {
  protected:
    // Starts the world with a Ferry carrying `lines`.
    void StartWorld(const std::string& lines = kFerryCrew, sim::Options options = sim::Options()) {
        ASSERT_TRUE(InstallCrewFiles(tree, CrewInstall()));
        ASSERT_TRUE(tree.ClassConfig("UMmu", "UMmu"));
        ASSERT_TRUE(tree.InstallModule("KELDRONTRANSPORT.dll", "KELDRONTRANSPORT.dll"));
        ASSERT_TRUE(tree.CopyFromBuilt("Config/Vessels/KELDRONTRANSPORT.cfg"));
        std::string error;
        ASSERT_TRUE(StartSim(options, &error)) << error;
        ASSERT_TRUE(LoadScenarioText(
            "BEGIN_FOCUS\n  Ship Ferry\nEND_FOCUS\n\nBEGIN_SHIPS\nFerry:KELDRONTRANSPORT\n"
            "  STATUS Landed Earth\n  POS -80.66 28.52\n  HEADING 0.00\n" +
                lines + "END\nEND_SHIPS\n",
            &error))
            << error;
        ferry = Vessel("Ferry");
        ASSERT_NE(ferry, nullptr);
    }

    // The text the latest head-up display frame drew, or empty.
    static std::string Drawn() {
        const auto& calls = sim::HudCalls();
        return calls.empty() ? std::string() : calls.front().text;
    }
    // The vessel's dump lines that start with `prefix`.
    static std::vector<std::string> DumpLines(OBJHANDLE vessel, const std::string& prefix) {
        std::vector<std::string> lines;
        sim::DumpVessel(vessel, &lines);
        return LinesStartingWith(lines, prefix);
    }

    OBJHANDLE ferry = nullptr;
};

// The transport's welcome text.
constexpr char kTransportWelcome[] =
    "Transport ready: E=EVA or transfer 1,2=select A=airlock Esc=eject S=info";
