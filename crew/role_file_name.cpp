/*
 * Cuts a file name at its first two dashes and at the first dot after them, checks the length of
 * each piece, and fills the output only once all checks have passed.
 */
#include "crew/role_file_name.h"

#include <algorithm>
#include <cstring>

#include "host/text.h"
#include "host/win_api.h"

bool ParseRoleFileName(const char* fileName, RoleFields* out) {
    char copy[MAX_PATH];  // a directory search never gives a longer name
    CopyText(copy, sizeof copy, fileName);

    const char* firstDash = strchr(copy, '-');
    if (!firstDash) return false;
    const size_t meshPartLength = static_cast<size_t>(firstDash - copy);
    if (meshPartLength > kRoleMeshPartMaxChars) return false;

    const char* nameStart = firstDash + 1;
    const char* secondDash = strchr(nameStart, '-');
    if (!secondDash) return false;
    const size_t nameLength = static_cast<size_t>(secondDash - nameStart);

    // The dot is sought only from here, so dots in the earlier parts do no harm: "a.b-c-X-1.cfg"
    // gives the code "X-1".
    const char* codeStart = secondDash + 1;
    const char* dot = strchr(codeStart, '.');
    if (!dot) return false;
    const size_t codeLength = static_cast<size_t>(dot - codeStart);
    if (codeLength < kRoleCodeMinChars || codeLength > kRoleCodeMaxChars) return false;

    char meshPart[kRoleMeshPartMaxChars + 1];
    CopyTextPrefix(meshPart, sizeof meshPart, copy, meshPartLength);
    CopyTextPrefix(out->code, sizeof out->code, codeStart, codeLength);
    CopyTextPrefix(out->name, sizeof out->name, nameStart, std::min(nameLength, kRoleNameMaxChars));
    // The longest result is 5 + 18 characters and a terminator, 24 in all, which fits the 25 of
    // the field.
    FormatText(out->mesh, sizeof out->mesh, "ummu/%s", meshPart);
    return true;
}
