// `keldron-sim run` in this process, as the program's main() does it: the words parsed,
// completed and run by app::RunSession. For the benchmark and the tests that measure a user's
// run from inside it.
#pragma once

#include <string>
#include <vector>

#include "app/cli/arguments.h"
#include "app/run/run_session.h"

// `keldron-sim run SCENARIO --root ROOT --script SCRIPT --until SECONDS`: the run's exit status;
// -1 with the message when the words do not parse.
inline int RunInProcess(const std::string& scenario, const std::string& root,
                        const std::string& script, const std::string& seconds, std::string* error) {
    const std::vector<const char*> argv = {"keldron-sim",  "run",        scenario.c_str(),
                                           "--root",       root.c_str(), "--script",
                                           script.c_str(), "--until",    seconds.c_str()};
    app::Arguments args;
    if (!app::ParseArguments(static_cast<int>(argv.size()), argv.data(), &args, error)) return -1;
    app::CompleteArguments(&args);
    return app::RunSession(args);
}
