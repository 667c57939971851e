/*
 * Formats each event of a run and hands it to up to three kinds of receiver: the output stream,
 * the story and the recorders. The public emitters all end in Emit, which writes the stream first,
 * then the story if the event belongs there, and then appends a copy to each recorder. A failed
 * write does not stop the run; the first reason stays in EventOutput until OutputProblem is asked
 * for it.
 */
#include "app/events/event_output.h"

#include <cerrno>
#include <cstring>

#include "host/text.h"

namespace app {

namespace {

constexpr size_t kTimeTextCapacity = 64;
constexpr const char* kDumpIndent = "    ";
// Matched exactly and case-sensitively; a kind absent from this list stays out of the story.
constexpr const char* kStoryKinds[] = {"NOTE", "KEY",    "TYPE", "CANCEL",   "WALK",
                                       "WORK", "ACTION", "HUD",  "INPUTBOX", "DOOR",
                                       "DOCK", "UNDOCK", "SAVE", "LOAD",     "FOCUS"};
constexpr const char* kNoMessage = "\"\"";  // HUD "": the message line went out

}  // namespace

// 12.5, "KEY" and "A" give "    12.500 KEY A": the time is padded to ten characters so that the
// kinds line up. A null kind or text counts as empty.
std::string EventLine(double simTime, const char* kind, const char* text) {
    char time[kTimeTextCapacity];
    FormatText(time, sizeof time, "%10.3f", simTime);
    std::string line = time;
    line += ' ';
    line += kind ? kind : "";
    if (text && *text) {
        line += ' ';
        line += text;
    }
    return line;
}

namespace {

// The event line, then the lines (if any) indented under it; the trace gets the same.
void Emit(EventOutput* output, double simTime, const char* kind, const char* text,
          const std::vector<std::string>* lines) {
    // The event and its dumped lines go out as one text, so nothing else this program prints comes
    // between them.
    std::string block = EventLine(simTime, kind, text);
    block += '\n';
    if (lines)
        for (const std::string& line : *lines) {
            block += kDumpIndent;
            block += line;
            block += '\n';
        }
    // Must come before the write, or the event would be appended to the progress line on the
    // terminal.
    if (output->progress) ClearProgress(output->progress);
    // Cleared so that a failure without a reason of its own falls back to EIO instead of a stale
    // error.
    errno = 0;
    if (fputs(block.c_str(), output->out) == EOF && !output->failure)
        output->failure = errno ? errno : EIO;
    // The story gets the event line without the dumped lines.
    if (output->story && IsStoryEvent(kind, text))
        fprintf(output->story, "%s\n", EventLine(simTime, kind, text).c_str());
    if (output->recorders.empty()) return;
    RecordedEvent event;
    event.time = simTime;
    event.kind = kind ? kind : "";
    event.text = text ? text : "";
    if (lines) event.lines = *lines;
    for (std::vector<RecordedEvent>* recorder : output->recorders) recorder->push_back(event);
}

}  // namespace

std::string OutputProblem(const EventOutput& output) {
    if (!output.failure) return "";
    return (std::string("cannot write to ") + output.outName + ": ") + strerror(output.failure);
}

bool IsStoryEvent(const char* kind, const char* text) {
    if (!kind) return false;
    // The text arrives already quoted, so an empty message is two quote characters, not an empty
    // string.
    if (strcmp(kind, "HUD") == 0 && text && strcmp(text, kNoMessage) == 0) return false;
    for (const char* story : kStoryKinds)
        if (strcmp(kind, story) == 0) return true;
    return false;
}

void EmitEvent(EventOutput* output, double simTime, const char* kind, const char* text) {
    Emit(output, simTime, kind, text, nullptr);
}

void EmitEventWithLines(EventOutput* output, double simTime, const char* kind, const char* text,
                        const std::vector<std::string>& lines) {
    Emit(output, simTime, kind, text, &lines);
}

// The host hands user back untyped; it has to point to an EventOutput that lives as long as events
// can arrive.
void ReceiveHostEvent(void* user, double simTime, const char* kind, const char* text) {
    EmitEvent(static_cast<EventOutput*>(user), simTime, kind, text);
}

}  // namespace app
