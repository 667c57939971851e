// The program's three standard streams as the operating system hands them over.
#pragma once

#include <cstdio>

namespace sim {

// Gives each of standard input, output and error that the program was started without the
// null device, so that no file the run opens later takes its place (and receives what was
// meant for the stream). A write to a pipe whose reader has gone fails (EPIPE) instead of
// ending the program, so that a run whose output goes into `| head` still finishes its saves
// and says why it failed. True when standard output was open.
bool KeepStandardStreamsApart();

// True when the stream writes to a terminal (for progress shown in place).
bool IsTerminal(FILE* stream);

}  // namespace sim
