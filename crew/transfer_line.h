// The transfer a vessel sent that is still on its way, in the sending vessel's scenario block:
// "UMMUTRANSFER <transfer vessel name> <the 104 bytes of its transfer file in hexadecimal>".
// A scenario saved while a member is on the way carries the member's record with it, so that
// loading it gives the receiving vessel the transfer file back, whatever became of the file
// since the save.
#pragma once

#include <cstddef>

#include "host/crew_plugin.h"
#include "host/host_types.h"

constexpr char kTransferLineKey[] = "UMMUTRANSFER";
constexpr size_t kTransferLineValueCapacity = 300;  // name, blank, 208 digits, terminator

// The line's value for the transfer vessel's name and the record of its transfer file.
void FormatTransferValue(const char* vesselName, const EvaHandoffRecord& record, char* out,
                         size_t capacity);
// Reads a transfer line (key included) into the vessel name and the record; false, with
// nothing filled, when the line is not one or cannot be read whole.
bool ReadTransferLine(const char* line, char* vesselName, size_t nameCapacity,
                      EvaHandoffRecord* record);

// The one transfer on its way in the process (there is one transfer file): who sent it, its
// transfer vessel and the record of its file.
void NoteTransferSent(OBJHANDLE sender, const char* vesselName, OBJHANDLE transferVessel,
                      const EvaHandoffRecord& record);
// The same for a transfer read from the sender's scenario line; its vessel is known by name.
void NoteTransferLoaded(OBJHANDLE sender, const char* vesselName, const EvaHandoffRecord& record);
// The value of the sender's transfer line into `out` when that sender's transfer is still on
// its way (its transfer vessel exists); false when the sender has nothing to save.
bool TransferValueToSave(OBJHANDLE sender, char* out, size_t capacity);
