/*
 * Stats a file by path or through its open stream; both routes end in StampOf, which rejects
 * non-regular files before filling the stamp.
 */
#include "sim/platform/file_stamp.h"

#include <sys/stat.h>
#include <sys/types.h>

namespace sim {

namespace {

bool StampOf(const struct stat& info, FileStamp* stamp) {
    // On false, *stamp keeps its old contents.
    if (!S_ISREG(info.st_mode)) return false;
    stamp->size = static_cast<uint64_t>(info.st_size);
    stamp->device = static_cast<uint64_t>(info.st_dev);
    stamp->inode = static_cast<uint64_t>(info.st_ino);
#ifdef _WIN32
    stamp->modifiedNs = static_cast<int64_t>(info.st_mtime) * 1000000000;
#else
    // Widened before multiplying: 5 s and 20 ns give 5000000020.
    stamp->modifiedNs =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#endif
    return true;
}

}  // namespace

bool ReadFileStamp(const std::string& posixPath, FileStamp* stamp) {
    struct stat info;
    return stat(posixPath.c_str(), &info) == 0 && StampOf(info, stamp);
}

bool ReadFileStampOf(FILE* file, FileStamp* stamp) {
    struct stat info;
    // Written bytes still in the stream's buffer are not counted in the size.
    return fstat(fileno(file), &info) == 0 && StampOf(info, stamp);
}

}  // namespace sim
