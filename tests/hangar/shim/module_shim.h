// The module shim's one extra export: where its entry points go.
#pragma once

#include "host/vessel.h"
#include "host/win_api.h"

#include "vessel_kit/module_export.h"

#define SHIM_EXPORT KELDRON_EXPORT

struct ModuleEntryPoints {
    OvcInitFn init;
    OvcExitFn exit;
    DllEntryFn dllMain;
};

// Name of the export, of type InstallEntryPointsFn.
constexpr char kInstallEntryPointsExport[] = "InstallModuleEntryPoints";
typedef void (*InstallEntryPointsFn)(const ModuleEntryPoints* entryPoints);
