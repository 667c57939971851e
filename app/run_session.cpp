#include "app/run_session.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/event_output.h"
#include "app/file_checks.h"
#include "app/messages.h"
#include "app/picture.h"
#include "app/script.h"
#include "app/trace.h"
#include "app/vessel_names.h"
#include "host/text.h"
#include "sim/runner/sim.h"

namespace app {

namespace {

constexpr size_t kClockTextCapacity = 160;

// What the run reports while it goes: its events, and whether a vessel came into the world
// since the names were last checked.
struct RunEvents {
    EventOutput output;
    NameCheck names;
    bool created = false;
};

void ReceiveRunEvent(void* user, double simTime, const char* kind, const char* text) {
    RunEvents* events = static_cast<RunEvents*>(user);
    if (kind && strcmp(kind, "CREATE") == 0) events->created = true;
    ReceiveHostEvent(&events->output, simTime, kind, text);
}

void CheckNewNames(RunEvents* events) {
    if (!events->created) return;
    events->created = false;
    WarnAboutUnnamableVessels(&events->names);
}

double EndTime(const Arguments& args, const Script& script) {
    if (args.hasUntil) return args.untilSeconds;
    if (script.commands.empty()) return kRunTailSeconds;
    return script.commands.back().time + kRunTailSeconds;
}

// A step too short for the clock's precision would leave it where it is for ever.
bool ClockMoved(double before, double stepSeconds, std::string* error) {
    if (sim::SimTime() > before) return true;
    char text[kClockTextCapacity];
    FormatText(text, sizeof text,
               "the simulation clock stopped at %.3f s: a step of %g s at time acceleration %g "
               "is too short to move it",
               before, stepSeconds, sim::Warp());
    *error = text;
    return false;
}

// A run whose events cannot be written is stopped: nobody would see what it did.
bool StillShowing(const EventOutput& output, std::string* error) {
    *error = OutputProblem(output);
    return error->empty();
}

// Steps the world until the end time, carrying out each command before the step at its time
// and the last ones at the end. False with a message when a command cannot be done.
bool StepThrough(const Script& script, double endTime, double stepSeconds, RunEvents* events,
                 std::string* error) {
    ScriptRunner runner;
    runner.script = &script;
    double startTime = sim::SimTime();
    for (;;) {
        double now = sim::SimTime();
        double elapsed = now - startTime;
        if (!RunDueCommands(&runner, elapsed, &events->output, error)) return false;
        CheckNewNames(events);
        if (!StillShowing(events->output, error)) return false;
        if (elapsed + kScriptTimeTolerance >= endTime) break;
        sim::Step(stepSeconds);
        if (!ClockMoved(now, stepSeconds, error)) return false;
    }
    if (CommandsLeft(runner))
        ReportWarning(script.path + ": the run ended before line " +
                      std::to_string(script.commands[runner.next].line) +
                      " and the commands after it");
    return true;
}

// What happens after the last step: --save and --picture.
bool FinishRun(const Arguments& args, std::string* error) {
    std::string why;
    if (args.save.IsGiven() &&
        !sim::SaveScenario(WithLinksFollowed(args.save.path).c_str(), &why)) {
        *error = "cannot save the scenario: " + why;
        return false;
    }
    if (args.picture.IsGiven() && !WritePicture(args.picture.path, error)) return false;
    return true;
}

// The output files named on the command line, each in a folder that exists.
bool CheckOutputs(const Arguments& args) {
    struct Output {
        const FileArgument* file;
        const char* what;
    };
    const Output outputs[] = {
        {&args.save, "scenario"}, {&args.trace, "trace"}, {&args.picture, "picture"}};
    bool good = true;
    for (const Output& output : outputs) {
        if (!output.file->IsGiven()) continue;
        std::string problem = WriteProblem(output.file->path);
        if (problem.empty()) continue;
        ReportError(std::string("cannot write the ") + output.what + " " + output.file->given +
                    ": " + problem);
        good = false;
    }
    return good;
}

// Everything that can be checked before the host starts: the tree, the script, the scenario
// and the output files. False when something is wrong (and reported).
bool PrepareRun(const Arguments& args, Script* script, std::string* scenarioPath) {
    std::string problem = FolderProblem(args.root.path);
    if (!problem.empty()) {
        ReportError("no add-on tree at " + args.root.given + ": " + problem);
        return false;
    }
    std::vector<std::string> errors;
    if (args.script.IsGiven() &&
        !ReadScript(args.script.given, args.script.path, args.root.path, script, &errors)) {
        ReportErrors(errors);
        return false;
    }
    std::string error;
    if (!FindScenario(args.scenario, args.root.path, scenarioPath, &error)) {
        ReportError(error);
        return false;
    }
    return CheckOutputs(args);
}

// Start and load; the exit status for the failure, or kExitCompleted.
int StartWorld(const Arguments& args, const std::string& scenarioPath) {
    sim::Options options;
    options.root = args.root.path;
    options.seed = args.seed;
    std::string error;
    if (!sim::Start(options, &error)) {
        ReportError("cannot start the host on " + args.root.given + ": " + error);
        return kExitBadInput;
    }
    if (!sim::LoadScenario(scenarioPath.c_str(), &error)) {
        ReportError("cannot load the scenario: " + error);
        return kExitBadInput;
    }
    return kExitCompleted;
}

int RunWorld(const Arguments& args, const std::string& scenarioPath, const Script& script,
             RunEvents* events) {
    int status = StartWorld(args, scenarioPath);
    if (status != kExitCompleted) return status;
    WarnAboutUnnamableVessels(&events->names);
    std::string error;
    if (!StepThrough(script, EndTime(args, script), args.stepSeconds, events, &error) ||
        !FinishRun(args, &error)) {
        ReportError(error);
        return kExitRunFailed;
    }
    return kExitCompleted;
}

}  // namespace

int RunSession(const Arguments& args) {
    Script script;
    script.path = args.script.given;
    std::string scenarioPath;
    if (!PrepareRun(args, &script, &scenarioPath)) return kExitBadInput;
    TraceFile trace;
    std::string error;
    if (args.trace.IsGiven() && !OpenTrace(args.trace.path, args.trace.given, &trace, &error)) {
        ReportError(error);
        return kExitBadInput;
    }
    RunEvents events;
    events.output.trace = trace.file ? &trace : nullptr;
    sim::SetEventSink(ReceiveRunEvent, &events);
    int status = RunWorld(args, scenarioPath, script, &events);
    // The run is over: what the host does while it shuts down is not reported.
    sim::SetEventSink(nullptr, nullptr);
    sim::Stop();
    if (!CloseTrace(&trace, &error)) {
        ReportError(error);
        if (status == kExitCompleted) status = kExitRunFailed;
    }
    std::string problem = OutputProblem(events.output);
    if (problem.empty()) return FinishStandardOutput(status);
    // Told once: a run that stopped on it has said so already.
    if (status == kExitCompleted) {
        ReportError(problem);
        status = kExitRunFailed;
    }
    fflush(stdout);
    return status;
}

}  // namespace app
