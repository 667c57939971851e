#include "app/play/play_session.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/cli/file_checks.h"
#include "app/cli/messages.h"
#include "app/events/event_output.h"
#include "app/play/play_screen.h"
#include "app/play/play_state.h"
#include "app/play/play_world.h"
#include "app/run/demo_transfer.h"
#include "app/run/run_session.h"
#include "app/watch/door_watch.h"
#include "sim/face/sim.h"

namespace app::play {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameMilliseconds = 50;
constexpr double kLongestFrameSeconds = 0.25;  // a stalled terminal does not make a leap
constexpr double kLongestStepSeconds = 0.05;   // of simulation time
constexpr int kMostStepsPerFrame = 200;
constexpr int kEscape = 27;

// What the host writes on standard error while the screen is ours goes to a file, read back
// into the events; at the end the file's lines go to standard error as well.
struct ErrorCapture {
    FILE* file = nullptr;
    int savedError = -1;
    long readTo = 0;
};

bool CaptureErrors(ErrorCapture* capture) {
    capture->file = tmpfile();
    if (!capture->file) return false;
    fflush(stderr);
    capture->savedError = dup(STDERR_FILENO);
    if (capture->savedError < 0 || dup2(fileno(capture->file), STDERR_FILENO) < 0) {
        fclose(capture->file);
        capture->file = nullptr;
        return false;
    }
    return true;
}

// The lines written since the last call.
std::vector<std::string> CapturedLines(ErrorCapture* capture) {
    std::vector<std::string> lines;
    if (!capture->file) return lines;
    fflush(stderr);
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t got = pread(fileno(capture->file), buffer, sizeof buffer, capture->readTo);
        if (got <= 0) break;
        capture->readTo += got;
        text.append(buffer, static_cast<size_t>(got));
    }
    size_t begin = 0;
    for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    if (begin < text.size()) lines.push_back(text.substr(begin));
    return lines;
}

// Puts standard error back and writes there every line the host wrote during play.
void ReleaseErrors(ErrorCapture* capture) {
    if (!capture->file) return;
    fflush(stderr);
    dup2(capture->savedError, STDERR_FILENO);
    close(capture->savedError);
    capture->readTo = 0;
    for (const std::string& line : CapturedLines(capture)) fprintf(stderr, "%s\n", line.c_str());
    fclose(capture->file);
    capture->file = nullptr;
}

// Printable ASCII only: the terminal shows nothing else as we mean it.
std::string Printable(const std::string& line) {
    std::string out = line;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return out;
}

void Paint(const std::vector<std::string>& lines) {
    erase();
    for (size_t row = 0; row < lines.size(); ++row)
        mvaddnstr(static_cast<int>(row), 0, Printable(lines[row]).c_str(), COLS);
    refresh();
}

void PaintScreen(PlaySession* session, const PlayEvents& events) {
    ReadScene(&session->scene);
    PlayState state = GatherPlayState(&session->scene, session->base, session->ejected);
    PlayScreenInput input;
    input.state = &state;
    input.simTime = sim::SimTime();
    input.warp = WarpFactor(*session);
    input.zoom = session->zoom;
    input.paused = session->paused;
    input.hud = events.hud;
    input.debug = events.debug;
    input.boxOpen = sim::InputBoxOpen();
    if (input.boxOpen) {
        const char* title = sim::InputBoxTitle();
        input.boxTitle = title ? title : "";
        input.boxText = session->boxText;
    }
    input.notice = session->notice;
    input.showKeys = session->showKeys;
    input.events = &events.lines;
    // The map's window is kept for walking by one cell per key.
    Paint(ComposePlayScreen(input, COLS, LINES, &session->window));
}

// One key read from the terminal.
void HandleKey(PlaySession* session, int code) {
    if (sim::InputBoxOpen()) {
        ApplyBoxKey(session, TranslateBoxKey(code), code);
        return;
    }
    bool altHeld = false;
    if (code == kEscape) {
        // An Esc followed at once by a key is Alt with that key, which the terminal reports
        // no other way: neither goes to the vessel.
        nodelay(stdscr, TRUE);
        int next = getch();
        nodelay(stdscr, FALSE);
        if (next != ERR) {
            code = next;
            altHeld = true;
        }
    }
    ApplyPlayInput(session, TranslatePlayKey(code, altHeld));
}

