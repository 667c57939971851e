// What a vessel answers the host for a key event.
#pragma once

enum KeyResult : int {
    kKeyLeftToHost = 0,  // not the vessel's, or used but still left to the host
    kKeyTaken = 1,       // the vessel took the key
};
