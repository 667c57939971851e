// keldron-sim: the headless host's command line.
#include <cstdio>
#include <string>

#include "app/arguments.h"
#include "app/run_session.h"

int main(int argc, char** argv) {
    app::Arguments args;
    std::string error;
    if (!app::ParseArguments(argc, argv, &args, &error)) {
        fprintf(stderr, "keldron-sim: %s\nTry 'keldron-sim --help'.\n", error.c_str());
        return app::kExitBadInput;
    }
    if (args.command == app::Command::Help) {
        fputs(app::UsageText(), stdout);
        return app::kExitCompleted;
    }
    app::CompleteArguments(&args);
    return app::RunSession(args);
}
