/*
 * Puts the null device on whichever of descriptors 0 to 2 is closed, which must happen before
 * other files are opened, and tells whether a stream is a terminal.
 */
#include "sim/platform/standard_streams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace sim {

namespace {

#ifdef _WIN32
bool IsOpen(int fd) {
    return _get_osfhandle(fd) >= 0;
}
void FillWithNullDevice(int fd) {
    int opened = _open("NUL", _O_RDWR);
    if (opened >= 0 && opened != fd) {
        _dup2(opened, fd);
        _close(opened);
    }
}
#else
bool IsOpen(int fd) {
    return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}
void FillWithNullDevice(int fd) {
    int opened = open("/dev/null", O_RDWR);
    // An open normally takes the lowest free number, so the null device may already sit at fd;
    // closing it then would empty the slot again.
    if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
    }
}
#endif

}  // namespace

bool KeepStandardStreamsApart() {
#ifndef _WIN32  // Windows has no SIGPIPE: a write to a closed pipe fails there already
    signal(SIGPIPE, SIG_IGN);
#endif
    bool outputOpen = true;
    for (int fd = 0; fd <= 2; ++fd) {
        if (IsOpen(fd)) continue;
        // Noted before the slot is filled, as afterwards it would look open.
        if (fd == 1) outputOpen = false;
        FillWithNullDevice(fd);
    }
    return outputOpen;
}

bool IsTerminal(FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

}  // namespace sim
