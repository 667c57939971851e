// The export and import tables of a Windows library, read from its image as the loader maps
// it (without running it or loading what it imports).
#pragma once

#include <map>
#include <set>
#include <string>

struct PeTables {
    bool loaded = false;
    std::set<std::string> exports;                         // names, as the loader finds them
    std::map<std::string, std::set<std::string>> imports;  // library (upper case) -> names
};

PeTables ReadPeTables(const std::string& path);
