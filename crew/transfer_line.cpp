/*
 * Keeps the record of the one transfer under way and turns it into scenario text and back. A sent
 * or loaded transfer is noted in g_inFlight, replacing the one before. On saving,
 * TransferValueToSave checks that the asking vessel is the sender and that the transfer vessel
 * still exists, then formats the name and the record as hexadecimal. ReadTransferLine reverses
 * that format, but leaves noting the result to its caller.
 */
#include "crew/transfer_line.h"

#include <cctype>
#include <cstring>

#include "crew/handoff_codec.h"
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

// A noted name has at most 47 characters, so its saved value needs at most 47 + 1 + 208 + 1 = 257
// of the 300 in kTransferLineValueCapacity.
constexpr size_t kTransferVesselNameCapacity = 48;

struct TransferInFlight {
    OBJHANDLE sender;
    OBJHANDLE vessel;  // null for a transfer read from a scenario line until it is seen
    char name[kTransferVesselNameCapacity];
    EvaHandoffRecord record;
};
TransferInFlight g_inFlight;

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

void NoteTransferSent(OBJHANDLE sender, const char* vesselName, OBJHANDLE transferVessel,
                      const EvaHandoffRecord& record) {
    g_inFlight.sender = sender;
    g_inFlight.vessel = transferVessel;
    CopyText(g_inFlight.name, sizeof g_inFlight.name, vesselName);
    g_inFlight.record = record;
}

void NoteTransferLoaded(OBJHANDLE sender, const char* vesselName, const EvaHandoffRecord& record) {
    // The null vessel is filled in by the first save that finds a vessel of this name.
    NoteTransferSent(sender, vesselName, nullptr, record);
}

bool TransferValueToSave(OBJHANDLE sender, char* out, size_t capacity) {
    // An empty name means that no transfer has been noted yet.
    if (!sender || g_inFlight.sender != sender || g_inFlight.name[0] == '\0') return false;
    const OBJHANDLE named = oapiGetObjectByName(g_inFlight.name);
    if (!named) return false;
    // From here on the handle, not just the name, identifies the transfer, so a later vessel with
    // the same name is told apart.
    if (!g_inFlight.vessel) g_inFlight.vessel = named;
    // Another vessel of that name is another transfer: this one has arrived.
    if (named != g_inFlight.vessel) return false;
    FormatTransferValue(g_inFlight.name, g_inFlight.record, out, capacity);
    return true;
}
