#include "app/run/run_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/file_checks.h"
#include "app/cli/messages.h"
#include "app/cli/progress.h"
#include "app/cli/text_format.h"
#include "app/events/event_output.h"
#include "app/run/demo_transfer.h"
#include "app/script/script.h"
#include "app/script/step_plan.h"
#include "app/script/vessel_names.h"
#include "app/watch/door_watch.h"
#include "app/watch/picture.h"
#include "app/watch/replay.h"
#include "app/watch/trace.h"
#include "host/text.h"
#include "sim/face/sim.h"

namespace app {

namespace {

constexpr size_t kClockTextCapacity = 160;

// What the run reports while it goes: its events, the scene and those who watch it, and
// whether a vessel came into the world since the names were last checked.
struct RunEvents {
    EventOutput output;
    Progress progress;
    NameCheck names;
    Scene scene;
    std::vector<Watcher> watchers;  // door events first, then the outputs asked for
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

// Every watcher's look before a step; false with the first one's message that cannot go on.
bool Look(RunEvents* events, double elapsed, bool first, std::string* error) {
    for (const Watcher& watcher : events->watchers)
        if (watcher.look && !watcher.look(watcher.self, &events->scene, elapsed, first, error))
            return false;
    return true;
}

bool AfterStep(RunEvents* events, std::string* error) {
    for (const Watcher& watcher : events->watchers)
        if (watcher.step && !watcher.step(watcher.self, &events->scene, error)) return false;
    return true;
}

// Every watcher's end, even after one that failed: each tells its own problem.
bool End(RunEvents* events) {
    bool good = true;
    for (const Watcher& watcher : events->watchers) {
        std::string error;
        if (!watcher.end || watcher.end(watcher.self, &events->scene, &error)) continue;
        ReportError(error);
        good = false;
    }
    return good;
}

// A step too short for the clock's precision would leave it where it is for ever.
bool ClockMoved(double before, double after, double stepSeconds, std::string* error) {
    if (after > before) return true;
    char text[kClockTextCapacity];
    FormatText(text, sizeof text,
               "the simulation clock stopped at %.3f s: a step of %g s at time acceleration %g "
               "is too short to move it",
               before, stepSeconds, sim::Warp());
    *error = text;
    return false;
}

// When the next step must end: at the next command's time, or at the end.
double NextStop(const ScriptRunner& runner, double endTime) {
    if (!CommandsLeft(runner)) return endTime;
    return std::min(endTime, runner.script->commands[runner.next].time);
}

// A run's loop: its commands, their clock and its end.
struct RunLoop {
    ScriptRunner runner;
    double startTime = 0;
    double endTime = 0;
    double stepSeconds = 0;
    RunEvents* events = nullptr;
    double steps = 0;              // taken so far
    bool commandsRan = false;      // in this turn, before the step
    double nextStop = 0;           // NextStop, as of the last commands that ran
    std::string* error = nullptr;  // why the run stopped
};

enum class Turn { Stepped, Ended, Failed };

// One turn of the loop once the commands due have run: what they changed is read and looked
// at, then one step is taken, read and watched. Apart, and never inlined, so that the bench
// measures it against the host's step alone (tools/bench_table.py names it).
[[gnu::noinline]] Turn RunLoopTurn(RunLoop* loop) {
    RunEvents* events = loop->events;
    std::string* error = loop->error;
    const double steps = loop->steps;
    double now = sim::SimTime();
    double elapsed = now - loop->startTime;
    CheckNewNames(events);
    if (loop->commandsRan) {  // what they changed, and when the next are due
        ReadScene(&events->scene);
        loop->nextStop = NextStop(loop->runner, loop->endTime);
    }
    // Events that cannot be written (a full device, `| head`) do not stop the run: it goes to
    // its end and does its saves, and fails once it is over, saying why.
    if (!Look(events, elapsed, steps == 0, error)) return Turn::Failed;
    if (elapsed + kScriptTimeTolerance >= loop->endTime) return Turn::Ended;
    if (steps >= kMostSteps) {
        *error = "the run stopped at " + FixedText(elapsed, 3) + " s after " +
                 FixedText(kMostSteps, 0) + " steps, the most a run may take";
        return Turn::Failed;
    }
    double length = StepLengthTo(elapsed, loop->nextStop, loop->stepSeconds, sim::Warp());
    sim::Step(length);
    const double after = sim::SimTime();
    if (!ClockMoved(now, after, length, error)) return Turn::Failed;
    ReadScene(&events->scene);
    if (!AfterStep(events, error)) return Turn::Failed;
    ShowProgress(&events->progress, after - loop->startTime);
    return Turn::Stepped;
}

// Steps the world until the end time, carrying out each command before the step at its time
// and the last ones at the end; no step passes a command's time or the end. False with a
// message when a command cannot be done.
bool StepThrough(const Script& script, double endTime, double stepSeconds, RunEvents* events,
                 std::string* error) {
    RunLoop loop;
    loop.runner.script = &script;
    loop.startTime = sim::SimTime();
    loop.endTime = endTime;
    loop.stepSeconds = stepSeconds;
    loop.events = events;
    loop.error = error;
    loop.nextStop = NextStop(loop.runner, endTime);
    ReadScene(&events->scene);
    StartProgress(&events->progress, endTime);
    for (;; ++loop.steps) {
        const size_t next = loop.runner.next;
        if (!RunDueCommands(&loop.runner, sim::SimTime() - loop.startTime, &events->output, error))
            return false;
        loop.commandsRan = loop.runner.next != next;
        Turn turn = RunLoopTurn(&loop);
        if (turn == Turn::Failed) return false;
        if (turn == Turn::Ended) break;
    }
    ClearProgress(&events->progress);
    if (CommandsLeft(loop.runner))
        ReportWarning(script.path + ": the run ended before line " +
                      std::to_string(script.commands[loop.runner.next].line) +
                      " and the commands after it");
    return true;
}

// What happens after the last step: --save.
bool SaveRun(const Arguments& args, std::string* error) {
    std::string why;
    if (!args.save.IsGiven() || sim::SaveScenario(WithLinksFollowed(args.save.path).c_str(), &why))
        return true;
    *error = "cannot save the scenario: " + why;
    return false;
}

// The output files named on the command line, each in a folder that exists.
bool CheckOutputs(const Arguments& args) {
    struct Output {
        const FileArgument* file;
        const char* what;
    };
    const Output outputs[] = {{&args.save, "scenario"},
                              {&args.trace, "trace"},
                              {&args.picture, "picture"},
                              {&args.replay, "replay page"}};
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
    double endTime = EndTime(args, *script);
    error = StepCountProblem(StepsNeeded(*script, endTime, args.stepSeconds, sim::Warp()),
                             args.stepSeconds, endTime);
    if (!error.empty()) {
        ReportError(error);
        return false;
    }
    return CheckOutputs(args);
}

int RunWorld(const Arguments& args, const std::string& scenarioPath, const Script& script,
             RunEvents* events) {
    if (!StartWorld(args, scenarioPath, args.command == Command::Demo)) return kExitBadInput;
    std::string error;
    ReadScene(&events->scene);
    if (!ChooseFrameVessel(&events->scene, args.frame, &error)) {
        ReportError(error);
        return kExitBadInput;
    }
    WarnAboutUnnamableVessels(&events->names);
    if (!StepThrough(script, EndTime(args, script), args.stepSeconds, events, &error)) {
        ReportError(error);
        return kExitRunFailed;
    }
    bool saved = SaveRun(args, &error);
    if (!saved) ReportError(error);
    return End(events) && saved ? kExitCompleted : kExitRunFailed;
}

// --- the demo: its story, and its save loaded again ---------------------------------------

// The file that gets the demo's whole event stream, in the current folder.
constexpr const char* kDemoEventsFile = "keldron-demo-events.txt";
// The second look at the demo's save: the status key, a moment after loading.
constexpr double kReloadKeySeconds = 0.5;
constexpr const char* kStatusKey = "S";

// A path inside the tree as the user reads it: relative to the tree's root, with "/".
std::string InTree(const std::string& path, const std::string& root) {
    std::filesystem::path relative = std::filesystem::path(path).lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return path;
    return relative.generic_string();
}

void TellDemo(const Arguments& args) {
    printf("keldron-sim demo: %s with the script %s\n",
           InTree(args.scenario.path, args.root.path).c_str(),
           InTree(args.script.path, args.root.path).c_str());
    printf("Every event of the run goes to %s; here is its story.\n\n", kDemoEventsFile);
}

// The last save that the run reached, or none.
const ScriptCommand* LastSave(const Script& script, double endTime) {
    const ScriptCommand* save = nullptr;
    for (const ScriptCommand& command : script.commands)
        if (command.action == ScriptAction::Save && command.time <= endTime + kScriptTimeTolerance)
            save = &command;
    return save;
}

// What a fresh world makes of the saved file: loaded, saved again at once (the same bytes
// when nothing was lost), then the status key a moment later.
bool LoadAgain(const Arguments& args, const ScriptCommand& save, RunEvents* events,
               std::string* error) {
    sim::Options options;
    options.root = args.root.path;
    options.seed = args.seed;
    if (!sim::Start(options, error) || !sim::LoadScenario(save.text.c_str(), error)) return false;
    std::string again = save.text + ".again", saved, resaved, why;
    bool same = sim::SaveScenario(again.c_str(), &why) && ReadInputFile(save.text, &saved, &why) &&
                ReadInputFile(again, &resaved, &why) && saved == resaved;
    std::remove(again.c_str());
    std::string text = save.given + (same ? ": saved again at once, the same bytes"
                                          : ": saved again at once, it differs");
    EmitEvent(&events->output, sim::SimTime(), "LOAD", text.c_str());
    Script status;
    status.path = "the demo";
    ScriptCommand key;
    key.time = kReloadKeySeconds;
    key.action = ScriptAction::Key;
    key.given = kStatusKey;
    sim::KeyCodeByName(kStatusKey, &key.key);
    status.commands.push_back(key);
    if (!StepThrough(status, kReloadKeySeconds + kRunTailSeconds, args.stepSeconds, events, error))
        return false;
    if (!same) *error = "the saved scenario " + save.given + " did not load to the same state";
    return same;
}

int ReloadDemoSave(const Arguments& args, const Script& script, RunEvents* events) {
    const ScriptCommand* save = LastSave(script, EndTime(args, script));
    if (!save) return kExitCompleted;
    ClearScene(&events->scene);
    events->watchers.resize(1);  // the door events; the other outputs were of the run itself
    events->output.recorders.clear();
    sim::SetEventSink(ReceiveRunEvent, events);
    std::string error;
    bool loaded = LoadAgain(args, *save, events, &error);
    sim::SetEventSink(nullptr, nullptr);
    sim::Stop();
    if (loaded) return kExitCompleted;
    ReportError(error);
    return kExitRunFailed;
}

}  // namespace

bool StartWorld(const Arguments& args, const std::string& scenarioPath, bool demoTransfer) {
    sim::Options options;
    options.root = args.root.path;
    options.seed = args.seed;
    std::string error;
    if (!sim::Start(options, &error)) {
        ReportError("cannot start the host on " + args.root.given + ": " + error);
        return false;
    }
    if (demoTransfer && !PlaceDemoTransfer()) return false;
    // Its messages name the scenario as the user did, or where it was found in the tree.
    const std::string& shown =
        scenarioPath == args.scenario.path ? args.scenario.given : scenarioPath;
    if (!sim::LoadScenario(scenarioPath.c_str(), &error, shown.c_str())) {
        ReportError("cannot load the scenario: " + error);
        return false;
    }
    return true;
}

int RunSession(const Arguments& args) {
    Script script;
    script.path = args.script.given;
    std::string scenarioPath;
    if (!PrepareRun(args, &script, &scenarioPath)) return kExitBadInput;
    const bool demo = args.command == Command::Demo;
    TraceFile trace;
    std::string error;
    if (args.trace.IsGiven() &&
        !OpenTrace(args.trace.path, args.trace.given, args.traceEvery, &trace, &error)) {
        ReportError(error);
        return kExitBadInput;
    }
    RunEvents events;
    events.watchers.push_back(DoorEventWatcher(&events.output));
    if (trace.file) {
        events.watchers.push_back(TraceWatcher(&trace));
        events.output.recorders.push_back(&trace.events);
    }
    PictureTimes pictures;
    if (args.picture.IsGiven()) {
        pictures.path = args.picture.path;
        pictures.times = args.pictureTimes;
        events.watchers.push_back(PictureWatcher(&pictures));
    }
    ReplayRecorder replay;
    if (args.replay.IsGiven()) {
        replay.path = args.replay.path;
        events.watchers.push_back(ReplayWatcher(&replay));
        events.output.recorders.push_back(&replay.events);
    }
    FILE* stream = nullptr;
    if (demo) {
        stream = fopen(AbsolutePath(kDemoEventsFile).c_str(), "wb");
        if (!stream) {
            ReportError(std::string("cannot write ") + kDemoEventsFile + ": " + strerror(errno));
            CloseTrace(&trace, &error);
            return kExitBadInput;
        }
        TellDemo(args);
        events.output.out = stream;
        events.output.outName = kDemoEventsFile;
        events.output.story = stdout;
    }
    events.output.progress = &events.progress;
    ShowMessagesBelow(&events.progress);
    sim::SetEventSink(ReceiveRunEvent, &events);
    int status = RunWorld(args, scenarioPath, script, &events);
    // A trace is written as the run goes; one cut short by a failure says so. (The replay page
    // and the picture at the end are written only when the run completes.)
    if (status == kExitRunFailed && trace.file)
        ReportError("the trace " + trace.shownPath + " is partial: the run failed at " +
                    FixedText(sim::SimTime(), 3) + " s");
    // The run is over: what the host does while it shuts down is not reported.
    sim::SetEventSink(nullptr, nullptr);
    ClearProgress(&events.progress);
    ShowMessagesBelow(nullptr);
    sim::Stop();
    if (demo && status == kExitCompleted) status = ReloadDemoSave(args, script, &events);
    if (!CloseTrace(&trace, &error)) {
        ReportError(error);
        if (status == kExitCompleted) status = kExitRunFailed;
    }
    if (stream && (ferror(stream) | fclose(stream)) && !events.output.failure)
        events.output.failure = EIO;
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
