// A headless host world for the fuzz targets that need one: a small tree in a temporary
// folder with the crew plug-in's files (so that a crew manager becomes ready) and a plain
// vessel class, removed when the fuzzer exits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/runner/probe.h"

namespace fuzz {

inline void Require(bool condition) {
    if (!condition) abort();
}

inline std::string& TreeRoot() {
    static std::string root;
    return root;
}

inline void RemoveTree() {
    std::error_code ignored;
    if (!TreeRoot().empty()) std::filesystem::remove_all(TreeRoot(), ignored);
}

inline void WriteTreeFile(const std::string& rel, const std::string& text) {
    const std::filesystem::path path = TreeRoot() + "/" + rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Makes a fresh tree and starts the world on it; the plain vessel "Base" stands in free space.
inline OBJHANDLE StartWorldWithPlainVessel() {
    char pattern[] = "/tmp/keldron-fuzz-XXXXXX";
    Require(mkdtemp(pattern) != nullptr);
    TreeRoot() = pattern;
    static const bool removedAtExit = atexit(RemoveTree) == 0;
    Require(removedAtExit);
    WriteTreeFile("Modules/UMmu.dll", "");
    WriteTreeFile("Meshes/UMmu/ver.dtf", "2.0");
    WriteTreeFile("Config/Vessels/Plain.cfg", "");
    std::filesystem::create_directories(TreeRoot() + "/Config/UMMUIdConfig");
    sim::Options options;
    options.root = TreeRoot();
    std::string error;
    Require(sim::Start(options, &error));
    VESSELSTATUS status{};
    status.rpos = _V(6371010.0 + 1000.0, 0, 0);
    OBJHANDLE vessel = sim::CreateVessel("Base", "Plain", status, &error);
    Require(vessel != nullptr);
    return vessel;
}

// The input split at '\n' into lines, each cut at an embedded zero byte.
inline std::vector<std::string> InputLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    for (std::string& line : lines) line = line.c_str();
    return lines;
}

}  // namespace fuzz
