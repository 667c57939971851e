/*
 * Builds one process-wide table of roles and picks a leaving member's mesh from it. BuildRoleTable
 * zeroes the table, then appends the passenger, the roles parsed from file names and, if few were
 * found, the built-in ones. ResolveEvaMesh searches the same table from the front, so the order of
 * appending decides which of two equal codes wins.
 */
#include "crew/role_table.h"

#include <cstring>

#include "host/text.h"
#include "host/win_api.h"

namespace {

RoleTable g_roleTable;

struct BuiltInRole {
    const char* code;
    const char* name;
    const char* mesh;
};

constexpr BuiltInRole kBuiltInRoles[kBuiltInRoleCount] = {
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

// Does not check for room; the callers keep within the table. The scan stops at 253 entries, and
// the built-in roles are added to at most 14, which makes 30.
void AppendRole(const char* code, const char* name, const char* mesh) {
    const int32_t i = g_roleTable.count;
    CopyText(g_roleTable.code[i], kRoleCodeCapacity, code);
    CopyText(g_roleTable.name[i], kRoleNameCapacity, name);
    CopyText(g_roleTable.mesh[i], kRoleMeshCapacity, mesh);
    g_roleTable.count = i + 1;
}

void LoadRoleFiles() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(kRoleFilePattern, &found);
    if (search == INVALID_HANDLE_VALUE || search == nullptr) return;
    BOOL more = 1;
    while (more) {
        if (g_roleTable.count >= kRoleTableLoadLimit) break;
        RoleFields role;
        // A file whose name does not parse is skipped and takes no entry.
        if (ParseRoleFileName(found.cFileName, &role)) AppendRole(role.code, role.name, role.mesh);
        more = FindNextFileA(search, &found);
    }
    FindClose(search);
}

}  // namespace

const RoleTable& ModuleRoleTable() {
    return g_roleTable;
}

void BuildRoleTable() {
    memset(&g_roleTable, 0, sizeof g_roleTable);
    AppendRole("", "passenger", kDefaultEvaMesh);
    LoadRoleFiles();
    // The count includes the passenger: 13 roles from files still get the built-in ones, 14 do
    // not.
    if (g_roleTable.count > kBuiltInRoleThreshold) return;
    for (const BuiltInRole& role : kBuiltInRoles) AppendRole(role.code, role.name, role.mesh);
}

namespace {

// The mesh's text, where it comes from.
const char* EvaMeshSource(const char* evaMeshName, const char* role) {
    if (!evaMeshName) return kDefaultEvaMesh;
    if (!EqualsIgnoreCase(evaMeshName, kEvaMeshByRole)) return evaMeshName;
    if (!role || role[0] == '\0') return kDefaultEvaMesh;
    for (int32_t i = 0; i < kRoleTableCapacity; ++i) {
        // Entries are filled without gaps, so the first empty mesh means that no later entry can
        // match.
        if (g_roleTable.mesh[i][0] == '\0') return kDefaultEvaMesh;
        if (EqualsIgnoreCase(g_roleTable.code[i], role)) return g_roleTable.mesh[i];
    }
    return kDefaultEvaMesh;
}

}  // namespace

ResolvedEvaMesh ResolveEvaMesh(const char* evaMeshName, const char* role) {
    ResolvedEvaMesh mesh;
    CopyText(mesh.text, sizeof mesh.text, EvaMeshSource(evaMeshName, role));
    return mesh;
}
