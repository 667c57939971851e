// keldron-sim: the headless host's command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cli/arguments.h"
#include "app/cli/messages.h"
#include "app/cli/module_version.h"
#include "app/play/play_session.h"
#include "app/run/run_session.h"
#include "sim/platform/standard_streams.h"

// Settles the streams, then the arguments, then runs one command, whose status becomes the exit
// status. Help is answered before CompleteArguments, so it does not depend on what completing
// needs; the other commands work on completed arguments.
int main(int argc, char** argv) {
    // Has to come before anything is written or opened, since later output relies on the standard
    // streams.
    if (!sim::KeepStandardStreamsApart()) {
        app::ReportError("standard output is closed: nothing of the run could be shown");
        return app::kExitRunFailed;
    }
    app::Arguments args;
    std::string error;
    if (!app::ParseArguments(argc, argv, &args, &error)) {
        app::ReportError(error + " (see keldron-sim --help)");
        return app::kExitBadInput;
    }
    if (args.command == app::Command::Help) {
        // A write that fails may leave nothing for the flush to fail on: its reason is told.
        if (fputs(app::HelpText(args.helpTopic).c_str(), stdout) == EOF) {
            app::ReportError(std::string("cannot write to standard output: ") + strerror(errno));
            return app::kExitRunFailed;
        }
        // Output is buffered, so a full disk may show up no earlier than this flush; it can still
        // turn the status into a failure.
        return app::FinishStandardOutput(app::kExitCompleted);
    }
    app::CompleteArguments(&args);
    // The version is printed to the same buffered stream and needs the same final check; a
    // bad-input status passes through unchanged.
    if (args.command == app::Command::Version)
        return app::FinishStandardOutput(app::PrintModuleVersion(args));
    if (args.command == app::Command::Play) return app::play::RunPlay(args);
    return app::RunSession(args);
}
