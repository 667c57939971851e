// The grammar of a role file's name, "mesh part-role name-role code.extension": a pure
// function, so that the directory scan and the fuzzer share it.
#pragma once

#include <cstddef>

constexpr size_t kRoleCodeCapacity = 5;   // 4 characters and the terminator
constexpr size_t kRoleNameCapacity = 25;  // 24 characters and the terminator
constexpr size_t kRoleMeshCapacity = 25;  // "ummu/" and a mesh part of at most 18 characters

constexpr size_t kRoleMeshPartMaxChars = 18;
constexpr size_t kRoleNameMaxChars = 24;  // longer role names are cut
constexpr size_t kRoleCodeMinChars = 2;
constexpr size_t kRoleCodeMaxChars = 4;

// One role: its code, its name and the EVA mesh of its members.
struct RoleFields {
    char code[kRoleCodeCapacity];
    char name[kRoleNameCapacity];
    char mesh[kRoleMeshCapacity];
};

// Reads a role from a file name such as "ummuSEC-security guard-Sec.cfg". The mesh part runs
// to the first '-' (0..18 characters) and is stored as "ummu/" + mesh part; the role name
// runs to the second '-' (cut to 24 characters, may be empty); the code runs from there to
// the first '.' (2..4 characters, may hold '-'). False, and `out` untouched, when the name
// does not fit. A null name fits nothing.
bool ParseRoleFileName(const char* fileName, RoleFields* out);
