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

// Transfers on their way in the process, sent here or read from senders' scenario lines: who
// sent each, its transfer vessel and its member's record. A transfer leaves the table when its
// member is taken aboard or its transfer vessel is gone.
constexpr int32_t kMaxTransfersOnTheirWay = 64;

// Notes a transfer just sent; false when the table is full (the transfer should not be made).
bool NoteTransferSent(OBJHANDLE sender, const char* vesselName, OBJHANDLE transferVessel,
                      const EvaHandoffRecord& record);
// The same for a transfer read from the sender's scenario line; its vessel is known by name.
bool NoteTransferLoaded(OBJHANDLE sender, const char* vesselName, const EvaHandoffRecord& record);
// True when no further transfer can be noted.
bool TransferTableFull();
// The value of the sender's next transfer line into `out`, from entry *next on (start at 0;
// *next moves past it): a transfer of that sender still on its way (its transfer vessel
// exists). False when the sender has no more to save.
bool TransferValueToSave(OBJHANDLE sender, int32_t* next, char* out, size_t capacity);

// The record of the member a transfer vessel carries, for the receiver that takes it aboard:
// the noted record when the transfer is known (the transfer file is removed when it holds that
// record, and left when it holds another's), else the transfer file's, which is removed. False,
// with nothing removed, for a transfer vessel that cannot arrive (CanTransferArrive) and
// whose record is not known, or when the file cannot be read (it is removed then).
bool TakeTransferRecord(OBJHANDLE transferVessel, EvaHandoffRecord* record);
// The transfer vessel was taken aboard: it leaves the table.
void ForgetTransfer(OBJHANDLE transferVessel);

// Whether a transfer vessel (name "UMmuT" + its receiver's) can still be taken aboard: its
// receiver exists and its member's record is known or in the transfer file. One that cannot is
// named once on the debug line and standard error, and stays unable. `adopter` (may be null)
// takes over the transfer file's record for a transfer whose receiver is gone and whose record
// nobody else keeps, so that its save keeps it.
bool CanTransferArrive(OBJHANDLE transferVessel, const char* vesselName, OBJHANDLE adopter);
