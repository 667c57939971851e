/*
 * Builds a text line for a call of a library's entry routine, naming the library that holds the
 * routine, and for a process detach also appends it to a file through the host's file layer. The
 * file is opened and closed for each line, and a line is dropped if it cannot be opened.
 */
#include "tests/sim/modules/tree_log.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstring>

#include "host/host_files.h"

void AppendTreeLog(const char* line) {
    FILE* file = HostOpenFile(TREE_LOG_FILE, "ab");
    if (!file) return;
    fputs(line, file);
    fputc('\n', file);
    fclose(file);
}

#ifdef _WIN32
const char* LibraryFileName(const void* address) {
    static char path[MAX_PATH];
    HMODULE library = nullptr;
    DWORD flags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExA(flags, static_cast<const char*>(address), &library)) return "";
    // A length equal to the buffer size means the path was cut short, so it gives "" like a
    // failure.
    DWORD length = GetModuleFileNameA(library, path, sizeof path);
    if (length == 0 || length >= sizeof path) return "";
    const char* slash = strrchr(path, '\\');
    return slash ? slash + 1 : path;
}
#else
const char* LibraryFileName(const void* address) {
    Dl_info info;
    if (!dladdr(address, &info) || !info.dli_fname) return "";
    const char* slash = strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}
#endif

std::string RecordEntryCall(DWORD reason, const void* entry) {
    std::string line = reason == DLL_PROCESS_ATTACH ? "attach " : "detach ";
    line += LibraryFileName(entry);
    if (reason == DLL_PROCESS_DETACH) AppendTreeLog(line.c_str());
    return line;
}
