#include "crew/transfer_line.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "crew/eva_handoff.h"
#include "crew/handoff_codec.h"
#include "host/host_files.h"
#include "host/oapi.h"
#include "host/text.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr size_t kTransferVesselNameCapacity = 48;
constexpr size_t kReceiverNameCapacity = 48;
constexpr size_t kTransferPrefixLength = sizeof "UMmuT" - 1;

struct TransferOnItsWay {
    OBJHANDLE sender;
    OBJHANDLE vessel;  // null for a transfer read from a scenario line until it is seen
    char name[kTransferVesselNameCapacity];
    EvaHandoffRecord record;
};
TransferOnItsWay g_onTheirWay[kMaxTransfersOnTheirWay];
int32_t g_onTheirWayCount;

// Transfer vessels found unable to arrive, so that each is named once and stays unable (a
// transfer file written later is another transfer's). Oldest first; the oldest goes when full.
constexpr int32_t kMaxStrandedTransfers = 64;
OBJHANDLE g_stranded[kMaxStrandedTransfers];
int32_t g_strandedCount;

// The transfer's vessel while it exists: the vessel of that name, if it is the one noted (a
// vessel read from a line is the first one seen by that name); else null.
OBJHANDLE CurrentVessel(TransferOnItsWay& t) {
    const OBJHANDLE named = oapiGetObjectByName(t.name);
    if (!named) return nullptr;
    if (!t.vessel) t.vessel = named;
    // Another vessel of that name is another transfer: this one has arrived.
    return named == t.vessel ? named : nullptr;
}

void RemoveEntry(int32_t i) {
    g_onTheirWay[i] = g_onTheirWay[--g_onTheirWayCount];
}

// Entries whose transfer vessel is gone leave the table.
void DropArrived() {
    for (int32_t i = 0; i < g_onTheirWayCount;) {
        if (CurrentVessel(g_onTheirWay[i]))
            ++i;
        else
            RemoveEntry(i);
    }
}

TransferOnItsWay* KnownTransfer(OBJHANDLE transferVessel) {
    for (int32_t i = 0; i < g_onTheirWayCount; ++i)
        if (CurrentVessel(g_onTheirWay[i]) == transferVessel) return &g_onTheirWay[i];
    return nullptr;
}

bool Stranded(OBJHANDLE transferVessel) {
    for (int32_t i = 0; i < g_strandedCount; ++i)
        if (g_stranded[i] == transferVessel) return true;
    return false;
}

// Notes the transfer vessel as unable to arrive and tells the user why, once.
void Strand(OBJHANDLE transferVessel, const char* vesselName, const char* why) {
    if (g_strandedCount == kMaxStrandedTransfers) {
        for (int32_t i = 1; i < kMaxStrandedTransfers; ++i) g_stranded[i - 1] = g_stranded[i];
        --g_strandedCount;
    }
    g_stranded[g_strandedCount++] = transferVessel;
    fprintf(stderr, "transfer vessel %s cannot arrive, %s: it holds up no other transfer\n",
            vesselName, why);
    FormatText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY,
               "transfer vessel %s cannot arrive, %s: it holds up no other transfer", vesselName,
               why);
}

bool TransferFileExists() {
    FILE* file = HostOpenFile(CREW_TRANSFER_FILE, "rb");
    if (!file) return false;
    fclose(file);
    return true;
}

bool SameRecord(const EvaHandoffRecord& a, const EvaHandoffRecord& b) {
    unsigned char first[kHandoffRecordBytes], second[kHandoffRecordBytes];
    EncodeHandoffRecord(a, first);
    EncodeHandoffRecord(b, second);
    return memcmp(first, second, sizeof first) == 0;
}

bool RecordOnItsWay(const EvaHandoffRecord& record) {
    for (int32_t i = 0; i < g_onTheirWayCount; ++i)
        if (SameRecord(g_onTheirWay[i].record, record)) return true;
    return false;
}

}  // namespace

void FormatTransferValue(const char* vesselName, const EvaHandoffRecord& record, char* out,
                         size_t capacity) {
    unsigned char bytes[kHandoffRecordBytes];
    EncodeHandoffRecord(record, bytes);
    char digits[2 * kHandoffRecordBytes + 1];
    for (size_t i = 0; i < kHandoffRecordBytes; ++i) {
        // High half first, as the reader expects: the byte 175 becomes "af".
        digits[2 * i] = kHexDigits[bytes[i] >> 4];
        digits[2 * i + 1] = kHexDigits[bytes[i] & 15];
    }
    digits[2 * kHandoffRecordBytes] = '\0';
    FormatText(out, capacity, "%s %s", vesselName ? vesselName : "", digits);
}

