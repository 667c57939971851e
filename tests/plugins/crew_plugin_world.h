// A world with the stand-in crew plug-in installed: class "UMmu" from its library, a class
// "Plain" without a module, a base vessel, and hand-off files written as crew modules write them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/oapi.h"
#include "host/text.h"
#include "host/vessel.h"
#include "sim/face/motion.h"
#include "sim/face/sim.h"
#include "tests/support/crew_install.h"
#include "tests/support/crew_plugin_access.h"
#include "tests/support/expect_vector.h"
#include "tests/support/lines.h"
#include "tests/support/sim_fixture.h"

class CrewPluginWorld : public SimFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(InstallCrewFiles(tree, CrewInstall()));
        ASSERT_TRUE(tree.ClassConfig(CREW_VESSEL_CLASS, "UMmu"));
        ASSERT_TRUE(tree.ClassConfig("Plain", ""));
        std::string error;
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
        ASSERT_TRUE(LoadScenarioText(kBaseScenario, &error)) << error;
        base = Vessel("Base");
    }

    // Writes one hand-off record to a file of the tree, as a crew module does.
    bool WriteRecord(const char* hostPath, const char* name, const char* mesh, int age, int pulse,
                     int weight, int ejected = 0) {
        EvaHandoffRecord record{};
        CopyText(record.name, sizeof record.name, name);
        CopyText(record.mesh, sizeof record.mesh, mesh);
        record.age = age;
        record.pulse = pulse;
        record.resource = 100;
        record.weight = weight;
        record.ejected = ejected;
        std::string rel = hostPath;
        for (char& c : rel)
            if (c == '\\') c = '/';
        return tree.WriteFile(rel.replace(0, 6, "Config"),
                              std::string(reinterpret_cast<const char*>(&record), sizeof record));
    }

    // A crew vessel created at a point of the base's frame, free flying as crew modules make them.
    OBJHANDLE AddWalker(const std::string& name, const VECTOR3& at) {
        VESSELSTATUS status{};
        EXPECT_TRUE(sim::StatusAt(base, at, &status));
        status.status = 0;
        std::string error;
        OBJHANDLE walker = sim::CreateVessel(name.c_str(), CREW_VESSEL_CLASS, status, &error);
        EXPECT_NE(walker, nullptr) << error;
        return walker;
    }

    // Walks a crew vessel to a point of the base's frame and waits until it is there.
    void WalkTo(OBJHANDLE walker, const VECTOR3& at) {
        std::string error;
        ASSERT_TRUE(sim::Walk(walker, base, at, &error)) << error;
        for (int i = 0; i < 10000 && sim::Walking(walker); ++i) StepOnce();
        ASSERT_FALSE(sim::Walking(walker));
        StepOnce();  // the crew vessel's own step after arriving
    }

    // The ids of the vessel's points for parents, comma separated, and the last one's position.
    static std::string ParentPointIds(OBJHANDLE vessel, VECTOR3* lastPosition = nullptr) {
        VESSEL* v = oapiGetVesselInterface(vessel);
        std::string ids;
        for (DWORD i = 0; i < v->AttachmentCount(true); ++i) {
            ATTACHMENTHANDLE point = v->GetAttachmentHandle(true, i);
            ids += (i ? "," : "") + std::string(v->GetAttachmentId(point));
            VECTOR3 pos, dir, rot;
            v->GetAttachmentParams(point, pos, dir, rot);
            if (lastPosition) *lastPosition = pos;
        }
        return ids;
    }

    static constexpr const char* kBaseScenario =
        "BEGIN_SHIPS\nBase:Plain\n  STATUS Landed Earth\n  POS 10.0000000 20.0000000\n"
        "  HEADING 90.0000\nEND\nEND_SHIPS\n";

    OBJHANDLE base = nullptr;
};
