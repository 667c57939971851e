// Keyboard scan codes as the host reports them, and the modifier entries of its key state.
#pragma once

constexpr unsigned OAPI_KEY_ESCAPE = 0x01;
constexpr unsigned OAPI_KEY_1 = 0x02;
constexpr unsigned OAPI_KEY_2 = 0x03;
constexpr unsigned OAPI_KEY_3 = 0x04;
constexpr unsigned OAPI_KEY_4 = 0x05;
constexpr unsigned OAPI_KEY_5 = 0x06;
constexpr unsigned OAPI_KEY_6 = 0x07;
constexpr unsigned OAPI_KEY_E = 0x12;
constexpr unsigned OAPI_KEY_O = 0x18;
constexpr unsigned OAPI_KEY_LCONTROL = 0x1D;
constexpr unsigned OAPI_KEY_A = 0x1E;
constexpr unsigned OAPI_KEY_S = 0x1F;
constexpr unsigned OAPI_KEY_D = 0x20;
constexpr unsigned OAPI_KEY_G = 0x22;
constexpr unsigned OAPI_KEY_K = 0x25;
constexpr unsigned OAPI_KEY_LSHIFT = 0x2A;
constexpr unsigned OAPI_KEY_C = 0x2E;
constexpr unsigned OAPI_KEY_M = 0x32;
constexpr unsigned OAPI_KEY_RSHIFT = 0x36;
constexpr unsigned OAPI_KEY_RCONTROL = 0x9D;

// A key-state entry is held when this bit is set.
constexpr unsigned char OAPI_KEYDOWN_BIT = 0x80;
inline bool KeyHeld(const char* kstate, unsigned key) {
    return (static_cast<unsigned char>(kstate[key]) & OAPI_KEYDOWN_BIT) != 0;
}

// A Shift or Control key held in the key state given with an event; false without a state.
inline bool ModifierHeld(const char* kstate) {
    return kstate && (KeyHeld(kstate, OAPI_KEY_LSHIFT) || KeyHeld(kstate, OAPI_KEY_RSHIFT) ||
                      KeyHeld(kstate, OAPI_KEY_LCONTROL) || KeyHeld(kstate, OAPI_KEY_RCONTROL));
}
