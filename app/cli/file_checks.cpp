/*
 * Tells whether the paths of a run can be used and settles which scenario file is meant. The
 * problem functions share one convention, an empty string for no problem and otherwise the reason,
 * so WriteProblem can end in FolderProblem and FindScenario can build its message on ReadProblem.
 * The filesystem queries take an error_code, so a failing one comes back as a value instead of an
 * exception.
 */
#include "app/cli/file_checks.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "sim/formats/text_lines.h"

namespace app {

namespace {

namespace fs = std::filesystem;

std::string SystemReason(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

}  // namespace

std::string ReadProblem(const std::string& path) {
    return sim::TextFileProblem(path);
}

bool ReadInputFile(const std::string& path, std::string* text, std::string* problem) {
    return sim::ReadBoundedTextFile(path, text, problem);
}

std::string FolderProblem(const std::string& path) {
    std::error_code failure;
    fs::file_status folder = fs::status(path, failure);
    if (failure) return failure.message();
    // status succeeds on a plain file, so the reason has to come from ENOTDIR.
    if (!fs::is_directory(folder)) return SystemReason(ENOTDIR);
    return "";
}

std::string WriteProblem(const std::string& path) {
    std::error_code failure;
    // Refused first, because the parent of an existing folder would pass the check below.
    if (fs::is_directory(path, failure)) return SystemReason(EISDIR);
    // /out/a.svg is checked as /out; a bare name would leave an empty parent, hence the need for
    // an absolute path.
    return FolderProblem(fs::path(path).parent_path().string());
}

bool FindScenario(const FileArgument& scenario, const std::string& root, std::string* path,
                  std::string* error) {
    std::error_code failure;
    *path = scenario.path;
    bool lookInTree = !fs::exists(scenario.path, failure) && fs::path(scenario.given).is_relative();
    fs::path scenarios = fs::path(root) / kScenarioFolder;
    if (lookInTree) *path = (scenarios / scenario.given).lexically_normal().string();
    std::string problem = ReadProblem(*path);
    if (problem.empty()) return true;
    // Three cases: the tree was not searched, the file is in the tree but unreadable, or it is in
    // neither place and both are named.
    if (!lookInTree) {
        *error = "cannot read the scenario " + scenario.given + ": " + problem;
    } else if (fs::exists(*path, failure)) {
        *error = "cannot read the scenario " + *path + ": " + problem;
    } else {
        *error = "cannot read the scenario " + scenario.given + ": " + problem +
                 " (looked in the working folder and in " + scenarios.string() + ")";
    }
    return false;
}

std::string WithLinksFollowed(const std::string& path) {
    std::error_code failure;
    fs::path real = fs::weakly_canonical(path, failure);
    return failure ? path : real.string();
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    std::error_code failure;
    fs::path real = fs::weakly_canonical(path, failure);
    if (failure) return false;
    fs::path realFolder = fs::weakly_canonical(folder, failure);
    if (failure) return false;
    // Compares whole path components: for the folder /a/b, /a/b/c gives "c" (inside), /a/b gives
    // "." and /a/bc gives "../bc" (both refused). Empty means that no relative path exists.
    fs::path relative = real.lexically_relative(realFolder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace app
