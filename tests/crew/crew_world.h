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
#include "sim/sim.h"
#include "tests/support/sim_fixture.h"

// Class of the owner vessels: no module, so the host gives a plain VESSEL2.
constexpr char kPlainClass[] = "PlainBase";

struct CrewTreeOptions {
    bool plugin = true;           // Modules/UMmu.dll present
    const char* version = "2.0";  // Meshes/UMmu/ver.dtf text; null: no version file
};

class CrewWorld : public SimFixture {
  protected:
    // Lays out the tree and starts the world on it.
    void StartCrewWorld(const CrewTreeOptions& options = CrewTreeOptions()) {
        ASSERT_TRUE(tree.MakeFolder("Config/UMMUIdConfig"));
        ASSERT_TRUE(tree.ClassConfig(kPlainClass, ""));
        if (options.plugin) {
            ASSERT_TRUE(tree.InstallModule("UMmu.dll", "UMmu.dll"));
        }
        if (options.version) {
            ASSERT_TRUE(tree.WriteFile("Meshes/UMmu/ver.dtf", options.version));
        }
        std::string error;
        ASSERT_TRUE(StartSim(sim::Options(), &error)) << error;
    }

    // A plain vessel in free space, `index` metres apart from the others along z.
    OBJHANDLE AddVessel(const std::string& name, int index = 0) {
        VESSELSTATUS status{};
        status.rpos = _V(6371010.0 + 1000.0, 0, 10.0 * index);
        status.status = 0;
        std::string error;
        OBJHANDLE vessel = sim::CreateVessel(name.c_str(), kPlainClass, status, &error);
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
        ASSERT_EQ(crew.readyFlags, kReady);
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
        if (!id || std::string(id) != kAirlockAttachmentId) continue;
        if (++out.points == 1) {
            out.found = true;
            v->GetAttachmentParams(point, out.position, out.direction, out.rotation);
        }
    }
    return out;
}

inline void ExpectVector(const VECTOR3& v, double x, double y, double z, const char* what) {
    EXPECT_EQ(v.x, x) << what;
    EXPECT_EQ(v.y, y) << what;
    EXPECT_EQ(v.z, z) << what;
}

// The stand-in crew plug-in as a test reaches it: its table, its trigger entry and its log.
struct CrewPluginAccess {
    template <typename Fn>
    static Fn Export(const char* name) {
        HMODULE library = LoadLibraryA(CREW_PLUGIN_LIBRARY);
        if (!library) return nullptr;
        FARPROC entry = GetProcAddress(library, name);
        return entry ? reinterpret_cast<Fn>(entry) : nullptr;
    }
    static ActionAreaTable* Table() {
        auto fn = Export<GetActionStructureAdressFn>(CREW_PLUGIN_TABLE_EXPORT);
        return fn ? fn() : nullptr;
    }
    // Fires area `id` of the vessel as a walking crew member would.
    static void Trigger(OBJHANDLE vessel, int32_t id) {
        auto fn = Export<void (*)(uint32_t, int32_t)>("CrewPluginTrigger");
        ASSERT_NE(fn, nullptr);
        fn(HandleToU32(vessel), id);
    }
    static std::string Log() {
        auto fn = Export<const char* (*)()>("CrewPluginLog");
        return fn ? fn() : "";
    }
    static void ClearLog() {
        auto fn = Export<void (*)()>("CrewPluginClearLog");
        if (fn) fn();
    }
};

// How often `needle` occurs in `text`.
inline int Occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}
