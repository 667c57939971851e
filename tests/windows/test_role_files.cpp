// Role files found by the real directory search: its letter-case rules and its order decide
// which roles the table holds and which of two files with the same code wins.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "crew/crew_version.h"
#include "crew/role_table.h"
#include "host/host_files.h"
#include "tests/support/sim_fixture.h"

namespace {

class RealSearch : public SimFixture {
  protected:
    void WriteRoleFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            ASSERT_TRUE(tree.WriteFile("Config/UMMUIdConfig/" + name, "contents never read"));
    }
    // The codes of the entries after entry 0 that came from files (before the built-in ones).
    static std::vector<std::string> LoadedMeshes(int count) {
        const RoleTable& table = ModuleRoleTable();
        std::vector<std::string> meshes;
        for (int i = 1; i <= count && i < table.count; ++i) meshes.push_back(table.mesh[i]);
        return meshes;
    }
};

TEST_F(RealSearch, RoleFilesComeInTheOrderOfTheFileSystemWithoutRegardToCase) {
    // In byte order these would come A, C, _, b; the platform compares names in upper case.
    WriteRoleFiles({"b-Beta-Ord.cfg", "A-Alpha-Ord.CFG", "_-Under-Ord.cfg", "C-Gamma-Cap.cfg",
                    "ignored.txt", "x-Not-Cfg.cfg.bak"});
    ASSERT_TRUE(StartSim());
    BuildRoleTable();
    EXPECT_EQ(LoadedMeshes(4), (std::vector<std::string>{"ummu/A", "ummu/b", "ummu/C", "ummu/_"}));
    EXPECT_EQ(ModuleRoleTable().count, 1 + 4 + 16) << "four files and the built-in roles";
    EXPECT_STREQ(ResolveEvaMesh(kEvaMeshByRole, "ORD").text, "ummu/A")
        << "the first file found with the code wins";
    EXPECT_STREQ(ResolveEvaMesh(kEvaMeshByRole, "cap").text, "ummu/C");
}

TEST_F(RealSearch, TheFolderIsFoundInAnyLetterCase) {
    ASSERT_TRUE(tree.WriteFile("CONFIG/ummuidconfig/ummuSEC-Guard-Grd.cfg", ""));
    ASSERT_TRUE(StartSim());
    BuildRoleTable();
    EXPECT_STREQ(ResolveEvaMesh(kEvaMeshByRole, "grd").text, "ummu/ummuSEC");
}

// The real search lists folders whose names match as well; their names count as role files.
TEST_F(RealSearch, AFolderNamedLikeARoleFileIsListed) {
    ASSERT_TRUE(tree.MakeFolder("Config/UMMUIdConfig/dir-Folder-Fld.cfg"));
    ASSERT_TRUE(StartSim());
    BuildRoleTable();
    EXPECT_STREQ(ResolveEvaMesh(kEvaMeshByRole, "Fld").text, "ummu/dir");
}

// The module's files on backslash paths, through the real C library from the working folder.
TEST_F(RealSearch, TheVersionFileIsReadInTextModeInAnyLetterCase) {
    ASSERT_TRUE(tree.WriteFile("MESHES/umMU/Ver.Dtf", "1.5\r\nsecond line\r\n"));
    ASSERT_TRUE(StartSim());
    EXPECT_FLOAT_EQ(InstalledCrewVersion(), 1.5f);
    FILE* file = HostOpenFile("meshes\\UMmu\\ver.dtf", "rt");
    ASSERT_NE(file, nullptr);
    char line[32] = {};
    ASSERT_NE(fgets(line, sizeof line, file), nullptr);
    fclose(file);
    EXPECT_STREQ(line, "1.5\n") << "text mode reads the platform's line end as \\n";
}

TEST_F(RealSearch, FilesAreWrittenIntoTheExistingFolderOfAnyCase) {
    ASSERT_TRUE(tree.MakeFolder("CONFIG"));
    ASSERT_TRUE(StartSim());
    FILE* file = HostOpenFile("config\\UMmutmp.cfg", "wb");
    ASSERT_NE(file, nullptr);
    fputs("record\n", file);
    fclose(file);
    EXPECT_EQ(tree.ReadFile("CONFIG/UMmutmp.cfg"), "record\n") << "binary mode keeps \\n";
    file = HostOpenFile("Config\\log.txt", "wt");
    ASSERT_NE(file, nullptr);
    fputs("line\n", file);
    fclose(file);
    EXPECT_EQ(tree.ReadFile("CONFIG/log.txt"), "line\r\n") << "text mode writes \\r\\n";
}

}  // namespace
