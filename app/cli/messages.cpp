#include "app/cli/messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cli/arguments.h"
#include "app/cli/progress.h"

namespace app {

namespace {

Progress* gProgress = nullptr;  // the run's progress line, while a run goes

// Each line of the message behind the prefix, so that a message of several lines (as the
// host may give) still reads as ours line by line.
void Report(const char* prefix, const std::string& message) {
    if (gProgress) ClearProgress(gProgress);
    size_t begin = 0;
    for (;;) {
        size_t end = message.find('\n', begin);
        std::string line = message.substr(begin, end == std::string::npos ? end : end - begin);
        fprintf(stderr, "%s%s\n", prefix, line.c_str());
        if (end == std::string::npos || end + 1 == message.size()) return;
        begin = end + 1;
    }
}

}  // namespace

void ShowMessagesBelow(Progress* progress) {
    gProgress = progress;
}

void ReportError(const std::string& message) {
    Report("keldron-sim: ", message);
}

void ReportErrors(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) ReportError(message);
}

void ReportWarning(const std::string& message) {
    Report("keldron-sim: warning: ", message);
}

int FinishStandardOutput(int status) {
    errno = 0;
    bool flushed = fflush(stdout) == 0;
    int reason = errno ? errno : EIO;
    if (flushed && !ferror(stdout)) return status;
    ReportError(std::string("cannot write to standard output: ") + strerror(reason));
    return status == kExitCompleted ? kExitRunFailed : status;
}

}  // namespace app
