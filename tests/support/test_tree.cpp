/*
 * Builds a throwaway add-on folder for a test, fills it from the build or from given text, and
 * deletes it with the object. The constructor claims an unused folder and keeps its path in root_;
 * member functions turn relative names into real ones through Path. Copies from the built tree end
 * in CopyTreeParts, which clears run leftovers from the target, while modules go through
 * InstallModuleFrom, which skips a file already in place. File system failures mostly come back as
 * false, so a test has to check the results.
 */
#include "tests/support/test_tree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

// An unopened file yields no characters, so a missing file and an empty one both give "". Binary
// mode keeps the bytes as stored, which the comparison in InstallModuleFrom relies on.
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

#ifdef _WIN32
// No mkdtemp: the first free name of this process's own.
TestTree::TestTree() {
    // Shared by the trees of this process, so each takes a new number; the process id in the
    // prefix keeps test programs running side by side apart.
    static unsigned serial = 0;
    std::string prefix = (fs::temp_directory_path() / "keldron-tree-").string() +
                         std::to_string(GetCurrentProcessId()) + "-";
    for (int attempt = 0; attempt < 1000 && root_.empty(); ++attempt) {
        std::string candidate = prefix + std::to_string(++serial);
        std::error_code ec;
        // create_directory returns false for a folder that already exists, so a leftover is never
        // adopted: if the name ending in 1 is taken, the next pass tries 2.
        if (fs::create_directory(candidate, ec)) root_ = candidate;
    }
}
#else
TestTree::TestTree() {
    std::string pattern = (fs::temp_directory_path() / "keldron-tree-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable copy ending in a null character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) root_ = buffer.data();
}
#endif

TestTree::~TestTree() {
    if (root_.empty()) return;
    // With an error code, remove_all reports a file system failure here instead of throwing out of
    // the destructor.
    std::error_code ignored;
#ifdef _WIN32
    // The host makes the tree its working folder, and Windows removes no folder in use.
    fs::current_path(fs::temp_directory_path(), ignored);
#endif
    fs::remove_all(root_, ignored);
}

std::string TestTree::Path(const std::string& rel) const {
#ifdef _WIN32  // as the platform writes paths, and so the host names them
    std::string path = root_ + "\\" + rel;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
#else
    return root_ + "/" + rel;
#endif
}

bool TestTree::WriteFile(const std::string& rel, const std::string& text) {
    fs::path path = Path(rel);
    std::error_code ec;
    // ec goes unread: if the folder cannot be made, opening the file below fails and the stream
    // reports false.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool TestTree::MakeFolder(const std::string& rel) {
    std::error_code ec;
    fs::create_directories(Path(rel), ec);
    // The result comes from the folder's presence, because create_directories also returns false
    // when the folder was there before.
    return fs::is_directory(Path(rel));
}

bool TestTree::CopyFromBuilt(const std::string& rel) {
    std::string why;
    return CopyTreeParts(BuiltAddonDir(), {rel}, this, &why);
}

bool CopyTreeParts(const std::string& source, const std::vector<std::string>& parts, TestTree* tree,
                   std::string* why) {
    bool copied = true;
    for (const std::string& part : parts) {
        const fs::path from = fs::path(source) / part;
        const fs::path to = tree->Path(part);
        std::error_code ec;
        // fs::copy does not make missing parents: for "Config/Vessels/X.cfg" the folder
        // Config/Vessels must exist first.
        fs::create_directories(to.parent_path(), ec);
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (!ec && fs::exists(to)) continue;
        if (why) *why = "cannot copy " + part + " from " + source;
        copied = false;
        // Stops at the first part that fails, so *why names that one; parts copied before it stay
        // in the tree.
        break;
    }
    // Runs after a failure too, and also deletes files of those names that a test wrote itself, so
    // write such files after copying.
    RemoveRunFiles(tree->Root());
    return copied;
}

bool CopyBuiltTree(TestTree* tree, std::string* why) {
    if (!CopyTreeParts(BuiltAddonDir(), {"host.cfg", "Config", "Meshes", "Modules", "Scenarios"},
                       tree, why))
        return false;
    if (tree->MakeFolder("Config/UMMUIdConfig")) return true;
    if (why) *why = "cannot make Config/UMMUIdConfig";
    return false;
}

void RemoveRunFiles(const std::string& root) {
    // The crew plug-in's hand-off files, which a run on the built tree (`make demo`, a run by
    // hand) leaves in it: a copy starts from what the build lays out, not from that run's crew.
    for (const char* rel : {"Config/UMmutmp.cfg", "Config/UMmutmpT.cfg"}) {
        std::error_code ec;
        // A file that is not there is no error for remove, so this can run on any tree.
        fs::remove(fs::path(root) / rel, ec);
    }
}

bool TestTree::InstallModule(const std::string& builtFileName, const std::string& asFileName) {
    return InstallModuleFrom(std::string(BuiltAddonDir()) + "/Modules", builtFileName, asFileName);
}

bool TestTree::InstallModuleFrom(const std::string& folder, const std::string& fileName,
                                 const std::string& asFileName) {
    fs::path to = Path("Modules/" + asFileName);
    fs::path from = fs::path(folder) / fileName;
    // Windows keeps a loaded library's file locked, and a library that a module loaded stays
    // loaded: installing the same file again leaves it in place.
    if (fs::exists(to) && ReadWholeFile(to.string()) == ReadWholeFile(from.string())) return true;
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool TestTree::ClassConfig(const std::string& className, const std::string& moduleName,
                           const std::string& extraLines) {
    std::string text;
    // Without a module name the file holds just extraLines. ClassConfig("UMmu", "UMmu") writes the
    // single line "Module = UMmu".
    if (!moduleName.empty()) text = "Module = " + moduleName + "\n";
    text += extraLines;
    return WriteFile("Config/Vessels/" + className + ".cfg", text);
}

std::string TestTree::ReadFile(const std::string& rel) const {
    return ReadWholeFile(Path(rel));
}

std::string TestTree::ReadTextFile(const std::string& rel) const {
    std::string text = ReadFile(rel);
#ifdef _WIN32
    // Compacts the text in place; kept never passes i, so no unread character is overwritten.
    // "a\r\nb" becomes "a\nb" with kept = 3, while a '\r' not followed by '\n' stays.
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') text[kept++] = text[i];
    text.resize(kept);
#endif
    return text;
}

bool TestTree::Exists(const std::string& rel) const {
    return fs::exists(Path(rel));
}
