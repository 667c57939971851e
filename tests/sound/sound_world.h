// A world for the sound connection's own tests: a tree with the sound plug-in build asked for,
// plain vessels (no module) to connect, and the sound log read back from the tree's root.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sim/face/sim.h"
#include "sound/sound_link.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/sound_install.h"

class SoundWorld : public SimFixture {
  protected:
    // The connection code lives in this test program, not in a module the host unloads: each
    // world starts with an empty link, as a freshly loaded module does.
    void StartSoundWorld(SoundPluginBuild build) {
        TheSoundLink() = SoundPluginLink{};
        ASSERT_TRUE(InstallSoundPlugin(tree, build));
        ASSERT_TRUE(tree.ClassConfig("Plain", ""));
        std::string error;
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    }

    // A vessel of class "Plain" 1 km above the surface.
    OBJHANDLE AddVessel(const std::string& name) {
        VESSELSTATUS status{};
        status.rpos = _V(6371010.0 + 1000.0, 0, 0);
        return SimFixture::AddVessel(name, "Plain", status);
    }

    std::string SoundLog() const { return tree.ReadTextFile(kSoundLogName); }
};

// The log's first three lines, written when the file is created.
constexpr char kLogHeader[] = "Orbiter Sound Log Started\n*****************************\n\n";

// One entry as the connection writes it: 38 '-', the message, the empty second text.
inline std::string LogEntry(const std::string& message) {
    return "--------------------------------------\n" + message + "\n\n";
}

constexpr char kNotActivated[] =
    "ERR01= Vessel->ConnectToOrbiterSoundDLL3: Unable to connect to OrbiterSound 3.5 - not "
    "installed or activated";
