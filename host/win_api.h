// The few operating-system calls that the module and the plug-ins make. Library and search
// paths are host paths (see host_files.h).
#pragma once

#include "host_types.h"

// The calling convention of the platform's library entry routines (stdcall on 32-bit Windows).
#ifndef WINAPI
#define WINAPI
#endif

#ifdef _WIN32
// The platform's headers (through host_types.h) declare the calls themselves; the library
// entry routine is found by the loader, not exported.
#define KELDRON_DLL_ENTRY extern "C"
typedef BOOL(WINAPI* DllEntryFn)(HINSTANCE hModule, DWORD reason, void* reserved);
#else
// A library's entry routine, exported as "DllMain"; the host calls it when it loads and
// unloads the library.
#define KELDRON_DLL_ENTRY extern "C" __attribute__((visibility("default")))

constexpr int MAX_PATH = 260;
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// Reasons for a library's entry routine.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

typedef BOOL (*DllEntryFn)(HINSTANCE hModule, DWORD reason, void* reserved);

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    char cFileName[MAX_PATH];  // file name only, no folder
};

// Draws `count` characters of `text` at (x, y) in the device context's font and colour.
HOSTAPI BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count);

HOSTAPI HMODULE LoadLibraryA(const char* path);      // none when it cannot be loaded
HOSTAPI HMODULE GetModuleHandleA(const char* name);  // only libraries already loaded
HOSTAPI FARPROC GetProcAddress(HMODULE module, const char* name);

// Pattern: a folder and a file name with '*' and '?' wildcards.
HOSTAPI HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
HOSTAPI BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
HOSTAPI BOOL FindClose(HANDLE search);
#endif
