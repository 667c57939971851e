// Calls from the host into modules, and the vessel whose callback runs.
#pragma once

#include "host/vessel.h"
#include "sim/world/vessel_record.h"

namespace sim {

// Held while the host calls into a module (into `vessel`, when the call is a vessel's);
// deletions requested meanwhile wait until the outermost scope ends.
class CallbackScope {
  public:
    explicit CallbackScope(VesselRecord* vessel = nullptr);
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

  private:
    const VESSEL* outerCalling_;
};
// The vessel whose callback runs, if any.
VesselRecord* CallingRecord();

}  // namespace sim
