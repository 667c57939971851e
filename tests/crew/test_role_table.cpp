// Role files, the role table built from them and the built-in roles, and the choice of the
// EVA mesh.
#include <unistd.h>

#include <cstring>
#include <string>

#include "crew/role_file_name.h"
#include "crew/role_table.h"
#include "host/text.h"
#include "tests/crew/crew_world.h"

namespace {

// Follows a role from its file name to the mesh chosen for it. ParseRoleFileName splits a name
// into code, name and mesh; BuildRoleTable, or the first Attach, gathers such files from
// Config/UMMUIdConfig behind the passenger entry and adds the built-in roles if there is room;
// ResolveEvaMesh then looks a role code up. The table belongs to the module and not to a manager,
// so role files have to be written before it is built.
TEST(RoleFileName, GrammarAcceptsAndRejects) {
    struct Case {
        const char* fileName;
        bool accepted;
        const char* code;
        const char* name;
        const char* mesh;
    };
    // The first dash ends the mesh and the second ends the name; the code runs from there to a
    // dot, so "m-n-a-b.cfg" has the code "a-b". What follows the dot is not checked, as ".cfg.bak"
    // shows. A code needs 2 to 4 characters and a mesh may have 18 at most, or the file is
    // rejected, while a long name is just cut to 24.
    const Case cases[] = {
        {"ummuSEC-security-Sec.cfg", true, "Sec", "security", "ummu/ummuSEC"},
        {"ummuSAR-rescue pilot-Sar.cfg", true, "Sar", "rescue pilot", "ummu/ummuSAR"},
        {"-nomesh-Ab.cfg", true, "Ab", "nomesh", "ummu/"},
        {"m--Code.cfg", true, "Code", "", "ummu/m"},
        {"m-n-a-b.cfg", true, "a-b", "n", "ummu/m"},
        {"m-n.x-Ab.cfg", true, "Ab", "n.x", "ummu/m"},
        {"abcdefghijklmnopqr-eighteen-Ei.cfg", true, "Ei", "eighteen", "ummu/abcdefghijklmnopqr"},
        {"m-abcdefghijklmnopqrstuvwxyz1234-Lng.cfg", true, "Lng", "abcdefghijklmnopqrstuvwx",
         "ummu/m"},
        {"m-n-Ab.cfg.bak", true, "Ab", "n", "ummu/m"},
        {"nodash.cfg", false, "", "", ""},
        {"mesh-onedash.cfg", false, "", "", ""},
        {"m-n-A.cfg", false, "", "", ""},
        {"m-n-Abcde.cfg", false, "", "", ""},
        {"m-n-.cfg", false, "", "", ""},
        {"m-n-Abc", false, "", "", ""},
        {"abcdefghijklmnopqrs-nineteen-Ni.cfg", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        // Starts as "?" because zeroed fields could not tell an untouched code from one set to
        // empty text.
        RoleFields role{{'?'}, {'?'}, {'?'}};
        EXPECT_EQ(ParseRoleFileName(c.fileName, &role), c.accepted) << c.fileName;
        if (!c.accepted) {
            EXPECT_STREQ(role.code, "?") << c.fileName << ": untouched when rejected";
            continue;
        }
        EXPECT_STREQ(role.code, c.code) << c.fileName;
        EXPECT_STREQ(role.name, c.name) << c.fileName;
        EXPECT_STREQ(role.mesh, c.mesh) << c.fileName;
    }
    RoleFields role{};
    EXPECT_FALSE(ParseRoleFileName(nullptr, &role));
}

TEST(RoleFileName, OverlongNamesStayInsideTheFields) {
    struct Case {
        std::string fileName;
        bool accepted;
        std::string code, name, mesh;
    };
    // The last name has 18 + 1 + 200 + 9 = 228 characters and is still read to its end, so the
    // code is found behind a name that is cut to 24. In the third, the dot comes early and the
    // long tail does not matter.
    const Case cases[] = {
        {std::string(1000, '-'), false, "", "", ""},
        // Past the longest file name a search can give, the rest is not looked at.
        {"m-" + std::string(1000, 'n') + "-Ab.cfg", false, "", "", ""},
        {"m-n-Ab." + std::string(1000, 'x'), true, "Ab", "n", "ummu/m"},
        {std::string(18, 'm') + "-" + std::string(200, 'n') + "-Abcd.cfg", true, "Abcd",
         std::string(24, 'n'), "ummu/" + std::string(18, 'm')},
    };
    for (const Case& c : cases) {
        RoleFields role{};
        const std::string shown = c.fileName.substr(0, 30) + "...";
        ASSERT_EQ(ParseRoleFileName(c.fileName.c_str(), &role), c.accepted) << shown;
        if (!c.accepted) continue;
        EXPECT_EQ(role.code, c.code) << shown;
        EXPECT_EQ(role.name, c.name) << shown;
        EXPECT_EQ(role.mesh, c.mesh) << shown;
    }
}

class RoleTableTest : public CrewWorld {
  protected:
    // The file stays empty, since the role is read from its name. A failed ASSERT leaves this
    // helper but not the test that called it.
    void AddRoleFile(const std::string& fileName) {
        ASSERT_TRUE(tree.WriteFile("Config/UMMUIdConfig/" + fileName, "")) << fileName;
    }
    // n valid role files r00 .. r(n-1) with codes Q00 ...
    void AddRoleFiles(int n) {
        for (int i = 0; i < n; ++i) {
            char name[64];
            // Three digits make the code four characters long, the most that is accepted, and make
            // alphabetical order the same as the order of i, which the checks on table positions
            // need.
            FormatText(name, sizeof name, "m%03d-role %03d-Q%03d.cfg", i, i, i);
            AddRoleFile(name);
        }
    }
    std::string Resolve(const char* evaMesh, const char* role) {
        return ResolveEvaMesh(evaMesh, role).text;
    }
};

TEST_F(RoleTableTest, WithoutRoleFilesTheBuiltInRolesFollowThePassenger) {
    StartCrewWorld();
    ASSERT_TRUE(tree.WriteFile("Config/UMMUIdConfig/notarole.txt", ""));
    CrewManager crew{};
    ASSERT_EQ(crew.Attach(AddVessel("Base")), 1);
    const RoleTable& table = ModuleRoleTable();
    // One passenger and 16 built-in roles make 17; notarole.txt adds nothing. The passenger holds
    // entry 0 with an empty code, so built-in role i is at i + 1.
    ASSERT_EQ(table.count, 17);
    EXPECT_STREQ(table.code[0], "");
    EXPECT_STREQ(table.name[0], "passenger");
    EXPECT_STREQ(table.mesh[0], "ummu/ummu");
    const char* const builtIn[][3] = {
        {"Capt", "pilot", "ummu/ummup"},
        {"Ast", "astronaut", "ummu/ummu"},
        {"Sec", "security", "ummu/ummuSEC"},
        {"Vip", "vip", "ummu/ummuVIP"},
        {"Sci", "scientist", "ummu/ummuSCI"},
        {"Bio", "biologist", "ummu/ummuSCI"},
        {"Doc", "doctor", "ummu/ummuMED"},
        {"Geo", "geologist", "ummu/ummuSCI"},
        {"Exo", "exobiologist", "ummu/ummuSCI"},
        {"Clim", "climatologist", "ummu/ummuSCI"},
        {"APhy", "astrophysicist", "ummu/ummuSCI"},
        {"Chem", "chemist", "ummu/ummuSCI"},
        {"Eng", "engineer", "ummu/ummuTECH"},
        {"Min", "miner", "ummu/ummuTECH"},
        {"Tech", "technician", "ummu/ummuTECH"},
        {"Spe", "mission specialist", "ummu/ummuTECH"},
    };
    for (int i = 0; i < 16; ++i) {
        EXPECT_STREQ(table.code[i + 1], builtIn[i][0]) << i + 1;
        EXPECT_STREQ(table.name[i + 1], builtIn[i][1]) << i + 1;
        EXPECT_STREQ(table.mesh[i + 1], builtIn[i][2]) << i + 1;
    }
    EXPECT_STREQ(table.mesh[17], "") << "entries beyond count stay zero";

    ASSERT_TRUE(tree.WriteFile("Config/UMMUIdConfig/m-n-Zz.cfg", ""));
    CrewManager later{};
    ASSERT_EQ(later.Attach(AddVessel("Later", 1)), 1);
    // The reference points at the module's own table, so a second scan would show here as 18.
    EXPECT_EQ(table.count, 17) << "the table is built once per process";

    struct Case {
        const char* role;
        const char* mesh;
    };
    // Codes match in any case. A code that is not in the table, an empty one and null all fall
    // back to the passenger's mesh.
    const Case cases[] = {
        {"Capt", "ummu/ummup"},   {"cAPT", "ummu/ummup"}, {"Eng", "ummu/ummuTECH"},
        {"Doc", "ummu/ummuMED"},  {"Ast", "ummu/ummu"},   {"Sec", "ummu/ummuSEC"},
        {"APhy", "ummu/ummuSCI"}, {"Crew", "ummu/ummu"},  {"Pax", "ummu/ummu"},
        {"", "ummu/ummu"},        {nullptr, "ummu/ummu"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolve(kEvaMeshByRole, c.role), c.mesh) << (c.role ? c.role : "(none)");
}

TEST_F(RoleTableTest, NoRoleFolderGivesTheBuiltInRoles) {
    StartCrewWorld();
    // rmdir removes an empty folder only, so no role file may be written in this test.
    ASSERT_EQ(rmdir(tree.Path("Config/UMMUIdConfig").c_str()), 0);
    BuildRoleTable();
    EXPECT_EQ(ModuleRoleTable().count, 17);
    // Mixed case and a backslash still count as the choice by role, so Capt gets its own mesh.
    EXPECT_EQ(Resolve("umMU\\ummu", "Capt"), "ummu/ummup");
}

TEST_F(RoleTableTest, ThirteenRoleFilesKeepTheBuiltInRoles) {
    AddRoleFiles(13);
    StartCrewWorld();
    BuildRoleTable();
    // 1 passenger + 13 files + 16 built-in roles = 30. This is the largest number of files that
    // leaves the built-in roles in.
    EXPECT_EQ(ModuleRoleTable().count, 30);
    EXPECT_EQ(Resolve(kEvaMeshByRole, "Q012"), "ummu/m012");
    EXPECT_EQ(Resolve(kEvaMeshByRole, "Capt"), "ummu/ummup");
}

TEST_F(RoleTableTest, FourteenRoleFilesLeaveTheBuiltInRolesOut) {
    AddRoleFiles(14);
    StartCrewWorld();
    BuildRoleTable();
    const RoleTable& table = ModuleRoleTable();
    // 1 passenger + 14 files. The 16 built-in roles are dropped as a block, so Capt is unknown and
    // gets the passenger's mesh.
    EXPECT_EQ(table.count, 15);
    EXPECT_STREQ(table.name[1], "role 000");
    EXPECT_EQ(Resolve(kEvaMeshByRole, "Q013"), "ummu/m013");
    EXPECT_EQ(Resolve(kEvaMeshByRole, "Capt"), "ummu/ummu") << "no built-in role";
}

TEST_F(RoleTableTest, TheScanStopsAt253Entries) {
    AddRoleFiles(300);
    // Sorts ahead of the "m" files but has no dashes, so it takes no entry: the passenger and
    // files 000 to 251 make 253, and Q251 stays at position 252.
    AddRoleFile("bad name.cfg");
    StartCrewWorld();
    BuildRoleTable();
    const RoleTable& table = ModuleRoleTable();
    EXPECT_EQ(table.count, 253);
    EXPECT_STREQ(table.code[252], "Q251");
    EXPECT_STREQ(table.mesh[253], "");
    EXPECT_EQ(Resolve(kEvaMeshByRole, "Q251"), "ummu/m251");
    EXPECT_EQ(Resolve(kEvaMeshByRole, "Q252"), "ummu/ummu") << "files beyond the limit";
}

TEST_F(RoleTableTest, FileRolesWinOverBuiltInRoles) {
    AddRoleFile("ummuGUARD-guard-Sec.cfg");
    AddRoleFile("ummuZZ-second guard-sec.cfg");
    AddRoleFile("a b c d e f g-two words-Abc.cfg");
    AddRoleFile("skipped.cfg");
    StartCrewWorld();
    BuildRoleTable();
    const RoleTable& table = ModuleRoleTable();
    // The 4 are the passenger and the three readable files. Both files with the code Sec keep an
    // entry, and the built-in Sec is still there behind them.
    EXPECT_EQ(table.count, 4 + 16);
    EXPECT_EQ(Resolve(kEvaMeshByRole, "SEC"), "ummu/ummuGUARD") << "the first match wins";
    EXPECT_EQ(Resolve(kEvaMeshByRole, "Abc"), "ummu/a b c d e f g");
    // Written third but first in the table: the entries follow the sorted file names, and "a b c"
    // comes before "ummu".
    EXPECT_STREQ(table.name[1], "two words");
}

TEST_F(RoleTableTest, AnOverrideMeshIsUsedForEveryRole) {
    StartCrewWorld();
    BuildRoleTable();
    EXPECT_EQ(Resolve("mmu", "Capt"), "mmu");
    EXPECT_EQ(Resolve("mmu", nullptr), "mmu");
    // This spelling is no override but the choice by role again, so Doc decides the mesh.
    EXPECT_EQ(Resolve("UMMU\\UMMU", "Doc"), "ummu/ummuMED");
    // 150 characters come back whole; of 1000, the first 199 are kept.
    const std::string longMesh(150, 'z');
    EXPECT_EQ(Resolve(longMesh.c_str(), "Capt"), longMesh);
    const std::string hugeMesh(1000, 'z');
    EXPECT_EQ(Resolve(hugeMesh.c_str(), "Capt"), std::string(199, 'z')) << "cut and terminated";
}

}  // namespace
