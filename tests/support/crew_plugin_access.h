// The crew plug-in as a test reaches it: its library, its table, its trigger entry and its log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/win_api.h"

struct CrewPluginAccess {
    // The plug-in's library, loaded by the path vessel modules use.
    static HMODULE Library() { return LoadLibraryA(CREW_PLUGIN_LIBRARY); }
    // An export of `library`, or null.
    template <typename Fn>
    static Fn Export(HMODULE library, const char* name) {
        if (!library) return nullptr;
        FARPROC entry = GetProcAddress(library, name);
        return entry ? reinterpret_cast<Fn>(entry) : nullptr;
    }
    template <typename Fn>
    static Fn Export(const char* name) {
        return Export<Fn>(Library(), name);
    }
    // The export of `library` that gives the action-area table, or null.
    static GetActionStructureAdressFn TableExport(HMODULE library) {
        return Export<GetActionStructureAdressFn>(library, CREW_PLUGIN_TABLE_EXPORT);
    }
    static ActionAreaTable* Table() {
        auto fn = TableExport(Library());
        return fn ? fn() : nullptr;
    }
    // Fires area `id` of the vessel as a walking crew member would.
    static void Trigger(OBJHANDLE vessel, int32_t id) {
        auto fn = Export<void (*)(uint32_t, int32_t)>("CrewPluginTrigger");
        ASSERT_NE(fn, nullptr);
        fn(HandleToU32(vessel), id);
    }
    static std::string Log() {
        auto fn = Export<const char* (*)()>("CrewPluginLog");
        return fn ? fn() : "";
    }
    static void ClearLog() {
        auto fn = Export<void (*)()>("CrewPluginClearLog");
        if (fn) fn();
    }
};
