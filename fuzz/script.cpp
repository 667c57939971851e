// Fuzzes keldron-sim's scripts, run in-process as `keldron-sim run` runs them: the input is
// the script, on a hangar scenario in a copy of the built tree, for at most 3 s of simulation
// time. Every run ends with one of the program's exit statuses.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/cli/arguments.h"
#include "app/run/run_session.h"
#include "fuzz/fuzz_host.h"

namespace {

constexpr double kRunSeconds = 3;

app::FileArgument File(const std::string& path) {
    app::FileArgument file;
    file.given = file.path = path;
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The events go nowhere: only the run's end counts.
    fuzz::Require(freopen("/dev/null", "w", stdout) != nullptr);
    std::filesystem::create_directories(fuzz::TreePath("scripts"));
    fuzz::WriteFile(fuzz::TreePath("fuzz-base.scn"), fuzz::kHangarScenario);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script = fuzz::TreePath("scripts/fuzz.ksc");
    fuzz::WriteFile(script, std::string(reinterpret_cast<const char*>(data), size));
    app::Arguments args;
    args.command = app::Command::Run;
    args.root = File(fuzz::HostTreeRoot());
    args.scenario = File(fuzz::TreePath("fuzz-base.scn"));
    args.script = File(script);
    args.hasUntil = true;
    args.untilSeconds = kRunSeconds;
    int status = app::RunSession(args);
    fuzz::Require(status == app::kExitCompleted || status == app::kExitRunFailed ||
                  status == app::kExitBadInput);
    clearerr(stdout);
    return 0;
}
