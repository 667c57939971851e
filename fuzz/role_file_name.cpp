// Fuzzes the role-file name grammar: any bytes as a file name. Whatever is accepted must fit
// its fields, terminated, with a code of 2 to 4 characters and a mesh starting "ummu/".
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "crew/role_file_name.h"

namespace {

void Require(bool condition) {
    if (!condition) abort();
}

bool Terminated(const char* text, size_t capacity) {
    return memchr(text, '\0', capacity) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A directory search gives a terminated name; embedded zero bytes end it early.
    char* name = static_cast<char*>(malloc(size + 1));
    if (!name) return 0;
    memcpy(name, data, size);
    name[size] = '\0';

    RoleFields role;
    memset(&role, 0x5A, sizeof role);
    const bool accepted = ParseRoleFileName(name, &role);
    if (accepted) {
        Require(Terminated(role.code, sizeof role.code));
        Require(Terminated(role.name, sizeof role.name));
        Require(Terminated(role.mesh, sizeof role.mesh));
        const size_t codeLength = strlen(role.code);
        Require(codeLength >= kRoleCodeMinChars && codeLength <= kRoleCodeMaxChars);
        Require(strlen(role.name) <= kRoleNameMaxChars);
        Require(strncmp(role.mesh, "ummu/", 5) == 0);
        Require(strchr(role.name, '-') == nullptr);
        Require(strchr(name, '-') != nullptr && strchr(name, '.') != nullptr);
    } else {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&role);
        for (size_t i = 0; i < sizeof role; ++i) Require(bytes[i] == 0x5A);
    }
    free(name);
    return 0;
}
