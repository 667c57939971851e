// A hangar's state on a vessel without module: the class set-up, keys, per-step driver and
// dialog run in this process against the host, as the module would run them.
#pragma once

#include <string>

#include "hangar/class_caps.h"
#include "hangar/doors.h"
#include "hangar/hangar_state.h"
#include "hangar/keys.h"
#include "hangar/post_step.h"
#include "tests/crew/crew_world.h"

class HangarLogic : public CrewWorld {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.ClassConfig("UMmu", "UMmu"));
        ASSERT_TRUE(tree.CopyFromBuilt("Meshes/KELDRONBASE6.msh"));
        StartCrewWorld();
        base = SetUpHangar("Base", h, 1000);
    }

    // A vessel `altitude` metres above the ground in free space, set up as a hangar.
    OBJHANDLE SetUpHangar(const char* name, HangarState& state, double altitude) {
        VESSELSTATUS status{};
        status.rpos = _V(6371010.0 + altitude, 0, 0);
        std::string error;
        OBJHANDLE vessel = sim::CreateVessel(name, kPlainClass, status, &error);
        EXPECT_NE(vessel, nullptr) << error;
        VESSEL& v = *sim::Interface(vessel);
        InitDoors(state);
        DefineDoorAnimations(v, state);
        SetHangarClassCaps(v, state);
        return vessel;
    }

    VESSEL& Base() { return *sim::Interface(base); }
    int Press(DWORD key, unsigned char heldKey = 0) {
        char kstate[256] = {};
        if (heldKey) kstate[heldKey] = static_cast<char>(0x80);
        return ConsumeHangarKey(Base(), h, key, true, kstate);
    }
    // One host step of dt, then the hangar's per-step driver.
    void Step(double dt = 0.02) {
        sim::Step(dt);
        HangarPostStep(Base(), h, dt);
    }
    std::string Message() const { return h.message.text; }

    OBJHANDLE base = nullptr;
    HangarState h{};
};
