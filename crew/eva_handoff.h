// The hand-off files that tell a new crew vessel who it is: the module-wide EvaHandoffRecord,
// filled right before a crew vessel is created and written to "config\UMmutmp.cfg" (EVA,
// ejection) or "config\UMmutmpT.cfg" (transfer), and the reader of the transfer file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/crew_plugin.h"

constexpr size_t kHandoffTextMaxChars = 38;  // record name and mesh

// What a crew vessel is handed in place of a value outside its range.
constexpr int32_t kHandoffMinAge = 0, kHandoffMaxAge = 120, kHandoffDefaultAge = 41;
constexpr int32_t kHandoffMinPulse = 0, kHandoffMaxPulse = 140, kHandoffDefaultPulse = 60;
constexpr int32_t kHandoffMinResource = 0, kHandoffMaxResource = 4000;
constexpr int32_t kHandoffDefaultResource = 100;

int32_t HandoffAge(int32_t age);
int32_t HandoffPulse(int32_t pulse);
int32_t HandoffResource(int32_t resource);

// The process's one record: all zero at load; each fill changes only the fields it names.
const EvaHandoffRecord& ModuleHandoffRecord();

// For EVA and ejection: name "UMmu_" + tag, mesh, the numbers (out-of-range ones replaced),
// reserved 0 and the ejected flag. Texts are cut to 38 characters, the rest of a field zero.
void FillEvaHandoff(const char* tag, const char* mesh, int32_t age, int32_t pulse, int32_t resource,
                    int32_t weight, int32_t ejected);
// For a transfer: as above with ejected 0, and the mesh field left as it is.
void FillTransferHandoff(const char* tag, int32_t age, int32_t pulse, int32_t resource,
                         int32_t weight);

// Writes the record to a hand-off file (created or truncated, "wb"); false when the file
// cannot be written whole (a file written in part is removed).
bool WriteHandoffFile(const char* hostPath);

// Makes the record the given one and writes it to the transfer file; false when the file
// cannot be written.
bool RestoreTransferFile(const EvaHandoffRecord& record);

// Reads the transfer file into `record` when it opens and holds a whole record (true); the
// file stays. Otherwise false, `record` left as it was.
bool PeekTransferFile(EvaHandoffRecord* record);

// Reads the transfer file into the record when it opens and holds a whole record, then
// removes the file whether or not it could be read. True when the record was read.
bool ReadTransferFile();
