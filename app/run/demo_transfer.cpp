/*
 * Writes the one-member transfer file that the demo needs and tells whether a scenario path is the
 * demo's. The record goes out as raw bytes, so its layout in memory is the file's format.
 */
#include "app/run/demo_transfer.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/cli/arguments.h"
#include "app/cli/messages.h"
#include "host/crew_plugin.h"
#include "host/host_files.h"
#include "host/text.h"

namespace app {

namespace {

constexpr const char* kDemoTransferName = "UMmu_Doc-Oskar Mendwelle";
constexpr int32_t kDemoTransferAge = 45, kDemoTransferPulse = 70, kDemoTransferWeight = 80;
constexpr int32_t kDemoTransferResource = 100;

}  // namespace

// The record starts zeroed, so fields not set here are written as zeros.
bool PlaceDemoTransfer() {
    EvaHandoffRecord record = {};
    CopyText(record.name, sizeof record.name, kDemoTransferName);
    record.age = kDemoTransferAge;
    record.pulse = kDemoTransferPulse;
    record.resource = kDemoTransferResource;
    record.weight = kDemoTransferWeight;
    FILE* file = HostOpenFile(CREW_TRANSFER_FILE, "wb");  // as in memory: little-endian
    bool written = file && fwrite(&record, sizeof record, 1, file) == 1;
    // fclose stands first so that the file is closed even after a failed write; an error on
    // closing also counts as not written.
    if (file) written = fclose(file) == 0 && written;
    if (!written)
        ReportError(std::string("cannot write the demo's transfer file ") + CREW_TRANSFER_FILE);
    return written;
}

// Compares the files themselves, so another spelling or a link still matches; an error gives false
// instead of an exception.
bool IsDemoScenario(const std::string& scenarioPath, const std::string& root) {
    std::error_code failure;
    return std::filesystem::equivalent(scenarioPath, std::filesystem::path(root) / kDemoScenario,
                                       failure);
}

}  // namespace app
