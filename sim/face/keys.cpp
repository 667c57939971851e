// Buffered key presses to the focus vessel (sim.h), with the keyboard state the host hands
// along, and keys by their names.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "host/keys.h"
#include "host/text.h"
#include "sim/face/sim.h"
#include "sim/world/callbacks.h"
#include "sim/world/hud.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// Translates key names into scan codes and delivers one key press to the focus vessel. A press is
// two calls to the vessel, down and then up, made within one callback scope and sharing one array
// of held keys. That array is built afresh for each press, so no key stays held from one press to
// the next.
constexpr int kKeyStateSize = 256;

struct NamedKey {
    char name;
    DWORD code;  // scan code, set 1
};

constexpr NamedKey kLetterAndDigitKeys[] = {
    {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14}, {'Y', 0x15},
    {'U', 0x16}, {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {'A', 0x1E}, {'S', 0x1F},
    {'D', 0x20}, {'F', 0x21}, {'G', 0x22}, {'H', 0x23}, {'J', 0x24}, {'K', 0x25},
    {'L', 0x26}, {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30},
    {'N', 0x31}, {'M', 0x32}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05},
    {'5', 0x06}, {'6', 0x07}, {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B},
};

// Takes one or two hex digits after the prefix, so the code is at most 0xFF and has a place in the
// key state. "0x22" gives 0x22, the code of G; "0x" and "0x100" are refused and leave *key alone.
bool HexKeyCode(const char* name, DWORD* key) {
    if (!StartsWithIgnoreCase(name, "0x")) return false;
    const char* digits = name + 2;
    size_t count = strlen(digits);
    if (count < 1 || count > 2) return false;
    // Each character is checked first because strtoul alone would also take a sign or leading
    // blanks.
    for (size_t i = 0; i < count; ++i)
        if (!isxdigit(static_cast<unsigned char>(digits[i]))) return false;
    *key = static_cast<DWORD>(strtoul(digits, nullptr, 16));
    return true;
}

}  // namespace

bool KeyCodeByName(const char* name, DWORD* key) {
    if (!name || !key) return false;
    if (EqualsIgnoreCase(name, "Esc")) {
        *key = OAPI_KEY_ESCAPE;
        return true;
    }
    // A single character is looked up in the table only, so "5" gives scan code 0x06, not 5.
    if (name[0] != '\0' && name[1] == '\0') {
        for (const NamedKey& named : kLetterAndDigitKeys)
            if (AsciiLower(named.name) == AsciiLower(name[0])) {
                *key = named.code;
                return true;
            }
        return false;
    }
    return HexKeyCode(name, key);
}

int PressKey(DWORD key, unsigned modifiers) {
    VesselRecord* focus = FocusRecord();
    if (!focus) return -1;
    char kstate[kKeyStateSize] = {};
    const char held = static_cast<char>(OAPI_KEYDOWN_BIT);
    // A code of 256 or more has no place in the array but is still passed to the vessel.
    if (key < kKeyStateSize) kstate[key] = held;
    if (modifiers & kShift) kstate[OAPI_KEY_LSHIFT] = held;
    if (modifiers & kCtrl) kstate[OAPI_KEY_LCONTROL] = held;
    int result = 0;
    NoteChange(focus, kKeyPressed);  // what the vessel keeps to itself may change
    if (focus->callbacks) {
        CallbackScope scope(focus);
        result = focus->callbacks->clbkConsumeBufferedKey(key, true, kstate);
        // The press may have left the vessel unable to take calls, so that is checked again before
        // the release. The release's answer is dropped.
        if (Callable(focus)) focus->callbacks->clbkConsumeBufferedKey(key, false, kstate);
    }
    ReportDebugLine();
    return result;
}

}  // namespace sim
