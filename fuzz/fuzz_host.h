// The built add-on tree (modules, plug-ins, class configs), copied once into a temporary folder
// of the fuzzer's own, so that the targets drive the real modules through the host as
// keldron-sim does and write nothing into the built tree. Removed when the fuzzer exits. The
// libraries stay loaded between worlds, so their module-wide state lives on as it would in
// one long simulator session.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "sim/face/probe.h"
#include "sim/face/sim.h"

namespace fuzz {

// The tree's root; made on the first call.
inline const std::string& HostTreeRoot() {
    if (!TempTreeRoot().empty()) return TempTreeRoot();
    MakeTempTree();
    namespace fs = std::filesystem;
    for (const char* part : {"host.cfg", "Config", "Meshes", "Modules", "Scenarios"})
        fs::copy(fs::path(KELDRON_ADDON_DIR) / part, fs::path(TempTreeRoot()) / part,
                 fs::copy_options::recursive);
    fs::create_directories(fs::path(TempTreeRoot()) / "Config/UMMUIdConfig");
    // The fuzzer keeps the coverage counters of every instrumented library it has seen; one
    // that the host unloads at the end of a world would leave them dangling. Each library of
    // the tree is held loaded for the fuzzer's life (the host's own loads and unloads then
    // only count references).
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(fs::path(TempTreeRoot()) / "Modules"))
        if (entry.is_regular_file() && entry.path().extension() == ".dll")
            dlopen(entry.path().c_str(), RTLD_NOW | RTLD_NODELETE);
    return TempTreeRoot();
}

inline std::string TreePath(const std::string& rel) {
    return HostTreeRoot() + "/" + rel;
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts a fresh world on the tree; false when the host refuses.
inline bool StartHost() {
    sim::Options options;
    options.root = HostTreeRoot();
    std::string error;
    sim::RecordRun();
    return sim::Start(options, &error);
}

// A fresh world with this scenario loaded; false (and the world stopped) when it is refused.
inline bool LoadScenarioText(const std::string& text) {
    Require(StartHost());
    const std::string path = TreePath("fuzz-input.scn");
    WriteFile(path, text);
    std::string error;
    if (sim::LoadScenario(path.c_str(), &error)) return true;
    sim::Stop();
    return false;
}

// Saves the running world and gives the file's bytes.
inline std::string SaveText(const char* name) {
    const std::string path = TreePath(name);
    std::string error;
    Require(sim::SaveScenario(path.c_str(), &error));
    return ReadFile(path);
}

// The input as text up to its first zero byte.
inline std::string InputText(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    return text.substr(0, text.find('\0'));
}

// A hangar "Base" on the ground with two of its crew, the focus on it.
constexpr const char* kHangarScenario =
    "BEGIN_FOCUS\n  Ship Base\nEND_FOCUS\n"
    "BEGIN_SHIPS\n"
    "Base:KELDRONBASE2\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6700000 28.5200000\n"
    "  HEADING 0.00\n"
    "  UMMUCREW Capt-Milo_Corvane-41-65-74\n"
    "  UMMUCREW Eng-Greta_Lumenora-27-67-55\n"
    "END\n"
    "END_SHIPS\n";

}  // namespace fuzz
