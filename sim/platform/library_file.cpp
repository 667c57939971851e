// Libraries through dlopen; on Windows through the real loader (platform_win32.cpp).
#ifndef _WIN32

#include "sim/platform/library_file.h"

#include <dlfcn.h>
#include <link.h>

namespace sim {

void* OpenLibraryFile(const std::string& path, std::string* reason) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        *reason = text ? text : "unknown error";
    }
    return handle;
}

void CloseLibraryFile(void* handle) {
    dlclose(handle);
}

void* FindOwnExport(void* handle, const char* name) {
    if (!handle || !name) return nullptr;
    void* symbol = dlsym(handle, name);
    if (!symbol) return nullptr;
    // dlsym also searches the libraries this one depends on; keep only its own definitions.
    struct link_map* own = nullptr;
    struct link_map* holder = nullptr;
    Dl_info info;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0) return nullptr;
    if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP)) return nullptr;
    return holder == own ? symbol : nullptr;
}

}  // namespace sim

#endif
