// What a file is at a moment: its size, where it lives and when it was last written, so that
// something read from it can be known to still be what the file holds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sim {

struct FileStamp {
    uint64_t size = 0;
    uint64_t device = 0;
    uint64_t inode = 0;  // 0 where the platform has none
    int64_t modifiedNs =
        0;  // last write, nanoseconds (whole seconds where the platform has no finer)
};

// False when the path (symbolic links followed) names no regular file.
bool ReadFileStamp(const std::string& posixPath, FileStamp* stamp);
// The same of a file open in the process; false when it is not a regular file.
bool ReadFileStampOf(FILE* file, FileStamp* stamp);

inline bool SameStamp(const FileStamp& a, const FileStamp& b) {
    return a.size == b.size && a.device == b.device && a.inode == b.inode &&
           a.modifiedNs == b.modifiedNs;
}

}  // namespace sim
