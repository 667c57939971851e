// A world for crew tests: a temporary add-on tree with (or without) the crew plug-in, its
// version file and role files, and plain vessels (a class config without a module) to own
// crew managers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "crew/crew_manager.h"
#include "host/handle32.h"
#include "host/oapi.h"
#include "host/vessel.h"
#include "host/win_api.h"
#include "sim/face/sim.h"
#include "tests/support/crew_install.h"
#include "tests/support/crew_plugin_access.h"
#include "tests/support/expect_vector.h"
#include "tests/support/lines.h"
#include "tests/support/sim_fixture.h"

// Class of the owner vessels: no module, so the host gives a plain VESSEL2.
constexpr char kPlainClass[] = "PlainBase";

class CrewWorld : public SimFixture {
  protected:
    // Lays out the tree and starts the world on it.
    void StartCrewWorld(const CrewInstall& crew = CrewInstall()) {
        ASSERT_TRUE(InstallCrewFiles(tree, crew));
        ASSERT_TRUE(tree.ClassConfig(kPlainClass, ""));
        std::string error;
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    }

    // A vessel in free space, `index` times 10 metres apart from the others along z; a plain
    // vessel unless another class is named.
    OBJHANDLE AddVessel(const std::string& name, int index = 0,
                        const char* className = kPlainClass) {
        VESSELSTATUS status{};
        status.rpos = _V(6371010.0 + 1000.0, 0, 10.0 * index);
        status.status = 0;
        std::string error;
        OBJHANDLE vessel = sim::CreateVessel(name.c_str(), className, status, &error);
        EXPECT_NE(vessel, nullptr) << error;
        return vessel;
    }

    // The hangar's set-up: Attach, airlock box, EVA pose, four seats, four default members.
    void HangarSetUp(CrewManager& crew, OBJHANDLE vessel) {
        ASSERT_EQ(crew.Attach(vessel), 1);
        ASSERT_EQ(crew.SetAirlockBox(1, -99, -97, -10, 10, -183, -179), 1);
        ASSERT_EQ(crew.SetEvaPose(_V(-97.7, 0.858, -180.7), _V(0, -1, 0)), 1);
        ASSERT_EQ(crew.SetSeatLimit(4), 1);
        ASSERT_EQ(crew.EnrolMember("Milo Corvane", 41, 65, 74, "Capt"), 1);
        ASSERT_EQ(crew.EnrolMember("Greta Lumenora", 27, 67, 55, "Eng"), 1);
        ASSERT_EQ(crew.EnrolMember("Oskar Mendwelle", 15, 70, 45, "Doc"), 1);
        ASSERT_EQ(crew.EnrolMember("Ruben Jr Corvane", 15, 70, 45, nullptr), 1);
    }

    // A manager that is attached and has its airlock box: ready (readyFlags 3), eight seats.
    void ReadyManager(CrewManager& crew, OBJHANDLE vessel) {
        ASSERT_EQ(crew.Attach(vessel), 1);
        ASSERT_EQ(crew.SetAirlockBox(1, -1, 1, -1, 1, -1, 1), 1);
        ASSERT_EQ(crew.readyFlags, 3u);
    }
};

// The vectors of a vessel's airlock attachment point, found by id among its points for
// children.
struct PublishedAirlock {
    bool found = false;
    int points = 0;  // how many points for children carry the id
    VECTOR3 position{}, direction{}, rotation{};
};

inline PublishedAirlock ReadAirlock(OBJHANDLE vessel) {
    PublishedAirlock out;
    VESSEL* v = oapiGetVesselInterface(vessel);
    if (!v) return out;
    for (DWORD i = 0; i < v->AttachmentCount(false); ++i) {
        ATTACHMENTHANDLE point = v->GetAttachmentHandle(false, i);
        const char* id = v->GetAttachmentId(point);
        if (!id || std::string(id) != "UMmu") continue;
        if (++out.points == 1) {
            out.found = true;
            v->GetAttachmentParams(point, out.position, out.direction, out.rotation);
        }
    }
    return out;
}
