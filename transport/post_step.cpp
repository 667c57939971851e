#include "transport/post_step.h"

#include "crew/arrival_messages.h"
#include "transport/class_caps.h"
#include "transport/transport_state.h"

namespace {

void AnnounceArrival(TransportState& t) {
    const int32_t arrival = t.crew.PollArrivals();
    char refusal[kMessageLineCapacity];
    if (FormatArrivalRefusal(arrival, t.crew.LastRefusedName(), refusal, sizeof refusal))
        return PutMessage(t.message, "%s", refusal);
    if (arrival != kArrivalWalkedIn && arrival != kArrivalTransferred) return;
    const char* name = t.crew.LastArrivalName();
    const char* role = t.crew.RoleByName(name);
    PutMessage(t.message,
               arrival == kArrivalWalkedIn ? "%s \"%s\" aged %i entered into our ship"
                                           : "%s \"%s\" aged %i was transfered to our ship",
               role ? role : "", name, static_cast<int>(t.crew.AgeByName(name)));
}

}  // namespace

void TransportPostStep(TransportState& t) {
    AnnounceArrival(t);
    t.crew.ShowInstallNotice(kTransportClassName);
}
