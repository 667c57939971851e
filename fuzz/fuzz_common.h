// What every fuzz target shares: a check that stops the fuzzer, a temporary tree of the
// fuzzer's own that goes when it exits, and the input split into lines.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

// A property that must hold: the fuzzer stops on the input that breaks it.
inline void Require(bool condition) {
    if (!condition) abort();
}

inline std::string& TempTreeRoot() {
    static std::string root;
    return root;
}

inline void RemoveTempTree() {
    std::error_code ignored;
    if (!TempTreeRoot().empty()) std::filesystem::remove_all(TempTreeRoot(), ignored);
}

// Makes a new empty temporary folder as the tree's root, removed when the fuzzer exits. It
// goes into the system's temporary folder (TMPDIR when set; fuzz/run.sh sets it to a folder in
// memory where there is one, since every input writes and renames files in the tree).
inline const std::string& MakeTempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keldron-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr);
    TempTreeRoot() = pattern;
    static const bool removedAtExit = atexit(RemoveTempTree) == 0;
    Require(removedAtExit);
    return TempTreeRoot();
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
