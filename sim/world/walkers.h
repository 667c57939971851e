// Crew vessels on foot, moved by the host once per step toward a point in a reference
// vessel's frame.
#pragma once

namespace sim {

constexpr double kWalkSpeed = 1.5;  // m/s of simulation time, crew vessels on the ground

// Moves every walking crew vessel on by one step of `seconds`, at kWalkSpeed.
void AdvanceWalkers(double seconds);

}  // namespace sim
