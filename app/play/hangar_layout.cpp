#include "app/play/hangar_layout.h"

namespace app::play {

namespace {

const HangarDoor kDoors[kHangarDoorCount] = {
    {"front door", "G", "12 13", 20, {20, 37, 21, 38, 22, 39, 23, 40, 24, 41,
                                      19, 42, 18, 43, 17, 44, 16, 45, 15, 46}},
    {"second large door", "O", "-", 20, {10, 27, 11, 28, 12, 29, 13, 30, 14, 31,
                                         9,  32, 8,  33, 7,  34, 6,  35, 5,  36}},
    {"rear door", "K", "10 11", 4, {26, 4, 25, 3}},
    {"inner airlock door", "-", "0", 1, {55}},
    {"outer airlock door", "-", "1", 2, {54, 56}},
    {"storage bay 1", "3", "2 3", 6, {77, 61, 78, 62, 79, 63}},
    {"storage bay 2", "4", "4 5", 8, {74, 83, 73, 82, 72, 81, 71, 80}},
    {"storage bay 3", "5", "6 7", 8, {70, 87, 69, 86, 68, 85, 67, 84}},
    {"storage bay 4", "6", "8 9", 6, {64, 90, 89, 65, 66, 88}},
};

}  // namespace

const HangarDoor& HangarDoorInfo(int number) {
    if (number < 0 || number >= kHangarDoorCount) number = 0;
    return kDoors[number];
}

}  // namespace app::play
