#include "sim/formats/text_lines.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sim {

namespace {

constexpr int kTempAttempts = 100;

#ifdef _WIN32
constexpr int kCreateFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
int ProcessId() {
    return _getpid();
}
#else
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
int ProcessId() {
    return static_cast<int>(getpid());
}
#endif

}  // namespace

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string QuotedLine(const std::string& line) {
    if (line.size() <= kQuotedLineBytes) return "'" + line + "'";
    size_t cut = kQuotedLineCut;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return "'" + line.substr(0, cut) + "...' (" + std::to_string(line.size()) + " bytes)";
}

// Lines without their ending ("\n" or "\r\n"); a last line without an ending counts.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        size_t stop = end;
        if (stop > begin && text[stop - 1] == '\r') --stop;
        lines.push_back(text.substr(begin, stop - begin));
        begin = end + 1;
    }
    return lines;
}

std::vector<std::string> TrimmedLines(const std::string& text) {
    std::vector<std::string> lines = SplitLines(text);
    for (std::string& line : lines) line = Trim(line);
    return lines;
}

namespace {

std::string LimitText() {
    return "larger than the limit of " + std::to_string(kTextFileLimit) + " bytes (16 MiB)";
}

}  // namespace

// The operating system's own words, as the C library gives them on every platform.
std::string TextFileProblem(const std::string& posixPath) {
    namespace fs = std::filesystem;
    std::error_code failure;
    fs::file_status status = fs::status(posixPath, failure);
    if (status.type() == fs::file_type::not_found) return strerror(ENOENT);
    if (!failure) {
        if (fs::is_directory(status)) return strerror(EISDIR);
        if (!fs::is_regular_file(status))
            return "not a regular file (a device, a pipe or a socket)";
        uintmax_t size = fs::file_size(posixPath, failure);
        if (!failure && size > kTextFileLimit) return LimitText();
    }
    // What the checks above could not tell (a folder on the way not open to us) comes from
    // opening the file.
    FILE* file = fopen(posixPath.c_str(), "rb");
    if (!file) return strerror(errno);
    fclose(file);
    return "";
}

namespace {

// The file opened to read if it is a regular file at the moment it is opened (what stands at
// the name may have changed since it was looked at): a FIFO put there is refused at once,
// never waited on. Null with the reason.
FILE* OpenRegularFile(const std::string& posixPath, std::string* reason) {
#ifdef _WIN32  // no FIFOs in the file system: the file as the C library opens it
    FILE* file = fopen(posixPath.c_str(), "rb");
    if (!file) *reason = strerror(errno);
    return file;
#else
    int fd = open(posixPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = strerror(errno);
        return nullptr;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        *reason = "not a regular file (a device, a pipe or a socket)";
        return nullptr;
    }
    FILE* file =
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        *reason = strerror(errno);
        close(fd);
    }
    return file;
#endif
}

}  // namespace

bool ReadBoundedText(FILE* file, std::string* text, std::string* reason) {
#ifndef _WIN32
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<unsigned long long>(info.st_size) > kTextFileLimit) {
        *reason = LimitText();
        return false;
    }
#endif
    // The file may grow while it is read: never more than the limit is taken in.
    char chunk[4096];
    size_t got;
    unsigned long long total = 0;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) {
        total += got;
        if (total > kTextFileLimit) {
            *reason = LimitText();
            return false;
        }
        text->append(chunk, got);
    }
    if (ferror(file) == 0) return true;
    *reason = "cannot read";
    return false;
}

bool ReadBoundedTextFile(const std::string& posixPath, std::string* text, std::string* reason) {
    *reason = TextFileProblem(posixPath);
    if (!reason->empty()) return false;
    FILE* file = OpenRegularFile(posixPath, reason);
    if (!file) return false;
    const bool read = ReadBoundedText(file, text, reason);
    fclose(file);
    return read;
}

bool ReadTextFile(const std::string& posixPath, std::string* text, std::string* error) {
    std::string reason;
    if (ReadBoundedTextFile(posixPath, text, &reason)) return true;
    *error = posixPath + ": cannot read: " + reason;
    return false;
}

