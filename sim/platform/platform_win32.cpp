// The host's platform layer on Windows: the tree root as the working folder, host paths on the
// real file system, libraries through the real loader, and the platform's TextOutA for device
// contexts that are not the host's.
#ifdef _WIN32

#include "sim/platform/platform_win32.h"

#include <cstring>
#include <string>

#include "host/text.h"
#include "host/win_api.h"
#include "sim/platform/host_path.h"
#include "sim/platform/library_file.h"

namespace sim {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string LastErrorText() {
    DWORD code = GetLastError();
    char text[256] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' ||
                          text[length - 1] == ' ' || text[length - 1] == '.'))
        text[--length] = '\0';
    if (length == 0) return "error " + std::to_string(code);
    return text;
}

}  // namespace

bool StaysBelowWorkingFolder(const char* path) {
    if (!path || path[0] == '\0' || IsSeparator(path[0]) || strchr(path, ':')) return false;
    const char* part = path;
    for (const char* c = path;; ++c) {
        if (*c != '\0' && !IsSeparator(*c)) continue;
        if (c - part == 2 && part[0] == '.' && part[1] == '.') return false;
        if (*c == '\0') return true;
        part = c + 1;
    }
}

std::string EnterWorkingFolder(const std::string& root, std::string* problem) {
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(root.c_str(), sizeof full, full, nullptr);
    std::string absolute = (length > 0 && length < sizeof full) ? std::string(full) : root;
    if (!SetCurrentDirectoryA(absolute.c_str()))
        *problem = "cannot work in " + absolute + ": " + LastErrorText();
    return absolute;
}

// The real file system finds each part without regard to letter case.
bool ResolveHostPath(const char* hostPath, bool mustExist, std::string* posixPath) {
    if (!StaysBelowWorkingFolder(hostPath)) return false;
    std::string path = HostRoot();
    if (!IsSeparator(path.back())) path += '\\';
    path += hostPath;
    ReplaceChar(&path[0], '/', '\\');
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (mustExist) return false;
        *posixPath = path;  // a new file keeps the case it was given
        return true;
    }
    // The parts as the file system spells them, so that one file has one name.
    char spelled[MAX_PATH];
    DWORD length = GetLongPathNameA(path.c_str(), spelled, sizeof spelled);
    *posixPath = length > 0 && length < sizeof spelled ? std::string(spelled) : path;
    return true;
}

void* OpenLibraryFile(const std::string& path, std::string* reason) {
    HMODULE library = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) *reason = LastErrorText();
    return library;
}

void CloseLibraryFile(void* handle) {
    FreeLibrary(static_cast<HMODULE>(handle));
}

// GetProcAddress finds only the library's own exports.
void* FindOwnExport(void* handle, const char* name) {
    if (!handle || !name) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

int PlatformTextOut(void* hdc, int x, int y, const char* text, int count) {
    typedef BOOL(WINAPI * TextOutFn)(HDC, int, int, LPCSTR, int);
    HMODULE gdi = LoadLibraryA("gdi32.dll");
    if (!gdi) return 0;
    FARPROC entry = GetProcAddress(gdi, "TextOutA");
    auto textOut = reinterpret_cast<TextOutFn>(reinterpret_cast<void*>(entry));
    BOOL drawn = textOut ? textOut(static_cast<HDC>(hdc), x, y, text, count) : 0;
    FreeLibrary(gdi);
    return drawn;
}

}  // namespace sim

#endif
