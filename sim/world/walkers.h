// Crew vessels on foot, moved by the host once per step toward a point in a reference
// vessel's frame.
#pragma once

namespace sim {

// Moves every walking crew vessel on by one step of `seconds`, at kWalkSpeed (motion.h).
void AdvanceWalkers(double seconds);

}  // namespace sim
