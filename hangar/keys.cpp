#include "hangar/keys.h"

#include "hangar/doors.h"
#include "hangar/hangar_state.h"
#include "host/keys.h"

namespace {

struct DoorKey {
    DWORD key;
    int door;
};

// Door keys work with Shift or Control held, and leave the key to the host (result 0).
const DoorKey kDoorKeys[] = {
    {OAPI_KEY_G, 0}, {OAPI_KEY_O, 1}, {OAPI_KEY_K, 2}, {OAPI_KEY_3, 5},
    {OAPI_KEY_4, 6}, {OAPI_KEY_5, 7}, {OAPI_KEY_6, 8},
};

}  // namespace

int ConsumeHangarKey(VESSEL& vessel, HangarState& h, DWORD key, bool down, const char* kstate) {
    if (!down) return 0;
    for (const DoorKey& k : kDoorKeys) {
        if (k.key == key) {
            ToggleDoor(h, k.door);
            return 0;
        }
    }
    return 0;
}
