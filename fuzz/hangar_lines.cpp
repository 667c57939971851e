// Fuzzes the hangar's scenario reader (DOORn lines, crew lines, kept crew lines): any bytes,
// split into lines and trimmed as the host's scenario reader trims them, loaded into a hangar
// set up as its class set-up does. Saving, loading what was saved into a fresh hangar and
// saving again must give the same lines.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_world.h"
#include "hangar/class_caps.h"
#include "hangar/doors.h"
#include "hangar/hangar_state.h"
#include "hangar/scenario_state.h"
#include "host/vessel.h"

namespace {

using fuzz::Require;

constexpr size_t kDoorValueMaxChars = 255;
constexpr int kRestartEvery = 25;  // the host's parser may keep lines on the vessel: start afresh

struct FuzzHangar {
    VESSEL* vessel = nullptr;
    HangarState pristine{};
};

FuzzHangar* g_hangar = nullptr;

FuzzHangar& Hangar() {
    if (!g_hangar) {
        g_hangar = new FuzzHangar;
        g_hangar->vessel = sim::Interface(fuzz::StartWorldWithPlainVessel());
        InitDoors(g_hangar->pristine);
        DefineDoorAnimations(*g_hangar->vessel, g_hangar->pristine);
        SetHangarClassCaps(*g_hangar->vessel, g_hangar->pristine);
    }
    return *g_hangar;
}

void RestartWorld() {
    sim::Stop();
    fuzz::RemoveTempTree();
    delete g_hangar;
    g_hangar = nullptr;
}

std::string Trimmed(const std::string& line) {
    const char* blanks = " \t\r";
    const size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// Loads the lines into a copy of the set-up hangar and gives what the hangar saves after the
// host's own lines.
std::vector<std::string> LoadThenSave(HangarState& h, const std::vector<std::string>& lines) {
    FuzzHangar& hangar = Hangar();
    h = hangar.pristine;
    FILEHANDLE in = sim::OpenLineBuffer(lines);
    VESSELSTATUS status{};
    LoadHangarState(*hangar.vessel, h, in, &status);
    sim::CloseLineBuffer(in);
    FILEHANDLE host = sim::OpenLineBuffer({});
    hangar.vessel->SaveDefaultState(host);
    const size_t hostLines = sim::LineBufferLines(host).size();
    sim::CloseLineBuffer(host);
    FILEHANDLE out = sim::OpenLineBuffer({});
    SaveHangarState(*hangar.vessel, h, out);
    std::vector<std::string> saved = sim::LineBufferLines(out);
    sim::CloseLineBuffer(out);
    Require(saved.size() >= hostLines + kDoorCount);
    return std::vector<std::string>(saved.begin() + hostLines, saved.end());
}

bool ADoorValueWasCut(const std::vector<std::string>& saved) {
    for (int door = 0; door < kDoorCount; ++door)
        if (saved[door].size() >= sizeof "DOOR0 " - 1 + kDoorValueMaxChars) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int runs = 0;
    if (++runs % kRestartEvery == 0) RestartWorld();
    std::vector<std::string> lines;
    for (const std::string& line : fuzz::InputLines(data, size))
        if (!Trimmed(line).empty()) lines.push_back(Trimmed(line));

    static HangarState first, second;
    const std::vector<std::string> saved = LoadThenSave(first, lines);
    const KeptCrewLines& kept = first.crew.keptLines;
    Require(kept.count >= 0 && kept.used <= kept.capacity);
    // Door positions are taken within their stroke, so no door's value text is ever cut.
    Require(!ADoorValueWasCut(saved));
    Require(LoadThenSave(second, saved) == saved);
    return 0;
}
