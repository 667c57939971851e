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

#include "fuzz/fuzz_common.h"
#include "sim/face/probe.h"

namespace fuzz {

inline void WriteTreeFile(const std::string& rel, const std::string& text) {
    const std::filesystem::path path = TempTreeRoot() + "/" + rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Makes a fresh tree and starts the world on it; the plain vessel "Base" stands in free space.
inline OBJHANDLE StartWorldWithPlainVessel() {
    MakeTempTree();
    WriteTreeFile("Modules/UMmu.dll", "");
    WriteTreeFile("Meshes/UMmu/ver.dtf", "2.0");
    WriteTreeFile("Config/Vessels/Plain.cfg", "");
    std::filesystem::create_directories(TempTreeRoot() + "/Config/UMMUIdConfig");
    sim::Options options;
    options.root = TempTreeRoot();
    std::string error;
    Require(sim::Start(options, &error));
    VESSELSTATUS status{};
    status.rpos = _V(6371010.0 + 1000.0, 0, 0);
    OBJHANDLE vessel = sim::CreateVessel("Base", "Plain", status, &error);
    Require(vessel != nullptr);
    return vessel;
}

}  // namespace fuzz
