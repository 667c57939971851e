// A crew world with one plain vessel "Kit" whose crew manager is set up with the kit, as a
// vessel module's class set-up would, and a console over its state.
#pragma once

#include "tests/crew/crew_world.h"
#include "vessel_kit/crew_console.h"
#include "vessel_kit/crew_set_up.h"
#include "vessel_kit/hud_message.h"

// A vessel's own texts, unlike either vessel module's, so that a test sees they are the ones
// used.
constexpr CrewConsoleTexts kKitTexts = {"Next %i/%s/%s/%i", "Previous %i/%s/%s/%i", 6};

constexpr CrewSetUp kKitSetUp = {{-2, 2, -1, 1, -3, 3}, {0, 0, 5}, {0, 1, 0}, 6};

const DefaultMember kKitCrew[] = {
    {"Ana Vey", 30, 60, 70, "Capt"},
    {"Bo Lind", 40, 62, 80, "Eng"},
    {"Cy Moor", 50, 64, 90, nullptr},
};

class KitWorld : public CrewWorld {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.ClassConfig("UMmu", "UMmu"));
        StartCrewWorld();
        vessel = AddVessel("Kit");
        ASSERT_NE(vessel, nullptr);
        BindCrew(KitVessel(), crew, kKitSetUp);
        EnrolDefaultCrew(crew, kKitCrew);
    }

    VESSEL& KitVessel() { return *sim::Interface(vessel); }
    bool Press(DWORD key) {
        return PerformCrewConsoleKey({crew, slot, message, kKitTexts}, KitVessel(), key);
    }
    std::string Message() const { return message.text; }

    OBJHANDLE vessel = nullptr;
    CrewManager crew{};
    int32_t slot = 0;
    HudMessage message{};
};
