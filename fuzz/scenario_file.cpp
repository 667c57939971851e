// Fuzzes the scenario file reader: any bytes as a file. A file the reader takes is written,
// the written file must be read again, and writing that gives the same bytes: saving twice
// changes nothing.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sim/formats/scenario_file.h"

namespace {

void Require(bool condition) {
    if (!condition) abort();
}

std::string ReadAll(const std::string& path) {
    std::string text;
    FILE* file = fopen(path.c_str(), "rb");
    Require(file != nullptr);
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    fclose(file);
    return text;
}

// Three files in a folder of this process's own.
struct Files {
    std::string input, first, second;
};

const Files& TheFiles() {
    static const Files files = [] {
        // In the system's temporary folder (TMPDIR when set: fuzz/run.sh gives one in memory).
        static std::string folder =
            (std::filesystem::temp_directory_path() / "keldron-fuzz-scenario-XXXXXX").string();
        Require(mkdtemp(folder.data()) != nullptr);
        atexit([] {
            const Files& f = TheFiles();
            remove(f.input.c_str());
            remove(f.first.c_str());
            remove(f.second.c_str());
            rmdir(folder.c_str());
        });
        const std::string root = folder;
        return Files{root + "/input.scn", root + "/first.scn", root + "/second.scn"};
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Files& files = TheFiles();
    FILE* input = fopen(files.input.c_str(), "wb");
    Require(input != nullptr);
    Require(fwrite(data, 1, size, input) == size);
    fclose(input);

    sim::ScenarioFile scenario;
    std::string error;
    if (!sim::ReadScenarioFile(files.input, &scenario, &error)) {
        Require(!error.empty());
        return 0;
    }
    Require(sim::WriteScenarioFile(files.first, scenario, &error));
    sim::ScenarioFile again;
    Require(sim::ReadScenarioFile(files.first, &again, &error));
    Require(sim::WriteScenarioFile(files.second, again, &error));
    Require(ReadAll(files.first) == ReadAll(files.second));
    return 0;
}
