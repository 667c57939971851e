/*
 * Looks a door's key up in a fixed table by its number, with a range check before the index.
 */
#include "app/play/hangar_layout.h"

namespace app::play {

namespace {

constexpr int kHangarDoorCount = 9;
constexpr const char* kDoorKeys[kHangarDoorCount] = {"G", "O", "K", "-", "-", "3", "4", "5", "6"};

}  // namespace

const char* HangarDoorKey(int number) {
    return number >= 0 && number < kHangarDoorCount ? kDoorKeys[number] : "-";
}

}  // namespace app::play
