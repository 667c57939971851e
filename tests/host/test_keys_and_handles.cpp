// Key states as the host hands them to a module, and object handles in their 32-bit form.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "host/handle32.h"
#include "host/keys.h"

namespace {

TEST(KeyState, ShiftOrControlOnEitherSideIsAModifier) {
    // The key codes of left and right Shift and Control, and the "down" bit of a key state.
    const unsigned modifiers[] = {0x2A, 0x36, 0x1D, 0x9D};
    for (unsigned key : modifiers) {
        char state[256];
        memset(state, 0, sizeof state);
        state[key] = static_cast<char>(0x80);
        EXPECT_TRUE(ModifierHeld(state)) << std::hex << key;
        state[key] = 0x7F;
        EXPECT_FALSE(ModifierHeld(state)) << "only the top bit means down, key " << std::hex << key;
    }
    char state[256];
    memset(state, 0, sizeof state);
    state[0x38] = static_cast<char>(0x80);  // Alt is not a modifier for the module's keys
    EXPECT_FALSE(ModifierHeld(state));
    EXPECT_FALSE(ModifierHeld(nullptr));
}

TEST(Handle32, EveryTokenComesBackUnchanged) {
    const uint32_t tokens[] = {1u, 2u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    for (uint32_t token : tokens) EXPECT_EQ(HandleToU32(HandleFromU32(token)), token);
    EXPECT_EQ(HandleFromU32(0), nullptr);
    EXPECT_EQ(HandleToU32(nullptr), 0u);
}

}  // namespace
