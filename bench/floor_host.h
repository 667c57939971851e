// The floor's host: what any host's SetAnimation must do (find the vessel's record by its
// handle, check the animation id, store the state), with nothing more, in a shared library of
// its own so that the floor pays a call into another library as the module does.
#pragma once

#include <cstdint>

#include "host/host_types.h"

class FloorVessel {
  public:
    // A vessel with `animations` animations at state 0.
    explicit FloorVessel(UINT animations);
    bool SetAnimation(UINT anim, double state) const;
    double AnimationState(UINT anim) const;

  private:
    uint32_t token_;  // the vessel's handle: its index in the host's table of records
};
