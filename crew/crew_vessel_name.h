// Names of the crew vessels: "UMmu_" + tag for EVA and ejection, "UMmuT" + the docked
// vessel's name for a transfer, then blanks as '_' and a numeric suffix when taken.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/crew_plugin.h"

constexpr size_t kCrewVesselNameMaxChars = 38;  // before the suffix
constexpr int32_t kMaxVesselNameSuffix = 399;
// Room for 38 characters, a suffix of up to three digits and the terminator.
constexpr size_t kCrewVesselNameCapacity = 48;

// Prefix of the names of crew vessels out on EVA or ejected ("UMmu_" + tag); a transfer
// vessel's is the crew plug-in's kTransferVesselPrefix.
constexpr char kEvaVesselPrefix[] = "UMmu_";

// "UMmu_" + tag, at most 38 characters; blanks stay blanks.
void EvaVesselName(const char* tag, char* out, size_t capacity);
// "UMmuT" + the docked vessel's name, at most 38 characters.
void TransferVesselName(const char* dockedVesselName, char* out, size_t capacity);

// Turns every blank into '_' and, when a simulation object already bears the name, appends
// the first number 1..399 that makes it free (399 when all are taken). The buffer holds
// kCrewVesselNameCapacity, so that every suffix fits.
void FinishCrewVesselName(char (&name)[kCrewVesselNameCapacity]);
