// Fuzzes the add-crew dialog through the host: key M on a hangar, then the input's lines as
// the answers to whatever box is open (a line "\x1b" cancels it, "M" presses the key again),
// a step between answers as a user's frames give. Whatever the dialog leaves must save and
// load back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/round_trip.h"

namespace {

constexpr size_t kMostAnswers = 24;
constexpr double kFrameSeconds = 0.02;

DWORD KeyM() {
    DWORD key = 0;
    fuzz::Require(sim::KeyCodeByName("M", &key));
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Require(fuzz::LoadScenarioText(fuzz::kHangarScenario));
    sim::PressKey(KeyM(), 0);
    size_t answers = 0;
    for (const std::string& line : fuzz::InputLines(data, size)) {
        if (++answers > kMostAnswers) break;
        sim::Step(kFrameSeconds);
        if (line == "M") {
            sim::PressKey(KeyM(), 0);
        } else if (!sim::InputBoxOpen()) {
            continue;
        } else if (line == "\x1b") {
            sim::CancelInputBox();
        } else {
            sim::AnswerInputBox(line.c_str());
        }
    }
    for (int frame = 0; frame < 5; ++frame) sim::Step(kFrameSeconds);
    const std::string saved = fuzz::SaveText("fuzz-dialog.scn");
    sim::Stop();
    fuzz::CheckRoundTrip(saved);
    return 0;
}
