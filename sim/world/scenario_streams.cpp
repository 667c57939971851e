// Scenario handles registered with the world while they live.
#include "sim/world/scenario_streams.h"

#include <algorithm>
#include <vector>

#include "sim/world/world.h"

namespace sim {

// Keeps the list of live streams in gWorld.streams, where a handle is the stream's own address.
// LiveStream only compares a handle with the registered addresses, so an unknown one is never read
// through.
void RegisterStream(ScenarioStream* stream) {
    gWorld.streams.push_back(stream);
}

void UnregisterStream(ScenarioStream* stream) {
    std::vector<ScenarioStream*>& streams = gWorld.streams;
    auto found = std::find(streams.begin(), streams.end(), stream);
    // A stream that is not in the list leaves it as it is.
    if (found != streams.end()) streams.erase(found);
}

StreamScope::StreamScope(ScenarioStream* stream) : stream_(stream) {
    RegisterStream(stream);
}

StreamScope::~StreamScope() {
    UnregisterStream(stream_);
}

ScenarioStream* LiveStream(FILEHANDLE handle) {
    for (ScenarioStream* stream : gWorld.streams)
        if (stream == handle) return stream;
    return nullptr;
}

}  // namespace sim
