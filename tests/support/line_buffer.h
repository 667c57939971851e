// A scenario handle held in memory for the length of a scope.
#pragma once

#include <string>
#include <vector>

#include "sim/face/probe.h"

class ScopedLineBuffer {
  public:
    explicit ScopedLineBuffer(const std::vector<std::string>& lines = {})
        : handle_(sim::OpenLineBuffer(lines)) {}
    ~ScopedLineBuffer() { sim::CloseLineBuffer(handle_); }
    ScopedLineBuffer(const ScopedLineBuffer&) = delete;
    ScopedLineBuffer& operator=(const ScopedLineBuffer&) = delete;

    FILEHANDLE Handle() const { return handle_; }
    std::vector<std::string> Written() const { return sim::LineBufferLines(handle_); }

  private:
    FILEHANDLE handle_;
};
