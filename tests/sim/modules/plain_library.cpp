// A library without vessel exports, for the host's library tests: it records the calls of its
// entry routine, answers one export, and can stand in for the crew plug-in's action-area table.
#include <cstring>
#include <string>

#include "host/crew_plugin.h"
#include "host/text.h"
#include "host/win_api.h"
#include "tests/sim/modules/tree_log.h"

#ifdef _WIN32
#define PLAIN_EXPORT extern "C" __declspec(dllexport)
#else
#define PLAIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

constexpr size_t kAddressCapacity = 32;  // " %p"
constexpr int kPlainAnswer = 42;

std::string entryLog;
ActionAreaTable areaTable;

}  // namespace

KELDRON_DLL_ENTRY BOOL WINAPI DllMain(HINSTANCE hModule, DWORD reason, void* reserved) {
    char address[kAddressCapacity];
    FormatText(address, sizeof address, " %p", hModule);
    entryLog += RecordEntryCall(reason, reinterpret_cast<const void*>(&DllMain)) + address + '\n';
    return 1;
}

PLAIN_EXPORT int PlainAnswer() {
    return kPlainAnswer;
}
PLAIN_EXPORT const char* PlainEntryLog() {
    return entryLog.c_str();
}
PLAIN_EXPORT ActionAreaTable* GetActionStructureAdress() {
    return &areaTable;
}
