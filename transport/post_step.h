// What the transport does after every simulation step.
#pragma once

struct TransportState;

// Takes aboard and announces crew who walked into the airlock or were transferred from the
// docked vessel, then lets the crew module show its installation notice.
void TransportPostStep(TransportState& t);
