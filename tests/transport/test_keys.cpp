// The transport's keys through the host: the crew console with the transport's own texts, the
// airlock key, and every key left to the host while Shift or Control is held.
#include <gtest/gtest.h>

#include <string>

#include "host/keys.h"
#include "tests/transport/transport_world.h"

namespace {

class TransportKeys : public TransportWorld {
  protected:
    void SetUp() override { StartWorld(); }
    // The line after a key press; "before" is put up first, so it stays where nothing is shown.
    std::string MessageAfter(DWORD key, unsigned modifiers, int* result) {
        *result = PressKey(key, modifiers);
        StepOnce(0.02);
        return Drawn();
    }
};

TEST_F(TransportKeys, EachKeyGivesItsResultAndMessage) {
    const char* kSelect1 =
        "Slot 1 Eng \"Teo Marlow\" aged 29 selected, press \"E\" for EVA or transfer";
    const char* kSelect0 =
        "Slot 0 Capt \"Ida Brannock\" aged 34 selected, press \"E\" for EVA or transfer";
    const struct {
        DWORD key;
        unsigned modifiers;
        int result;
        const char* message;  // null: the line stays as it was
    } cases[] = {
        {OAPI_KEY_S, 0, 1, "2 souls aboard ship Ferry, 2 seats available"},
        {OAPI_KEY_1, 0, 1, kSelect1},
        {OAPI_KEY_1, 0, 1, kSelect1},  // stops at the last member
        {OAPI_KEY_2, 0, 1, kSelect0},
        {OAPI_KEY_2, 0, 1, kSelect0},  // stops at 0
        {OAPI_KEY_A, 0, 1, "Airlock closed"},
        {OAPI_KEY_A, 0, 1, "Airlock open"},
        {OAPI_KEY_S, sim::kShift, 0, nullptr},
        {OAPI_KEY_A, sim::kCtrl, 0, nullptr},
        {OAPI_KEY_1, sim::kShift, 0, nullptr},
        {OAPI_KEY_C, 0, 0, nullptr},  // the hangar's keys are not the transport's
        {OAPI_KEY_M, 0, 0, nullptr},
        {OAPI_KEY_G, 0, 0, nullptr},
        {OAPI_KEY_D, 0, 0, nullptr},
    };
    std::string shown = kTransportWelcome;
    int row = 0;
    for (const auto& c : cases) {
        int result = -1;
        const std::string drawn = MessageAfter(c.key, c.modifiers, &result);
        if (c.message) shown = c.message;
        EXPECT_EQ(result, c.result) << "row " << row;
        EXPECT_EQ(drawn, shown) << "row " << row;
        ++row;
    }
}

TEST_F(TransportKeys, TheAirlockKeyStopsAndAllowsEva) {
    int result = 0;
    ASSERT_EQ(MessageAfter(OAPI_KEY_A, 0, &result), "Airlock closed");
    EXPECT_EQ(MessageAfter(OAPI_KEY_E, 0, &result), "Error, airlock is closed, unable to EVA");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Vessel("UMmu_Capt-Ida_Brannock"), nullptr);

    ASSERT_EQ(MessageAfter(OAPI_KEY_A, 0, &result), "Airlock open");
    EXPECT_EQ(MessageAfter(OAPI_KEY_E, 0, &result), "EVA OK - Ida Brannock left the ship");
    EXPECT_NE(Vessel("UMmu_Capt-Ida_Brannock"), nullptr);
    EXPECT_EQ(MessageAfter(OAPI_KEY_S, 0, &result), "1 souls aboard ship Ferry, 3 seats available");
}

TEST_F(TransportKeys, EjectShowsWhoLeftAndTheSelectionGoesBackToTheFirstSlot) {
    int result = 0;
    MessageAfter(OAPI_KEY_1, 0, &result);
    EXPECT_EQ(MessageAfter(OAPI_KEY_ESCAPE, 0, &result), "Teo Marlow EJECTED");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(MessageAfter(OAPI_KEY_ESCAPE, sim::kCtrl, &result), "Teo Marlow EJECTED");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(MessageAfter(OAPI_KEY_ESCAPE, 0, &result), "Ida Brannock EJECTED");
    EXPECT_EQ(MessageAfter(OAPI_KEY_1, 0, &result), "Sorry no one aboard unable to select");
    EXPECT_EQ(MessageAfter(OAPI_KEY_E, 0, &result), "Error, no one on board, unable to EVA");
}

}  // namespace
