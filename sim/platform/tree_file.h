// Files of the add-on tree that the host reads for itself or for a module (class configs,
// host.cfg, meshes), opened at the moment they are read, never through a path found earlier.
#pragma once

#include <cstdio>
#include <string>

#include "sim/platform/file_stamp.h"

namespace sim {

// The reason OpenTreeFile gives when nothing stands at the name.
constexpr const char* kNoSuchTreeFile = "no such file";

// Opens a file of the tree to read ("rb"), looked up from the root at this moment: on POSIX
// each part matched as host paths are, no part a symbolic link, a regular file with one name
// (a FIFO is refused at once, never waited on); on Windows the real file system finds it, as
// the module's own fopen does. stamp (if given) is what the opened file is. Null with the
// reason alone: "no such file", or why the file at the name is not taken.
FILE* OpenTreeFile(const char* hostPath, FileStamp* stamp, std::string* reason);
// For a file that the platform opens by its name itself (a library, through the loader): the
// same lookup and checks as OpenTreeFile, at this moment, and the POSIX path found. The loader
// then opens that name again, so what is put there in between is not seen here. False with the
// reason alone.
bool FindTreeFile(const char* hostPath, std::string* posixPath, std::string* reason);
// The whole file so opened, no larger than a text file of the tree may be (kTextFileLimit).
// False with the reason alone.
bool ReadTreeText(const char* hostPath, std::string* text, std::string* reason);
// Where a host path lies in the tree, to name the file in a message (the host path itself when
// nothing is there); never used to open it.
std::string ShownTreePath(const char* hostPath);

}  // namespace sim
