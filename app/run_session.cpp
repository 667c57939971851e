#include "app/run_session.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/event_output.h"
#include "app/picture.h"
#include "app/script.h"
#include "app/trace.h"
#include "sim/sim.h"

namespace app {

namespace {

void ReportError(const std::string& message) {
    fprintf(stderr, "keldron-sim: %s\n", message.c_str());
}

double EndTime(const Arguments& args, const Script& script) {
    if (args.hasUntil) return args.untilSeconds;
    if (script.commands.empty()) return kRunTailSeconds;
    return script.commands.back().time + kRunTailSeconds;
}

// Steps the world until the end time, carrying out each command before the step at its time
// and the last ones at the end. False with a message when a command cannot be done.
bool StepThrough(const Script& script, double endTime, double stepSeconds, EventOutput* output,
                 std::string* error) {
    ScriptRunner runner;
    runner.script = &script;
    double startTime = sim::SimTime();
    for (;;) {
        double elapsed = sim::SimTime() - startTime;
        if (!RunDueCommands(&runner, elapsed, output, error)) return false;
        if (elapsed + kScriptTimeTolerance >= endTime) break;
        sim::Step(stepSeconds);
    }
    if (CommandsLeft(runner))
        fprintf(stderr, "keldron-sim: %s: the run ended before line %d and the commands after it\n",
                script.path.c_str(), script.commands[runner.next].line);
    return true;
}

// What happens after the last step: --save and --picture.
bool FinishRun(const Arguments& args, std::string* error) {
    std::string why;
    if (!args.savePath.empty() && !sim::SaveScenario(args.savePath.c_str(), &why)) {
        *error = "cannot save " + args.savePath + ": " + why;
        return false;
    }
    if (!args.picturePath.empty() && !WritePicture(args.picturePath, error)) return false;
    return true;
}

// Start and load; the exit status for the failure, or kExitCompleted.
int StartWorld(const Arguments& args) {
    std::error_code failure;
    if (!std::filesystem::is_directory(args.root, failure)) {
        ReportError("no add-on tree at " + args.root);
        return kExitBadInput;
    }
    sim::Options options;
    options.root = args.root;
    options.seed = args.seed;
    std::string error;
    if (!sim::Start(options, &error)) {
        ReportError("cannot start the host on " + args.root + ": " + error);
        return kExitBadInput;
    }
    if (!sim::LoadScenario(args.scenario.c_str(), &error)) {
        ReportError("cannot load the scenario " + args.scenario + ": " + error);
        return kExitBadInput;
    }
    return kExitCompleted;
}

int RunWorld(const Arguments& args, const Script& script, EventOutput* output) {
    int status = StartWorld(args);
    if (status != kExitCompleted) return status;
    std::string error;
    if (!StepThrough(script, EndTime(args, script), args.stepSeconds, output, &error) ||
        !FinishRun(args, &error)) {
        ReportError(error);
        return kExitRunFailed;
    }
    return kExitCompleted;
}

}  // namespace

int RunSession(const Arguments& args) {
    Script script;
    script.path = args.script;
    std::string error;
    if (!args.script.empty() && !ReadScript(args.script, &script, &error)) {
        fputs(error.c_str(), stderr);
        return kExitBadInput;
    }
    TraceFile trace;
    if (!args.tracePath.empty() && !OpenTrace(args.tracePath, &trace, &error)) {
        ReportError(error);
        return kExitBadInput;
    }
    EventOutput output;
    output.trace = trace.file ? &trace : nullptr;
    sim::SetEventSink(ReceiveHostEvent, &output);
    int status = RunWorld(args, script, &output);
    // The run is over: what the host does while it shuts down is not reported.
    sim::SetEventSink(nullptr, nullptr);
    sim::Stop();
    if (!CloseTrace(&trace, &error)) {
        ReportError(error);
        if (status == kExitCompleted) status = kExitRunFailed;
    }
    fflush(stdout);
    return status;
}

}  // namespace app
