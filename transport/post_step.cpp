/*
 * Polls and announces arrivals before the crew module's install notice gets its turn.
 */
#include "transport/post_step.h"

#include "transport/class_caps.h"
#include "transport/transport_state.h"
#include "vessel_kit/arrival_message.h"

void TransportPostStep(TransportState& t) {
    AnnounceArrival(t.crew, t.message);
    t.crew.ShowInstallNotice(kTransportClassName);
}
