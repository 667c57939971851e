#include "tests/support/test_tree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* BuiltAddonDir() {
    return KELDRON_ADDON_DIR;
}
const char* TestModuleDir() {
    return KELDRON_TEST_MODULE_DIR;
}

TestTree::TestTree() {
    std::string pattern = (fs::temp_directory_path() / "keldron-tree-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) root_ = buffer.data();
}

TestTree::~TestTree() {
    if (root_.empty()) return;
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string TestTree::Path(const std::string& rel) const {
    return root_ + "/" + rel;
}

bool TestTree::WriteFile(const std::string& rel, const std::string& text) {
    fs::path path = Path(rel);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool TestTree::MakeFolder(const std::string& rel) {
    std::error_code ec;
    fs::create_directories(Path(rel), ec);
    return fs::is_directory(Path(rel));
}

bool TestTree::CopyFromBuilt(const std::string& rel) {
    fs::path from = fs::path(BuiltAddonDir()) / rel;
    fs::path to = Path(rel);
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    return !ec && fs::exists(to);
}

bool TestTree::InstallModule(const std::string& builtFileName, const std::string& asFileName) {
    return InstallModuleFrom(std::string(BuiltAddonDir()) + "/Modules", builtFileName, asFileName);
}

bool TestTree::InstallModuleFrom(const std::string& folder, const std::string& fileName,
                                 const std::string& asFileName) {
    fs::path to = Path("Modules/" + asFileName);
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(fs::path(folder) / fileName, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool TestTree::ClassConfig(const std::string& className, const std::string& moduleName,
                           const std::string& extraLines) {
    std::string text;
    if (!moduleName.empty()) text = "Module = " + moduleName + "\n";
    text += extraLines;
    return WriteFile("Config/Vessels/" + className + ".cfg", text);
}

std::string TestTree::ReadFile(const std::string& rel) const {
    return ReadWholeFile(Path(rel));
}

bool TestTree::Exists(const std::string& rel) const {
    return fs::exists(Path(rel));
}
