// What play shows of the hangar's doors besides what its mesh and scenario lines tell: the key
// that works each door.
#pragma once

namespace app::play {

constexpr const char* kHangarClass = "KELDRONBASE2";

// The key of DOORn, "-" for a door without one (the airlock doors) or no door of the hangar.
const char* HangarDoorKey(int number);

}  // namespace app::play
