// Host paths: how a module's file names ("config\\UMmutmp.cfg", "Modules\\Ummu.dll") map onto
// the add-on tree.
#pragma once

#include <string>

namespace sim {

// The working folder that host paths are relative to (the add-on tree's root). On Windows the
// root becomes the process's working folder; when it cannot, *problem (if given) says why and
// the root is kept all the same.
void SetHostRoot(const std::string& root, std::string* problem = nullptr);
const std::string& HostRoot();
// Back to the first state: the root "." and nothing known of it (the working folder stays).
void ForgetHostRoot();
// Host paths found are remembered for the run; the host forgets them when it creates or
// removes a file, since a new file can change what a path resolves to.
void ForgetResolvedPaths();

// Maps a host path to a file below the root: '\\' and '/' separate parts, each existing part
// is matched without regard to letter case, and a part that does not exist keeps the case it
// was given (so a new file can be created). Empty, absolute paths and ".." parts are refused.
// With mustExist, every part must exist. False when the path is refused or does not resolve.
bool ResolveHostPath(const char* hostPath, bool mustExist, std::string* posixPath);

#ifndef _WIN32
// Opens the file a host path names (open(2) flags), each part looked up and checked at this
// moment, never from what an earlier call found: no part may be a symbolic link, the file must
// be a regular file (a FIFO or a device is refused, and nothing waits for one) with no other
// name (a hard link may lie outside the tree); O_TRUNC truncates only once that is known. The
// file descriptor, or -1 when refused or not openable, with errno ENOENT when a part is
// missing, ELOOP when a part is a link, EINVAL when the file is not a regular file of one name.
int OpenHostPath(const char* hostPath, int flags);
// The same, with the POSIX path found on the way (each part as it exists), for a caller that
// must hand the platform a name (its library loader) and holds the file open meanwhile.
int OpenHostPathNamed(const char* hostPath, int flags, std::string* posixPath);
// Removes the regular file a host path names, looked up and checked in the same way (a link
// is not removed, nor what it names; a hard link's other names stay); false when refused or
// not removed.
bool RemoveHostPath(const char* hostPath);
#endif

// What a POSIX path names (symbolic links followed); false when it does not exist.
bool IsRegularFile(const std::string& posixPath);
bool IsFolder(const std::string& posixPath);

}  // namespace sim
