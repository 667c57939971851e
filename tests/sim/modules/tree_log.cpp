#include "tests/sim/modules/tree_log.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "host/host_files.h"

void AppendTreeLog(const char* line) {
    FILE* file = HostOpenFile(TREE_LOG_FILE, "a");
    if (!file) return;
    fputs(line, file);
    fputc('\n', file);
    fclose(file);
}

const char* LibraryFileName(const void* address) {
    Dl_info info;
    if (!dladdr(address, &info) || !info.dli_fname) return "";
    const char* slash = strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}

std::string RecordEntryCall(DWORD reason, const void* entry) {
    std::string line = reason == DLL_PROCESS_ATTACH ? "attach " : "detach ";
    line += LibraryFileName(entry);
    if (reason == DLL_PROCESS_DETACH) AppendTreeLog(line.c_str());
    return line;
}
