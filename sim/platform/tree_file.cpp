/*
 * Opens, checks and reads files of the tree by host path, with one of two fixed reasons when the
 * lookup fails. OpenFile does the platform's lookup, OpenTreeFile adds a check of what was opened,
 * and ReadTreeText reads through that. FindTreeFile yields a path instead of a stream. The caller
 * owns the stream that OpenTreeFile returns and must close it.
 */
#include "sim/platform/tree_file.h"

#include <errno.h>
#include <fcntl.h>

#include "sim/formats/text_lines.h"
#include "sim/platform/host_path.h"
#ifndef _WIN32
#include <unistd.h>
#endif

namespace sim {

namespace {

constexpr const char* kNoSuchFile = kNoSuchTreeFile;
constexpr const char* kNotAFileOfTheTree =
    "not a regular file of the tree (a symbolic link on the way, a folder, a pipe, a device, "
    "or a file with a second name)";

#ifdef _WIN32  // no FIFOs in the file system; links are followed, as the module's fopen does
FILE* OpenFile(const char* hostPath, std::string* reason) {
    std::string path;
    FILE* file = ResolveHostPath(hostPath, true, &path) ? fopen(path.c_str(), "rb") : nullptr;
    // An empty path means the lookup failed and fopen never ran, so errno is read only after fopen
    // has been tried.
    if (!file) *reason = path.empty() || errno == ENOENT ? kNoSuchFile : kNotAFileOfTheTree;
    return file;
}
#else
FILE* OpenFile(const char* hostPath, std::string* reason) {
    int fd = OpenHostPath(hostPath, O_RDONLY);
    if (fd < 0) {
        *reason = errno == ENOENT || errno == ENOTDIR ? kNoSuchFile : kNotAFileOfTheTree;
        return nullptr;
    }
    FILE* file = fdopen(fd, "rb");
    if (!file) {
        *reason = kNotAFileOfTheTree;
        // fdopen takes over the descriptor only when it succeeds, so a failure leaves it to be
        // closed here.
        close(fd);
    }
    return file;
}
#endif

}  // namespace

FILE* OpenTreeFile(const char* hostPath, FileStamp* stamp, std::string* reason) {
    FILE* file = OpenFile(hostPath, reason);
    if (!file) return nullptr;
    // Stamped even when the caller wants no stamp, as a failed stamp is what rejects the file.
    FileStamp opened;
    if (!ReadFileStampOf(file, &opened)) {  // a folder, where the platform opens one
        fclose(file);
        *reason = kNotAFileOfTheTree;
        return nullptr;
    }
    if (stamp) *stamp = opened;
    return file;
}

#ifdef _WIN32
bool FindTreeFile(const char* hostPath, std::string* posixPath, std::string* reason) {
    if (!ResolveHostPath(hostPath, true, posixPath)) {
        *reason = kNoSuchFile;
        return false;
    }
    if (IsRegularFile(*posixPath)) return true;
    *reason = kNotAFileOfTheTree;
    return false;
}
#else
bool FindTreeFile(const char* hostPath, std::string* posixPath, std::string* reason) {
    int fd = OpenHostPathNamed(hostPath, O_RDONLY, posixPath);
    if (fd < 0) {
        *reason = errno == ENOENT || errno == ENOTDIR ? kNoSuchFile : kNotAFileOfTheTree;
        return false;
    }
    // The open served only as the check; the caller gets the name alone.
    close(fd);
    return true;
}
#endif

bool ReadTreeText(const char* hostPath, std::string* text, std::string* reason) {
    FILE* file = OpenTreeFile(hostPath, nullptr, reason);
    if (!file) return false;
    const bool read = ReadBoundedText(file, text, reason);
    fclose(file);
    return read;
}

std::string ShownTreePath(const char* hostPath) {
    std::string shown;
    return ResolveHostPath(hostPath, true, &shown) ? shown : std::string(hostPath);
}

}  // namespace sim
