#include "hangar/class_caps.h"

#include "crew/crew_manager.h"
#include "hangar/hangar_state.h"
#include "host/oapi.h"
#include "host/vessel.h"
#include "vessel_kit/crew_set_up.h"
#include "vessel_kit/hud_message.h"
#include "vessel_kit/vessel_physics.h"

namespace {

constexpr WORD kMeshVisibility = 0x13;  // visible from outside and from the cockpit
constexpr int32_t kAreaOption = 1;
constexpr const char kAreaSound[] = "action_door.wav";

struct DoorArea {
    double x, z, radius;
    const char* text;
};

// Action areas near the doors, by id; all on the ground (y = 0).
const DoorArea kActionAreas[] = {
    {-97.74154, -178.406, 2, "Open/Close Inner Airlock Doors"},
    {-97.48835, -182.9494, 2, "Open/Close Outer Airlock Doors"},
    {151.5493, 112.2137, 8, "Open/Close Storage1"},
    {151.9841, 24.42339, 8, "Open/Close Storage1"},
    {151.3511, -28.44929, 8, "Open/Close Storage2"},
    {151.3511, -28.44929, 8, "Open/Close Storage2"},
    {-151.4557, -29.06965, 8, "Open/Close Storage3"},
    {-151.4984, -151.2548, 8, "Open/Close Storage3"},
    {-151.991, 112.2137, 8, "Open/Close Storage4"},
    {-152.0337, 25.05727, 8, "Open/Close Storage4"},
    {-14.9829, -181.1753, 8, "Open/Close Rear door"},
    {13.85118, -181.9311, 8, "Open/Close Rear Door"},
    {110.9091, 144.4968, 8, "Open/Close Front door"},
    {-110.936, 144.7169, 8, "Open/Close Front Door"},
};

const DefaultMember kDefaultCrew[] = {
    {"Milo Corvane", 41, 65, 74, "Capt"},
    {"Greta Lumenora", 27, 67, 55, "Eng"},
    {"Oskar Mendwelle", 15, 70, 45, "Doc"},
    {"Ruben Jr Corvane", 15, 70, 45, nullptr},
};

// Physics of a large, heavy ground structure (metres, kilograms, hangar frame).
// clang-format off
constexpr VesselPhysics kPhysics = {
    175, 10200, {0.3, 0.3, 0.6, 0.9},                       // size, empty mass, drag
    0.1, 0.1, {21.63, 22.56, 9.82}, {22.05, 22.56, 1.49},   // wing, cross sections, moments
    0.05, {0, 10, -3},                                      // trim scale, camera offset
    {{0, 0.001, 1}, {-1.6, 0.001, -1}, {1.6, 0.001, -1}}};  // touchdown points
// clang-format on

// The airlock box, and where crew leaving on EVA appear, turned by -1 rad about y.
constexpr CrewSetUp kCrewSetUp = {
    {-99, -97, -10, 10, -183, -179},
    {-97.7, 0.858, -180.7},
    {0, -1, 0},
    kHangarSeats,
};

constexpr double kAreaHeight = 0;  // every action area lies on the ground

void SetMesh(const VESSEL& v, HangarState& h) {
    h.mesh = oapiLoadMeshGlobal(kHangarMeshName);
    h.meshIndex = v.AddMesh(h.mesh);
    v.SetMeshVisibilityMode(h.meshIndex, kMeshVisibility);
}

// The crew calls report their own refusals; the set-up goes on whatever they answer.
void SetUpCrew(const VESSEL& v, CrewManager& crew) {
    BindCrew(v, crew, kCrewSetUp);
    // Declared together: the crew module then walks the shared table once for all fourteen.
    constexpr int32_t kAreaCount = sizeof kActionAreas / sizeof kActionAreas[0];
    ActionAreaDeclaration areas[kAreaCount];
    int32_t id = 0;
    for (const DoorArea& a : kActionAreas) {
        areas[id] = {id, a.x, kAreaHeight, a.z, a.radius, kAreaOption, kAreaSound, a.text};
        ++id;
    }
    crew.RegisterActionAreas(areas, kAreaCount, nullptr);
    EnrolDefaultCrew(crew, kDefaultCrew);
}

}  // namespace

void SetHangarClassCaps(VESSEL& vessel, HangarState& h) {
    ApplyPhysics(vessel, kPhysics);
    SetMesh(vessel, h);
    SetUpCrew(vessel, h.crew);
    h.selectedSlot = 0;
    ShowMessage(h.message, kWelcomeText);
    h.dialog.stage = 0;
}
