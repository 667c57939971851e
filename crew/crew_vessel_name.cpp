/*
 * Builds crew vessel names from a fixed prefix plus a tag or docked vessel name, and takes them
 * apart again. A name is first composed by EvaVesselName or TransferVesselName, then passed to
 * FinishCrewVesselName, which makes it free of blanks and looks for one no simulation object
 * bears. Reading relies on both prefixes having the same length, so one offset serves either kind.
 */
#include "crew/crew_vessel_name.h"

#include <cstring>

#include "crew/crew_manager.h"
#include "host/oapi.h"
#include "host/text.h"

namespace {

constexpr size_t kPrefixChars = sizeof kEvaVesselPrefix - 1;
static_assert(sizeof kTransferVesselPrefix - 1 == kPrefixChars, "both prefixes are read alike");
static_assert(kTaggedNameMaxChars == kMemberNameMaxChars, "a tagged name is a member's name");

bool StartsWith(const char* text, const char* prefix) {
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

void PrefixedName(const char* prefix, const char* text, char* out, size_t capacity) {
    // The cap of 38 characters applies even in a larger buffer: with a five-character prefix, 33
    // characters of text remain, and a three-digit suffix still fits in the 48 bytes.
    if (capacity > kCrewVesselNameMaxChars + 1) capacity = kCrewVesselNameMaxChars + 1;
    FormatText(out, capacity, "%s%s", prefix, text ? text : "");
}

}  // namespace

void MemberTag(const CrewMember& member, char* out, size_t capacity) {
    if (member.role[0] != '\0')
        FormatText(out, capacity, "%s-%s", member.role, member.name);
    else
        CopyText(out, capacity, member.name);
}

void EvaVesselName(const char* tag, char* out, size_t capacity) {
    PrefixedName(kEvaVesselPrefix, tag, out, capacity);
}

void TransferVesselName(const char* dockedVesselName, char* out, size_t capacity) {
    PrefixedName(kTransferVesselPrefix, dockedVesselName, out, capacity);
}

void FinishCrewVesselName(char (&name)[kCrewVesselNameCapacity]) {
    ReplaceChar(name, ' ', '_');
    if (!oapiGetObjectByName(name)) return;
    // Each try formats from this copy, so suffixes replace one another: "UMmu_Jo1" is followed by
    // "UMmu_Jo2", not "UMmu_Jo12".
    char base[kCrewVesselNameCapacity];
    CopyText(base, sizeof base, name);
    for (int32_t suffix = 1; suffix <= kMaxVesselNameSuffix; ++suffix) {
        FormatText(name, sizeof name, "%s%i", base, static_cast<int>(suffix));
        if (!oapiGetObjectByName(name)) return;
    }
    // Every suffix is taken: the last one is used all the same.
}

bool IsTransferVesselName(const char* name) {
    return StartsWith(name, kTransferVesselPrefix);
}

bool TransferAddressedTo(const char* transferVesselName, const char* vesselName) {
    // Skips the prefix unchecked, so the name must have at least five characters; test it with
    // IsTransferVesselName first.
    return vesselName && strcmp(transferVesselName + kPrefixChars, vesselName) == 0;
}

TaggedMember MemberOfCrewVesselName(const char* crewVesselName) {
    char tag[kCrewTagMaxChars + 1] = {};
    if (strlen(crewVesselName) > kPrefixChars)
        CopyTextPrefix(tag, sizeof tag, crewVesselName + kPrefixChars, kCrewTagMaxChars);
    TaggedMember member = {};
    if (char* dash = strchr(tag, '-')) {
        *dash = '\0';
        CopyText(member.role, sizeof member.role, tag);
        CopyTextPrefix(member.name, sizeof member.name, dash + 1, kTaggedNameMaxChars);
    } else {
        CopyTextPrefix(member.name, sizeof member.name, tag, kTaggedNameMaxChars);
    }
    return member;
}
