// Scenario handles (FILEHANDLE): the lines a vessel reads one by one and the lines it writes,
// from a scenario file or from a line buffer. A handle names a stream only while the stream is
// registered with the world, so that a stale handle names nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/host_types.h"

namespace sim {

// A FILEHANDLE: lines to read one by one, or lines being written.
struct ScenarioStream {
    const std::vector<std::string>* lines = nullptr;
    size_t next = 0;
    // Where `lines` stand in a scenario file, for messages: its name and each line's number;
    // none for lines from elsewhere.
    const char* file = nullptr;
    const std::vector<int>* lineNumbers = nullptr;
    std::vector<char> current;  // writable copy of the line last handed out
    std::vector<std::string>* out = nullptr;
    size_t defaultBegin = 0;  // what SaveDefaultState wrote into `out`: [defaultBegin, defaultEnd)
    size_t defaultEnd = 0;
    bool defaultWritten = false;
};

// Registers a stream on the stack for its scope.
class StreamScope {
  public:
    explicit StreamScope(ScenarioStream* stream);
    ~StreamScope();
    StreamScope(const StreamScope&) = delete;
    StreamScope& operator=(const StreamScope&) = delete;

  private:
    ScenarioStream* stream_;
};

struct LineBuffer {
    std::vector<std::string> input;   // what oapiReadScenario_nextline hands out
    std::vector<std::string> output;  // what oapiWriteScenario_string wrote
    ScenarioStream stream;            // the handle points here
};

// A stream's handle names it from RegisterStream until UnregisterStream.
void RegisterStream(ScenarioStream* stream);
void UnregisterStream(ScenarioStream* stream);
ScenarioStream* LiveStream(FILEHANDLE handle);  // none when the handle names no live stream

}  // namespace sim
