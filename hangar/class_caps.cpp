#include "hangar/class_caps.h"

#include "crew/crew_manager.h"
#include "hangar/hangar_state.h"
#include "host/oapi.h"
#include "host/vessel.h"

namespace {

constexpr WORD kMeshVisibility = 0x13;  // visible from outside and from the cockpit
constexpr int32_t kAirlockOpen = 1;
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

struct DefaultMember {
    const char* name;
    int32_t age, pulse, weight;
    const char* role;  // null: no role
};

const DefaultMember kDefaultCrew[] = {
    {"Milo Corvane", 41, 65, 74, "Capt"},
    {"Greta Lumenora", 27, 67, 55, "Eng"},
    {"Oskar Mendwelle", 15, 70, 45, "Doc"},
    {"Ruben Jr Corvane", 15, 70, 45, nullptr},
};

// Physics of a large, heavy ground structure (metres, kilograms, hangar frame).
constexpr double kSize = 175;
constexpr double kEmptyMass = 10200;
constexpr double kCwZPositive = 0.3, kCwZNegative = 0.3, kCwX = 0.6, kCwY = 0.9;
constexpr double kWingAspect = 0.1;
constexpr double kWingEffectiveness = 0.1;
constexpr VECTOR3 kCrossSections = {21.63, 22.56, 9.82};
constexpr VECTOR3 kPrincipalMoments = {22.05, 22.56, 1.49};
constexpr double kTrimScale = 0.05;
constexpr VECTOR3 kCameraOffset = {0, 10, -3};
constexpr VECTOR3 kTouchdown[3] = {{0, 0.001, 1}, {-1.6, 0.001, -1}, {1.6, 0.001, -1}};

// The airlock box (single precision, as the crew manager takes it) and where crew leaving on
// EVA appear, turned by -1 rad about y.
struct AirlockBox {
    float xMin, xMax, yMin, yMax, zMin, zMax;
};
constexpr AirlockBox kAirlockBox = {-99, -97, -10, 10, -183, -179};
constexpr VECTOR3 kEvaPosition = {-97.7, 0.858, -180.7};
constexpr VECTOR3 kEvaRotation = {0, -1, 0};
constexpr double kAreaHeight = 0;  // every action area lies on the ground

void SetPhysics(const VESSEL& v) {
    v.SetSize(kSize);
    v.SetEmptyMass(kEmptyMass);
    v.SetCW(kCwZPositive, kCwZNegative, kCwX, kCwY);
    v.SetWingAspect(kWingAspect);
    v.SetWingEffectiveness(kWingEffectiveness);
    v.SetCrossSections(kCrossSections);
    v.SetPMI(kPrincipalMoments);
    v.SetTrimScale(kTrimScale);
    v.SetCameraOffset(kCameraOffset);
    v.SetTouchdownPoints(kTouchdown[0], kTouchdown[1], kTouchdown[2]);
    v.EnableTransponder(true);
}

void SetMesh(const VESSEL& v, HangarState& h) {
    h.mesh = oapiLoadMeshGlobal(kHangarMeshName);
    h.meshIndex = v.AddMesh(h.mesh);
    v.SetMeshVisibilityMode(h.meshIndex, kMeshVisibility);
}

// The crew calls report their own refusals; the set-up goes on whatever they answer.
void SetUpCrew(const VESSEL& v, CrewManager& crew) {
    crew.Attach(v.GetHandle());
    InstalledCrewVersion();
    const AirlockBox& b = kAirlockBox;
    crew.SetAirlockBox(kAirlockOpen, b.xMin, b.xMax, b.yMin, b.yMax, b.zMin, b.zMax);
    crew.SetEvaPose(kEvaPosition, kEvaRotation);
    crew.SetSeatLimit(kHangarSeats);
    // Declared together: the crew module then walks the shared table once for all fourteen.
    constexpr int32_t kAreaCount = sizeof kActionAreas / sizeof kActionAreas[0];
    ActionAreaDeclaration areas[kAreaCount];
    int32_t id = 0;
    for (const DoorArea& a : kActionAreas) {
        areas[id] = {id, a.x, kAreaHeight, a.z, a.radius, kAreaOption, kAreaSound, a.text};
        ++id;
    }
    crew.RegisterActionAreas(areas, kAreaCount, nullptr);
    for (const DefaultMember& m : kDefaultCrew)
        crew.EnrolMember(m.name, m.age, m.pulse, m.weight, m.role);
}

}  // namespace

void SetHangarClassCaps(VESSEL& vessel, HangarState& h) {
    SetPhysics(vessel);
    SetMesh(vessel, h);
    h.selectedSlot = 0;
    SetUpCrew(vessel, h.crew);
    h.selectedSlot = 0;
    ShowMessage(h.message, kWelcomeText);
    h.dialog.stage = 0;
}
