// Scenario line buffers: scenario handles held in memory, so that a test can hand a vessel's
// reader a block of lines and read back what a writer put out, without a scenario file. They
// belong to the run and go with it.
#include <algorithm>

#include "sim/face/probe.h"
#include "sim/world/scenario_streams.h"
#include "sim/world/world.h"

namespace sim {

namespace {

std::vector<std::unique_ptr<LineBuffer>>::iterator FindBuffer(FILEHANDLE handle) {
    std::vector<std::unique_ptr<LineBuffer>>& buffers = gWorld.lineBuffers;
    return std::find_if(buffers.begin(), buffers.end(),
                        [handle](const std::unique_ptr<LineBuffer>& b) {
                            return static_cast<FILEHANDLE>(&b->stream) == handle;
                        });
}

}  // namespace

FILEHANDLE OpenLineBuffer(const std::vector<std::string>& lines) {
    std::unique_ptr<LineBuffer> buffer(new LineBuffer);
    buffer->input = lines;
    buffer->stream.lines = &buffer->input;
    buffer->stream.out = &buffer->output;
    FILEHANDLE handle = &buffer->stream;
    RegisterStream(&buffer->stream);
    gWorld.lineBuffers.push_back(std::move(buffer));
    return handle;
}

std::vector<std::string> LineBufferLines(FILEHANDLE buffer) {
    auto found = FindBuffer(buffer);
    if (found == gWorld.lineBuffers.end()) return {};
    return (*found)->output;
}

void CloseLineBuffer(FILEHANDLE buffer) {
    auto found = FindBuffer(buffer);
    if (found == gWorld.lineBuffers.end()) return;
    UnregisterStream(&(*found)->stream);
    gWorld.lineBuffers.erase(found);
}

}  // namespace sim