namespace {

// True while a process of this id runs (or may: one we may not ask about counts as running).
bool ProcessRuns(long id) {
#ifdef _WIN32
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
#else
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
#endif
}

// The process id in "NAME.<id>-<attempt>.saving", the name of a save's file of its own beside
// the target NAME; -1 for any other name.
long SavingProcess(const std::string& entry, const std::string& name) {
    const std::string suffix = ".saving";
    if (entry.size() <= name.size() + 1 + suffix.size() ||
        entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.' ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string middle =
        entry.substr(name.size() + 1, entry.size() - name.size() - 1 - suffix.size());
    const size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 9) return -1;
    for (size_t i = 0; i < middle.size(); ++i)
        if (i != dash && (middle[i] < '0' || middle[i] > '9')) return -1;
    return std::stol(middle.substr(0, dash));
}

#ifdef _WIN32  // POSIX: the same steps in an opened folder, below
// A save that was killed leaves its file beside the target: such files of ours, whose process
// no longer runs, go at the next save of that name. Anything else there is left alone.
void RemoveLeftSaves(const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path path(target);
    const std::string name = path.filename().string();
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code failure;
    for (fs::directory_iterator it(folder, failure), end; !failure && it != end;
         it.increment(failure)) {
        const long process = SavingProcess(it->path().filename().string(), name);
        if (process < 0 || process == ProcessId() || ProcessRuns(process)) continue;
        std::error_code ignored;
        if (fs::is_regular_file(fs::symlink_status(it->path(), ignored)))
            fs::remove(it->path(), ignored);
    }
}

// The mode of the file a save replaces, so that the new one keeps it (a file of mode 0600
// stays 0600); false for a new file.
bool ModeOfTarget(const std::string& target, std::filesystem::perms* mode) {
    namespace fs = std::filesystem;
    std::error_code failure;
    fs::file_status status = fs::symlink_status(target, failure);
    if (failure || !fs::is_regular_file(status)) return false;
    *mode = status.permissions();
    return true;
}

// A new file beside the target that nobody else has, opened to write; -1 when none can be
// made. Never follows a link: a name that exists, link or not, is passed over.
int CreateFileBeside(const std::string& target, std::string* tempPath) {
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        *tempPath =
            target + "." + std::to_string(ProcessId()) + "-" + std::to_string(attempt) + ".saving";
        int fd = open(tempPath->c_str(), kCreateFlags, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}
#endif

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        auto wrote = write(fd, text.data() + done,
                           static_cast<unsigned>(std::min<size_t>(text.size() - done, 1 << 20)));
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// A device or a pipe at the name (/dev/null, /dev/stdout) takes the text as it comes: it
// cannot be replaced, and it holds no previous file to keep.
// A FIFO without a reader is refused at once ("No such device or address"), never waited on.
FILE* OpenDevice(const std::string& posixPath) {
#ifdef _WIN32
    return fopen(posixPath.c_str(), "wb");
#else
    int fd = open(posixPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    FILE* file =
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        int reason = errno;
        close(fd);
        errno = reason;
    }
    return file;
#endif
}

bool WriteToDevice(const std::string& posixPath, const std::string& text, std::string* error) {
    FILE* file = OpenDevice(posixPath);
    if (!file) {
        *error = posixPath + ": cannot open: " + strerror(errno);
        return false;
    }
    bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    int reason = errno;
    if (fclose(file) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (!written) *error = posixPath + ": cannot write: " + strerror(reason);
    return written;
}

// The name itself, not where a link there leads.
bool IsDeviceOrPipe(const std::string& posixPath) {
    namespace fs = std::filesystem;
    std::error_code failure;
    fs::file_status status = fs::symlink_status(posixPath, failure);
    if (failure || !fs::exists(status)) return false;
    return !fs::is_regular_file(status) && !fs::is_directory(status) && !fs::is_symlink(status);
}

#ifndef _WIN32
constexpr const char* kOutsideFolders = "its folder lies outside the folders it may be saved in";

bool Fail(std::string* error, const std::string& message) {
    *error = message;
    return false;
}

// The folder the path names now (links followed, as the user named it), open; -1 when it
// cannot be opened. name is the file's own name in it.
int OpenSaveFolder(const std::string& posixPath, std::string* name) {
    const std::filesystem::path path(posixPath);
    *name = path.filename().string();
    std::string folder = path.parent_path().string();
    if (folder.empty()) folder = ".";
    return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the open folder is one of `within` (named as the user gave them, links followed)
// or lies below one: walked up through the ".." entries of the folder itself, never by its
// name, which may lead elsewhere by now.
bool LiesWithin(int folder, const std::vector<std::string>& within) {
    std::vector<struct stat> allowed;
    for (const std::string& path : within) {
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) allowed.push_back(info);
    }
    int current = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (current >= 0) {
        struct stat here, above;
        if (fstat(current, &here) != 0) break;
        for (const struct stat& one : allowed)
            if (SameFile(one, here)) {
                close(current);
                return true;
            }
        const int parent = openat(current, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(current);
        current = parent;
        if (current >= 0 && (fstat(current, &above) != 0 || SameFile(above, here))) break;
    }
    if (current >= 0) close(current);
    return false;
}

// A save that was killed leaves its file beside the target: such files of ours in the folder,
// whose process no longer runs, go at the next save of that name. Anything else is left alone.
void RemoveLeftSavesIn(int folder, const std::string& name) {
    const int copy = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = copy >= 0 ? fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0) close(copy);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const long process = SavingProcess(entry->d_name, name);
        if (process < 0 || process == ProcessId() || ProcessRuns(process)) continue;
        struct stat info;
        if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            unlinkat(folder, entry->d_name, 0);
    }
    closedir(dir);
}

// A new file in the folder beside `name` that nobody else has, opened to write; -1 when none
// can be made. A name that exists, link or not, is passed over.
int CreateFileIn(int folder, const std::string& name, std::string* tempName) {
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        *tempName =
            name + "." + std::to_string(ProcessId()) + "-" + std::to_string(attempt) + ".saving";
        int fd = openat(folder, tempName->c_str(), kCreateFlags, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The text into a file of its own in the folder, which then takes the name in one step; the
// file it replaces keeps its mode. posixPath names the file in messages.
bool WriteInFolder(int folder, const std::string& name, const std::string& text,
                   const std::string& posixPath, std::string* error) {
    RemoveLeftSavesIn(folder, name);
    std::string tempName;
    const int fd = CreateFileIn(folder, name, &tempName);
    if (fd < 0) return Fail(error, posixPath + ": cannot create: " + strerror(errno));
    struct stat old;
    if (fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        (void)fchmod(fd, old.st_mode & 07777);  // a mode that cannot be kept leaves the new one's
    bool written = WriteAll(fd, text);
    int reason = errno;
    if (close(fd) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written && renameat(folder, tempName.c_str(), folder, name.c_str()) == 0) return true;
    if (written) reason = errno;
    unlinkat(folder, tempName.c_str(), 0);
    return Fail(error, posixPath + ": cannot write: " + strerror(reason));
}
#endif

}  // namespace

#ifdef _WIN32
// The text goes to a file of its own beside the target, which then takes the target's name in
// one step: a save that fails part way (a full disk) leaves the previous file as it was, and a
// link at the target's name is replaced, never followed. The folder is found by its name at
// each step; `within` is not checked here (a caller checks the name just before).
bool WriteTextFile(const std::string& posixPath, const std::string& text, std::string* error,
                   const std::vector<std::string>*) {
    if (IsDeviceOrPipe(posixPath)) return WriteToDevice(posixPath, text, error);
    RemoveLeftSaves(posixPath);
    std::string tempPath;
    int fd = CreateFileBeside(posixPath, &tempPath);
    if (fd < 0) {
        *error = posixPath + ": cannot create: " + strerror(errno);
        return false;
    }
    std::filesystem::perms mode;
    if (ModeOfTarget(posixPath, &mode)) {
        std::error_code ignored;  // a mode that cannot be kept leaves the new file's own
        std::filesystem::permissions(tempPath, mode, ignored);
    }
    bool written = WriteAll(fd, text);
    int reason = errno;
    if (close(fd) != 0 && written) {
        written = false;
        reason = errno;
    }
    std::error_code failure;
    if (written) {
        std::filesystem::rename(tempPath, posixPath, failure);
        if (!failure) return true;
        *error = posixPath + ": cannot write: " + failure.message();
    } else {
        *error = posixPath + ": cannot write: " + strerror(reason);
    }
    std::filesystem::remove(tempPath, failure);
    return false;
}
#else
// The same, every step in the folder opened once at the start: a folder put in its place (a
// link) meanwhile changes nothing, and `within` is checked on the opened folder itself.
bool WriteTextFile(const std::string& posixPath, const std::string& text, std::string* error,
                   const std::vector<std::string>* within) {
    if (IsDeviceOrPipe(posixPath)) return WriteToDevice(posixPath, text, error);
    std::string name;
    const int folder = OpenSaveFolder(posixPath, &name);
    if (folder < 0) {
        *error = posixPath + ": cannot create: " + strerror(errno);
        return false;
    }
    const bool written = within && !LiesWithin(folder, *within)
                             ? Fail(error, posixPath + ": cannot write: " + kOutsideFolders)
                             : WriteInFolder(folder, name, text, posixPath, error);
    close(folder);
    return written;
}
#endif

}  // namespace sim
