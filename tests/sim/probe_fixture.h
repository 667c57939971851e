// The host tests' fixture: a tree with the probe vessel module installed as class "Probe", a
// class "Plain" without a module, and access to what the probe records.
#pragma once

#include <string>
#include <vector>

#include "host/vessel.h"
#include "host/win_api.h"
#include "sim/formats/geometry.h"
#include "tests/support/lines.h"
#include "tests/support/scenario_text.h"
#include "tests/support/sim_fixture.h"

using Lines = std::vector<std::string>;

class ProbeFixture : public SimFixture {
  protected:
    typedef const char* (*LogFn)();
    typedef void (*ClearFn)();
    typedef void (*SetHudFn)(OBJHANDLE, const char*, const char*, int);
    typedef void (*DeleteInStepFn)(OBJHANDLE, OBJHANDLE);
    typedef void (*CreateInStepFn)(OBJHANDLE, const char*);
    typedef void (*ListInStepFn)(OBJHANDLE);

    void SetUp() override {
        ASSERT_TRUE(tree.InstallModuleFrom(TestModuleDir(), "TESTVESSEL.dll", "Probe.dll"));
        ASSERT_TRUE(tree.ClassConfig("Probe", "Probe"));
        ASSERT_TRUE(tree.ClassConfig("Plain", ""));
    }

    // A landed vessel block for a scenario.
    static std::string LandedBlock(const std::string& name, const std::string& className,
                                   const std::string& extra = "") {
        return LandedBlockHead(name, className, "10.0000000 20.0000000", "30.0000") + extra +
               "END\n";
    }

    static std::string Scenario(const std::string& ships, const std::string& focus = "") {
        std::string text = "BEGIN_DESC\nA test scenario\nEND_DESC\n";
        if (!focus.empty()) text += "BEGIN_FOCUS\n  Ship " + focus + "\nEND_FOCUS\n";
        return text + "BEGIN_SHIPS\n" + ships + "END_SHIPS\n";
    }

    // Creates a vessel standing on the surface at 0 N 0 E, heading north.
    OBJHANDLE Create(const std::string& name, const std::string& className = "Probe") {
        VESSELSTATUS status{};
        status.rpos = VECTOR3{6371010.0, 0, 0};
        status.arot = sim::AnglesFromRotation(sim::SurfaceRotation(0, 0, 0));
        status.status = 1;
        return AddVessel(name, className, status);
    }

    template <typename Fn>
    Fn ProbeExport(const char* name) {
        HMODULE probe = GetModuleHandleA("Probe.dll");
        EXPECT_NE(probe, nullptr) << "the probe module is not loaded";
        Fn fn = reinterpret_cast<Fn>(GetProcAddress(probe, name));
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }

    std::vector<std::string> ProbeLog() {
        LogFn log = ProbeExport<LogFn>("ProbeLog");
        if (!log) return {};
        return SplitLines(log());
    }

    // The probe's log lines that start with `prefix`.
    std::vector<std::string> ProbeLogOf(const std::string& prefix) {
        return LinesStartingWith(ProbeLog(), prefix);
    }

    void ClearProbeLog() {
        if (ClearFn clear = ProbeExport<ClearFn>("ProbeClearLog")) clear();
    }
};
