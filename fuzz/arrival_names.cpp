// Fuzzes the names of arriving crew vessels: a vessel of the crew plug-in's class with the
// input as its name (any bytes up to a zero byte, any length) appears in the hangar's airlock
// box and the arrival scan runs. Whatever the hangar makes of it must save and load back to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/round_trip.h"

namespace {

constexpr double kFrameSeconds = 0.02;
constexpr int kFrames = 40;                  // more than the arrival scan's 0.25 s
const VECTOR3 kInsideAirlock{-98, 0, -181};  // in the hangar's frame

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Require(fuzz::LoadScenarioText(fuzz::kHangarScenario));
    OBJHANDLE base = sim::FindVessel("Base");
    fuzz::Require(base != nullptr);
    VESSELSTATUS status{};
    fuzz::Require(sim::StatusAt(base, kInsideAirlock, &status));
    std::string error;
    sim::CreateVessel(fuzz::InputText(data, size).c_str(), "UMmu", status, &error);
    for (int frame = 0; frame < kFrames; ++frame) sim::Step(kFrameSeconds);
    const std::string saved = fuzz::SaveText("fuzz-arrival.scn");
    sim::Stop();
    fuzz::CheckRoundTrip(saved);
    return 0;
}
