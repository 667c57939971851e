// A gtest fixture around the headless host: a fresh add-on tree per test, the world started
// on it, events captured as lines "KIND text".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/face/probe.h"
#include "tests/support/test_tree.h"

class SimFixture : public ::testing::Test {
  protected:
    void TearDown() override;

    // Starts the world on tree's root (options.root is replaced). False with the host's message.
    bool StartSim(sim::Options options = sim::Options(), std::string* error = nullptr);
    // Writes the text as Scenarios/<fileName> in the tree and loads it.
    bool LoadScenarioText(const std::string& text, std::string* error = nullptr,
                          const std::string& fileName = "test.scn");
    void StepOnce(double dt = 0.02);
    void StepFor(double seconds, double dt = 0.02);  // whole steps until `seconds` have passed
    int PressKey(DWORD key, unsigned modifiers = 0);
    bool Answer(const std::string& text);

    const std::vector<std::string>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    bool HasEvent(const std::string& line) const;                          // exact "KIND text" line
    std::vector<std::string> EventsOfKind(const std::string& kind) const;  // the texts
    OBJHANDLE Vessel(const std::string& name) const { return sim::FindVessel(name.c_str()); }
    // Creates a vessel of this class with this status; a failure fails the test and gives null.
    OBJHANDLE AddVessel(const std::string& name, const std::string& className,
                        const VESSELSTATUS& status);

    TestTree tree;

  private:
    static void CaptureEvent(void* user, double simTime, const char* kind, const char* text);
    std::vector<std::string> events_;
    bool started_ = false;
};
