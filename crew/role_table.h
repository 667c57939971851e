// The module-wide role table (role code -> role name and EVA mesh), built once per process
// from the crew plug-in's role files and the built-in roles, and the choice of EVA mesh for a
// leaving member.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crew/role_file_name.h"

constexpr int32_t kRoleTableCapacity = 255;
constexpr int32_t kRoleTableLoadLimit = 253;  // the scan stops once this many entries are used
// With more entries than this after the scan, the built-in roles are not added.
constexpr int32_t kBuiltInRoleThreshold = 14;
constexpr int32_t kBuiltInRoleCount = 16;

// Directory search for the role files, relative to the simulator's working folder.
constexpr char kRoleFilePattern[] = "config\\UMMUIdConfig\\*.cfg";
// EVA mesh name that asks for the mesh of the member's role (compared ignoring case).
constexpr char kEvaMeshByRole[] = "UMmu\\UMMu";
// Mesh of a member whose role has no entry.
constexpr char kDefaultEvaMesh[] = "ummu/ummu";

// Entry i is code[i], name[i], mesh[i]; entry 0 is the passenger ("" / "passenger" /
// "ummu/ummu"); entries at and beyond count stay zero, so an empty mesh ends a lookup.
struct RoleTable {
    int32_t count;  // entries in use, entry 0 included
    char code[kRoleTableCapacity][kRoleCodeCapacity];
    char name[kRoleTableCapacity][kRoleNameCapacity];
    char mesh[kRoleTableCapacity][kRoleMeshCapacity];
};

// The process's table: all zero until the first successful Attach builds it.
const RoleTable& ModuleRoleTable();

// Fills the table: entry 0, the roles of the role files in the order the search yields
// them, then the built-in roles unless more than 14 entries are in use.
void BuildRoleTable();

constexpr size_t kResolvedEvaMeshCapacity = 200;

// The mesh chosen for a leaving member, cut to 199 characters.
struct ResolvedEvaMesh {
    char text[kResolvedEvaMeshCapacity];
};

// The EVA mesh of a leaving member: the EVA mesh name itself unless it is "UMmu\UMMu" (any
// case); else the mesh of the first entry whose code equals the role (ignoring case);
// "ummu/ummu" when the role is absent, empty or in no entry.
ResolvedEvaMesh ResolveEvaMesh(const char* evaMeshName, const char* role);
