// Shared libraries through the platform's own loader: opened by path, closed, and asked for
// what the library itself exports.
#pragma once

#include <string>

namespace sim {

// dlopen (LoadLibrary on Windows) of a file; none with the loader's reason on failure.
void* OpenLibraryFile(const std::string& path, std::string* reason);
void CloseLibraryFile(void* handle);
// A symbol defined by the library itself (not by a library it depends on); none otherwise.
void* FindOwnExport(void* handle, const char* name);

}  // namespace sim