bool ReadTransferLine(const char* line, char* vesselName, size_t nameCapacity,
                      EvaHandoffRecord* record) {
    if (!line || !StartsWithIgnoreCase(line, kTransferLineKey)) return false;
    const char* at = line + strlen(kTransferLineKey);
    // Without a blank here the line starts with a longer word that merely begins with the key.
    if (!IsBlank(*at)) return false;
    while (IsBlank(*at)) ++at;
    const char* name = at;
    while (*at && !IsBlank(*at)) ++at;
    const size_t nameLength = static_cast<size_t>(at - name);
    if (nameLength == 0 || nameLength >= nameCapacity) return false;
    while (IsBlank(*at)) ++at;
    unsigned char bytes[kHandoffRecordBytes];
    for (size_t i = 0; i < kHandoffRecordBytes; ++i) {
        const int high = HexValue(at[2 * i]);
        // The second digit is read only if the first was valid, so a line that ends early stops
        // the loop at its terminator.
        const int low = high < 0 ? -1 : HexValue(at[2 * i + 1]);
        if (low < 0) return false;
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    at += 2 * kHandoffRecordBytes;
    while (IsBlank(*at)) ++at;
    if (*at != '\0') return false;
    // Decoding goes to a local record, so a refused line leaves the caller's name and record
    // untouched.
    EvaHandoffRecord read{};
    if (!DecodeHandoffRecord(bytes, sizeof bytes, &read)) return false;
    CopyTextPrefix(vesselName, nameCapacity, name, nameLength);
    *record = read;
    return true;
}

bool NoteTransferSent(OBJHANDLE sender, const char* vesselName, OBJHANDLE transferVessel,
                      const EvaHandoffRecord& record) {
    if (g_onTheirWayCount == kMaxTransfersOnTheirWay) DropArrived();
    if (g_onTheirWayCount == kMaxTransfersOnTheirWay) return false;
    TransferOnItsWay& t = g_onTheirWay[g_onTheirWayCount++];
    t.sender = sender;
    t.vessel = transferVessel;
    CopyText(t.name, sizeof t.name, vesselName);
    t.record = record;
    return true;
}

bool NoteTransferLoaded(OBJHANDLE sender, const char* vesselName, const EvaHandoffRecord& record) {
    // Loaded again (a second load of the same block): the one entry is the newest one.
    for (int32_t i = 0; i < g_onTheirWayCount; ++i)
        if (g_onTheirWay[i].sender == sender && strcmp(g_onTheirWay[i].name, vesselName) == 0 &&
            !g_onTheirWay[i].vessel)
            RemoveEntry(i);
    return NoteTransferSent(sender, vesselName, nullptr, record);
}

bool TransferTableFull() {
    if (g_onTheirWayCount == kMaxTransfersOnTheirWay) DropArrived();
    return g_onTheirWayCount == kMaxTransfersOnTheirWay;
}

bool TransferValueToSave(OBJHANDLE sender, int32_t* next, char* out, size_t capacity) {
    if (!sender) return false;
    for (int32_t i = *next; i < g_onTheirWayCount; ++i) {
        TransferOnItsWay& t = g_onTheirWay[i];
        if (t.sender != sender || !CurrentVessel(t)) continue;
        FormatTransferValue(t.name, t.record, out, capacity);
        *next = i + 1;
        return true;
    }
    *next = g_onTheirWayCount;
    return false;
}

bool TakeTransferRecord(OBJHANDLE transferVessel, EvaHandoffRecord* record) {
    if (const TransferOnItsWay* known = KnownTransfer(transferVessel)) {
        *record = known->record;
        EvaHandoffRecord inFile;
        if (PeekTransferFile(&inFile) && SameRecord(inFile, known->record))
            HostRemoveFile(CREW_TRANSFER_FILE);
        return true;
    }
    // The file a stranded transfer finds is another transfer's.
    if (Stranded(transferVessel)) return false;
    if (!ReadTransferFile()) return false;
    *record = ModuleHandoffRecord();
    return true;
}

void ForgetTransfer(OBJHANDLE transferVessel) {
    for (int32_t i = 0; i < g_onTheirWayCount; ++i)
        if (g_onTheirWay[i].vessel == transferVessel) return RemoveEntry(i);
}

bool CanTransferArrive(OBJHANDLE transferVessel, const char* vesselName, OBJHANDLE adopter) {
    if (Stranded(transferVessel)) return false;
    const char* receiver = vesselName + kTransferPrefixLength;
    const bool known = KnownTransfer(transferVessel) != nullptr;
    if (!oapiGetObjectByName(receiver)) {
        // Nobody can take the member; the record in the file may be theirs: kept by a vessel
        // that saves it, before another transfer writes the file.
        EvaHandoffRecord inFile;
        if (!known && adopter && PeekTransferFile(&inFile) && !RecordOnItsWay(inFile))
            NoteTransferSent(adopter, vesselName, transferVessel, inFile);
        char why[kReceiverNameCapacity + 32];
        FormatText(why, sizeof why, "no vessel is named %s", receiver);
        Strand(transferVessel, vesselName, why);
        return false;
    }
    if (known || TransferFileExists()) return true;
    Strand(transferVessel, vesselName, "its transfer file is missing");
    return false;
}
