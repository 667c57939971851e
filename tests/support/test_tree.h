// A fresh add-on tree in a temporary folder for one test; removed when the test ends.
#pragma once

#include <string>
#include <vector>

class TestTree {
  public:
    TestTree();  // creates /tmp/keldron-tree-XXXXXX
    ~TestTree();
    TestTree(const TestTree&) = delete;
    TestTree& operator=(const TestTree&) = delete;

    // POSIX path of the tree's root, without a trailing '/'.
    const std::string& Root() const { return root_; }
    // Path of `rel` ('/' separated, relative to the root): a POSIX path, on Windows one in the
    // platform's own form ('\\' separated).
    std::string Path(const std::string& rel) const;

    // Each creates the folders it needs; false when the file system refuses.
    bool WriteFile(const std::string& rel, const std::string& text);
    bool MakeFolder(const std::string& rel);
    // Copies a file or a whole folder from the built add-on tree (KELDRON_ADDON_DIR) to the
    // same place in this tree, without the files a run leaves there (RemoveRunFiles).
    bool CopyFromBuilt(const std::string& rel);
    // Copies <built tree>/Modules/<builtFileName> to Modules/<asFileName>. A copy at a new path
    // loads as a fresh library, with its own module-wide state.
    bool InstallModule(const std::string& builtFileName, const std::string& asFileName);
    // Same, from any folder (for test modules built outside the add-on tree).
    bool InstallModuleFrom(const std::string& folder, const std::string& fileName,
                           const std::string& asFileName);
    // Writes Config/Vessels/<className>.cfg; with a module name it holds "Module = <name>".
    // extraLines are appended as they are.
    bool ClassConfig(const std::string& className, const std::string& moduleName,
                     const std::string& extraLines = "");

    // Whole content of a file of the tree; empty when it cannot be read.
    std::string ReadFile(const std::string& rel) const;
    // The same for a file that a module writes in text mode: on Windows the C library ends its
    // lines with "\r\n", read back here as "\n".
    std::string ReadTextFile(const std::string& rel) const;
    bool Exists(const std::string& rel) const;

  private:
    std::string root_;
};

// Whole content of the file at a POSIX path; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Built add-on tree and test-module folder, from the build.
const char* BuiltAddonDir();
const char* TestModuleDir();

// Removes from the tree at `root` what runs leave in an add-on tree (the crew plug-in's hand-off
// files), so that a copy of the built tree holds only what the build laid out.
void RemoveRunFiles(const std::string& root);

// Copies each of `parts` (files or folders, '/' separated, relative to the root) of the add-on
// tree at `source` to the same place in `tree`, then removes the files runs leave
// (RemoveRunFiles). False when a part is missing or cannot be copied, naming it in *why.
bool CopyTreeParts(const std::string& source, const std::vector<std::string>& parts, TestTree* tree,
                   std::string* why);
// What a run on a copy of the built tree needs: its host.cfg, class configs, meshes, modules
// and scenarios, and the crew plug-in's role folder Config/UMMUIdConfig (made when the build
// laid out none). False, naming what is missing in *why, as CopyTreeParts.
bool CopyBuiltTree(TestTree* tree, std::string* why = nullptr);