void ReadKeys(PlaySession* session) {
    timeout(kFrameMilliseconds);
    int code = getch();
    while (code != ERR && !session->quit) {
        if (code != KEY_RESIZE) HandleKey(session, code);
        timeout(0);
        code = getch();
    }
}

// Simulation time follows the clock on the wall, times the warp.
void Advance(Clock::time_point* last, PlaySession* session) {
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - *last).count();
    *last = now;
    seconds = std::min(seconds, kLongestFrameSeconds);
    if (seconds <= 0) return;
    double simSeconds = seconds * WarpFactor(*session);
    int steps = static_cast<int>(std::ceil(simSeconds / kLongestStepSeconds));
    steps = std::max(1, std::min(steps, kMostStepsPerFrame));
    for (int i = 0; i < steps; ++i) {
        sim::Step(seconds / steps);
        ReadScene(&session->scene);
        for (const DoorRest& rest : session->scene.rested)
            AddPlayLine(session->events, EventLine(sim::SimTime(), "DOOR",
                                                   DoorRestText(session->scene, rest).c_str()));
    }
}

void PlayLoop(PlaySession* session, PlayEvents* events, ErrorCapture* capture) {
    sim::SetWarp(WarpFactor(*session));
    // The scene as loaded, before time runs: the vessel's first message shows.
    sim::DrawFrame();
    Clock::time_point last = Clock::now();
    while (!session->quit) {
        PaintScreen(session, *events);
        ReadKeys(session);
        if (session->quit) break;
        if (session->paused) {
            last = Clock::now();
            sim::DrawFrame();
        } else {
            Advance(&last, session);
        }
        for (const std::string& line : CapturedLines(capture)) AddPlayLine(events, line);
    }
}

bool StartTerminal() {
    if (!initscr()) return false;
    raw();  // Ctrl-Q, Ctrl-S and Ctrl-C reach us as keys
    noecho();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    return true;
}

// Everything that can be checked before the screen is taken: the tree, the scenario, --save.
bool PreparePlay(const Arguments& args, PlaySession* session) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        ReportError("play needs a terminal on standard input and output");
        return false;
    }
    std::string problem = FolderProblem(args.root.path);
    if (!problem.empty()) {
        ReportError("no add-on tree at " + args.root.given + ": " + problem);
        return false;
    }
    std::string error;
    if (!FindScenario(args.scenario, args.root.path, &session->scenarioPath, &error)) {
        ReportError(error);
        return false;
    }
    session->scenarioFolder = args.root.path + "/" + kScenarioFolder;
    if (args.save.IsGiven()) {
        problem = WriteProblem(args.save.path);
        if (!problem.empty()) {
            ReportError("cannot write the scenario " + args.save.given + ": " + problem);
            return false;
        }
        session->savePath = WithLinksFollowed(args.save.path);
        session->saveGiven = args.save.given;
    }
    return true;
}

}  // namespace

int RunPlay(const Arguments& args) {
    PlaySession session;
    if (!PreparePlay(args, &session)) return kExitBadInput;
    PlayEvents events;
    session.events = &events;
    sim::SetEventSink(ReceivePlayEvent, &events);
    if (!StartWorld(args, session.scenarioPath,
                    IsDemoScenario(session.scenarioPath, args.root.path))) {
        sim::SetEventSink(nullptr, nullptr);
        sim::Stop();
        return kExitBadInput;
    }
    session.base = ChooseBase();
    ErrorCapture capture;
    bool captured = CaptureErrors(&capture);
    if (!StartTerminal()) {
        ReleaseErrors(&capture);
        ReportError("cannot start the terminal screen");
        sim::SetEventSink(nullptr, nullptr);
        sim::Stop();
        return kExitBadInput;
    }
    if (!captured) AddPlayLine(&events, "keldron-sim: warning: host messages go to the screen");
    PlayLoop(&session, &events, &capture);
    endwin();
    sim::SetEventSink(nullptr, nullptr);
    sim::Stop();
    ReleaseErrors(&capture);
    return kExitCompleted;
}

}  // namespace app::play
