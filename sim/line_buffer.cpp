// Scenario line buffers: scenario handles held in memory, so that a test can hand a vessel's
// reader a block of lines and read back what a writer put out, without a scenario file.
#include <algorithm>
#include <memory>

#include "sim/world.h"

namespace sim {

namespace {

struct LineBuffer {
    std::vector<std::string> input;   // what oapiReadScenario_nextline hands out
    std::vector<std::string> output;  // what oapiWriteScenario_string wrote
    ScenarioStream stream;            // the handle points here
};

std::vector<std::unique_ptr<LineBuffer>>& OpenBuffers() {
    static std::vector<std::unique_ptr<LineBuffer>> buffers;
    return buffers;
}

std::vector<std::unique_ptr<LineBuffer>>::iterator FindBuffer(FILEHANDLE handle) {
    std::vector<std::unique_ptr<LineBuffer>>& buffers = OpenBuffers();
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
    OpenBuffers().push_back(std::move(buffer));
    return handle;
}

std::vector<std::string> LineBufferLines(FILEHANDLE buffer) {
    auto found = FindBuffer(buffer);
    if (found == OpenBuffers().end()) return {};
    return (*found)->output;
}

void CloseLineBuffer(FILEHANDLE buffer) {
    auto found = FindBuffer(buffer);
    if (found != OpenBuffers().end()) OpenBuffers().erase(found);
}

}  // namespace sim
