#include "app/run/demo_transfer.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/cli/arguments.h"
#include "app/cli/messages.h"
#include "host/crew_plugin.h"
#include "host/text.h"

namespace app {

namespace {

constexpr const char* kDemoTransferFile = "Config/UMmutmpT.cfg";
constexpr const char* kDemoTransferName = "UMmu_Doc-Oskar Mendwelle";
constexpr int32_t kDemoTransferAge = 45, kDemoTransferPulse = 70, kDemoTransferWeight = 80;
constexpr int32_t kDemoTransferResource = 100;

}  // namespace

bool PlaceDemoTransfer(const std::string& root) {
    EvaHandoffRecord record = {};
    CopyText(record.name, sizeof record.name, kDemoTransferName);
    record.age = kDemoTransferAge;
    record.pulse = kDemoTransferPulse;
    record.resource = kDemoTransferResource;
    record.weight = kDemoTransferWeight;
    std::string path = (std::filesystem::path(root) / kDemoTransferFile).string();
    FILE* file = fopen(path.c_str(), "wb");  // the record as it lies in memory: little-endian
    bool written = file && fwrite(&record, sizeof record, 1, file) == 1;
    if (file) written = fclose(file) == 0 && written;
    if (!written) ReportError("cannot write the demo's transfer file " + path);
    return written;
}

bool IsDemoScenario(const std::string& scenarioPath, const std::string& root) {
    std::error_code failure;
    return std::filesystem::equivalent(scenarioPath, std::filesystem::path(root) / kDemoScenario,
                                       failure);
}

}  // namespace app
