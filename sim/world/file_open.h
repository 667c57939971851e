// One HostOpenFile call, as the host records it.
#pragma once

#include <string>

namespace sim {

struct FileOpen {
    std::string path;  // host path as given
    std::string mode;  // as given ("rb", "w", "at" ...)
    bool opened = false;
};

}  // namespace sim
