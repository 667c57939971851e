// Names of the crew vessels, made and read here alone: "UMmu_" + the member's tag ("role-name")
// for EVA and ejection, "UMmuT" + the docked vessel's name for a transfer, then blanks as '_'
// and a numeric suffix when taken.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/crew_plugin.h"

constexpr size_t kMemberTagCapacity = 31;       // role code, '-', name: at most 30 characters
constexpr size_t kCrewVesselNameMaxChars = 38;  // before the suffix
constexpr int32_t kMaxVesselNameSuffix = 399;
// Room for 38 characters, a suffix of up to three digits and the terminator.
constexpr size_t kCrewVesselNameCapacity = 48;

// Prefix of the names of crew vessels out on EVA or ejected ("UMmu_" + tag); a transfer
// vessel's is the crew plug-in's kTransferVesselPrefix.
constexpr char kEvaVesselPrefix[] = "UMmu_";

struct CrewMember;

// The member's tag: "role-name", or the name alone for a member without role code.
void MemberTag(const CrewMember& member, char* out, size_t capacity);
// "UMmu_" + tag, at most 38 characters; blanks stay blanks.
void EvaVesselName(const char* tag, char* out, size_t capacity);
// "UMmuT" + the docked vessel's name, at most 38 characters.
void TransferVesselName(const char* dockedVesselName, char* out, size_t capacity);

// Turns every blank into '_' and, when a simulation object already bears the name, appends
// the first number 1..399 that makes it free (399 when all are taken). The buffer holds
// kCrewVesselNameCapacity, so that every suffix fits.
void FinishCrewVesselName(char (&name)[kCrewVesselNameCapacity]);

// True for a transfer vessel's name.
bool IsTransferVesselName(const char* name);
// Whether a transfer vessel's name is addressed to the vessel of this name: the whole name
// after the prefix, letter case as written ("UMmuTBase1" is not addressed to "Base").
bool TransferAddressedTo(const char* transferVesselName, const char* vesselName);

constexpr size_t kCrewTagMaxChars = 32;     // what is read of the tag
constexpr size_t kTaggedNameMaxChars = 25;  // what is read of the name in it
// The member a crew vessel's name (or a hand-off record's) carries.
struct TaggedMember {
    char role[kCrewTagMaxChars + 1];  // empty when the tag has no '-'
    char name[kTaggedNameMaxChars + 1];
};
// The tag after the five-character prefix, cut to kCrewTagMaxChars, split at its first '-'
// into role and name; without a '-' the whole tag is the name. The name is cut to
// kTaggedNameMaxChars. A name no longer than the prefix carries nobody: both empty.
TaggedMember MemberOfCrewVesselName(const char* crewVesselName);
