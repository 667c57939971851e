/*
 * Gives a test short calls for starting, loading, stepping and stopping the host, and keeps the
 * events it reports. StartSim registers CaptureEvent with the fixture as its user pointer;
 * CaptureEvent appends to `events_`, which HasEvent and EventsOfKind search. TearDown removes the
 * sink again, because the host would otherwise hold a pointer to a destroyed fixture.
 */
#include "tests/support/sim_fixture.h"

#include <cmath>

void SimFixture::TearDown() {
    // Stopped before the sink is removed, so events raised while stopping still reach a living
    // fixture.
    if (started_) sim::Stop();
    started_ = false;
    sim::SetEventSink(nullptr, nullptr);
}

void SimFixture::CaptureEvent(void* user, double simTime, const char* kind, const char* text) {
    auto* self = static_cast<SimFixture*>(user);
    std::string line = kind;
    // A null or empty text leaves the kind alone, without a trailing space; EventsOfKind relies on
    // this form.
    if (text && *text) line += std::string(" ") + text;
    self->events_.push_back(line);
}

bool SimFixture::StartSim(sim::Options options, std::string* error) {
    options.root = tree.Root();
    sim::SetEventSink(&SimFixture::CaptureEvent, this);
    sim::RecordRun();
    std::string message;
    started_ = true;  // Stop also tidies up after a failed start
    bool ok = sim::Start(options, &message);
    // Written on success too, replacing what the caller had there.
    if (error) *error = message;
    return ok;
}

bool SimFixture::LoadScenarioText(const std::string& text, std::string* error,
                                  const std::string& fileName) {
    std::string rel = "Scenarios/" + fileName;
    if (!tree.WriteFile(rel, text)) {
        if (error) *error = "cannot write " + rel;
        return false;
    }
    std::string message;
    bool ok = sim::LoadScenario(tree.Path(rel).c_str(), &message);
    if (error) *error = message;
    return ok;
}

void SimFixture::StepOnce(double dt) {
    sim::Step(dt);
}

void SimFixture::StepFor(double seconds, double dt) {
    // Rounded to the nearest whole step, so a quotient just under 50 still gives 50 steps; 0.1 s
    // at 0.03 s gives 3 steps, 0.09 s in all.
    long steps = std::lround(seconds / dt);
    for (long i = 0; i < steps; ++i) sim::Step(dt);
}

int SimFixture::PressKey(DWORD key, unsigned modifiers) {
    return sim::PressKey(key, modifiers);
}

bool SimFixture::Answer(const std::string& text) {
    return sim::AnswerInputBox(text.c_str());
}

bool SimFixture::HasEvent(const std::string& line) const {
    for (const std::string& event : events_)
        if (event == line) return true;
    return false;
}

std::vector<std::string> SimFixture::EventsOfKind(const std::string& kind) const {
    std::vector<std::string> texts;
    // The space keeps a kind from matching a longer one that begins with the same letters.
    std::string prefix = kind + " ";
    for (const std::string& event : events_) {
        if (event == kind)
            texts.push_back("");
        else if (event.compare(0, prefix.size(), prefix) == 0)
            texts.push_back(event.substr(prefix.size()));
    }
    return texts;
}

OBJHANDLE SimFixture::AddVessel(const std::string& name, const std::string& className,
                                const VESSELSTATUS& status) {
    std::string error;
    OBJHANDLE vessel = sim::CreateVessel(name.c_str(), className.c_str(), status, &error);
    // EXPECT marks the test failed but lets it run on, so a caller can still receive null.
    EXPECT_NE(vessel, nullptr) << name << ": " << error;
    return vessel;
}
