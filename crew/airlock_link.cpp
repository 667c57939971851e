/*
 * Keeps a growable table of airlock link records and lets a vessel's record publish its airlock to
 * others through a host attachment. NextLinkIndex finds a free record, HoldLinkRecord claims it
 * and gives out a handle of index and generation, and ReleaseLinkRecord retires that handle and
 * frees the record for reuse. InitLink ties a record to its vessel, and SetBox must succeed before
 * the seats, the auxiliary value or the arrival mode can be set, since it creates the attachment
 * they rely on. The table and its search position are shared by the whole module.
 */
#include "crew/airlock_link.h"

#include <cstdio>
#include <new>

#include "host/host_files.h"
#include "host/oapi.h"
#include "host/text.h"
#include "host/vessel.h"

namespace {

AirlockLinkBlock g_firstLinkBlock;
bool g_anyLinkHeld;

bool ValidAirlockState(int32_t state) {
    return state == 0 || state == 1;
}

// The index must already be in range: neither this nor Generation checks it.
bool& Held(int32_t index) {
    return g_airlockLinkBlocks[index / kAirlockLinkCount]->held[index % kAirlockLinkCount];
}

uint32_t& Generation(int32_t index) {
    return g_airlockLinkBlocks[index / kAirlockLinkCount]->generation[index % kAirlockLinkCount];
}

// One more block of records; false when the table may not grow or no memory is left.
bool GrowLinkTable() {
    // The table grows by whole blocks only, so this quotient is both the number of blocks in use
    // and the slot for the next one.
    const int32_t block = g_airlockLinkRecords / kAirlockLinkCount;
    if (block >= kMaxAirlockLinkBlocks) return false;
    AirlockLinkBlock* made = new (std::nothrow) AirlockLinkBlock();
    if (!made) return false;
    // The pointer goes in before the count rises, so every index below the count has a block
    // behind it.
    g_airlockLinkBlocks[block] = made;
    g_airlockLinkRecords += kAirlockLinkCount;
    return true;
}

}  // namespace

AirlockLinkBlock* g_airlockLinkBlocks[kMaxAirlockLinkBlocks] = {&g_firstLinkBlock};
int32_t g_airlockLinkRecords = kAirlockLinkCount;

namespace {

// The blocks the table grew by go with the module: unloading the library runs this.
struct GrownLinkBlocks {
    ~GrownLinkBlocks() {
        // Block 0 is the static g_firstLinkBlock, which must not be deleted.
        for (int32_t block = 1; block < g_airlockLinkRecords / kAirlockLinkCount; ++block) {
            delete g_airlockLinkBlocks[block];
            g_airlockLinkBlocks[block] = nullptr;
        }
        g_airlockLinkRecords = kAirlockLinkCount;
    }
} g_grownLinkBlocks;

}  // namespace

namespace {

// Every record below this one is held: the search for a free one starts here, so that each
// vessel set up costs the same however many came before it.
int32_t g_heldBelow;

}  // namespace

// Finds a free record without claiming it: until HoldLinkRecord is called, a second call gives the
// same index. Returns -1 when all are held and the table cannot grow.
int32_t NextLinkIndex() {
    const int32_t first = g_heldBelow < g_airlockLinkRecords ? g_heldBelow : g_airlockLinkRecords;
    for (int32_t index = first;; ++index) {
        if (index == g_airlockLinkRecords && !GrowLinkTable()) return -1;
        if (!Held(index)) return index;
        // With records 0 to 2 held and the search starting at 0, this ends at 3 and index 3 is
        // returned; releasing record 1 then pulls it back to 1.
        g_heldBelow = index + 1;
    }
}

AirlockLink* AirlockLinkAt(int32_t index) {
    if (index < 0 || index >= g_airlockLinkRecords) return nullptr;
    return &g_airlockLinkBlocks[index / kAirlockLinkCount]->links[index % kAirlockLinkCount];
}

bool AirlockLinkHeld(int32_t index) {
    return index >= 0 && index < g_airlockLinkRecords && Held(index);
}

AirlockLinkHandle HoldLinkRecord(int32_t index) {
    if (index < 0 || index >= g_airlockLinkRecords || Held(index)) return AirlockLinkHandle{};
    Held(index) = true;
    g_anyLinkHeld = true;
    // The generation moves on at each hold and each release: a record at 4 is held as 5, released
    // to 6 and next held as 7, so the older handle no longer carries its number.
    return AirlockLinkHandle{index, ++Generation(index)};
}

void ReleaseLinkRecord(AirlockLinkHandle handle) {
    AirlockLink* link = FindAirlockLink(handle);
    if (!link) return;
    link->Release();
    ForgetTakenAboard(link);
    Held(handle.index) = false;
    ++Generation(handle.index);
    if (handle.index < g_heldBelow) g_heldBelow = handle.index;
}

bool AnyLinkHeldYet() {
    return g_anyLinkHeld;
}

int32_t CrewPluginPresent() {
    FILE* file = HostOpenFile(kCrewPluginFile, "rb");
    if (!file) return kCrewPluginAbsent;
    fclose(file);
    return 1;
}

// Every field is reset before the first check, so a failed call still leaves defaults and a null
// vesselInterface, on which SetBox refuses to work.
int32_t AirlockLink::InitLink(OBJHANDLE owner) {
    scanTimer = oapiRand();
    boxXMin = boxXMax = boxYMin = boxYMax = boxZMin = boxZMax = 0;
    auxParam = kInitialAuxParam;
    freeSeats = kInitialFreeSeats;
    boxDefined = airlockState = transferDockIndex = ejecting = noTransfer = 0;
    arrivalAge = arrivalPulse = 0;
    arrivalMode = 1;
    arrivalWeight = kInitialArrivalWeight;
    airlockAttachment = nullptr;
    arrivedVessel = nullptr;
    vesselInterface = nullptr;
    CopyText(arrivalName, sizeof arrivalName, "");
    refusedVessel = nullptr;
    CopyText(refusedName, sizeof refusedName, "");
    vessel = owner;
    if (CrewPluginPresent() < 1) return kCrewPluginAbsent;
    if (!owner) return -1;
    vesselInterface = oapiGetVesselInterface(owner);
    return vesselInterface ? 1 : -1;
}

void AirlockLink::Release() {
    vessel = nullptr;
    vesselInterface = nullptr;
    airlockAttachment = nullptr;
}

// The vectors are mere carriers for nine numbers, not geometry: a box of x -2 to 2, y -1 to 3 and
// z 5 to 9 goes out as (-2, 2, -1) and (3, 5, 9).
void AirlockLink::PublishedVectors(VECTOR3* position, VECTOR3* direction, VECTOR3* rotation) const {
    *position = _V(boxXMin, boxXMax, boxYMin);
    *direction = _V(boxYMax, boxZMin, boxZMax);
    *rotation = _V(airlockState, auxParam, freeSeats);
}

// Both vesselInterface and airlockAttachment must be set; the callers check this.
void AirlockLink::Publish() const {
    VECTOR3 position, direction, rotation;
    PublishedVectors(&position, &direction, &rotation);
    vesselInterface->SetAttachmentParams(airlockAttachment, position, direction, rotation);
}

int32_t AirlockLink::SetBox(int32_t state, float xMin, float xMax, float yMin, float yMax,
                            float zMin, float zMax) {
    // All checks come before the first store, so a refused call leaves the old box and state in
    // force. A box of zero width passes.
    if (xMax < xMin || yMax < yMin || zMax < zMin) return -1;
    if (!ValidAirlockState(state)) return -1;
    if (!vesselInterface) return -1;
    // An airlock closed and opened again (no scan in between) shows its waiter anew.
    if (state != airlockState) refusedVessel = nullptr;
    airlockState = state;
    boxXMin = xMin;
    boxXMax = xMax;
    boxYMin = yMin;
    boxYMax = yMax;
    boxZMin = zMin;
    boxZMax = zMax;
    boxDefined = 1;
    if (airlockAttachment) {
        Publish();
        return 1;
    }
    VECTOR3 position, direction, rotation;
    PublishedVectors(&position, &direction, &rotation);
    airlockAttachment = vesselInterface->CreateAttachment(false, position, direction, rotation,
                                                          kAirlockAttachmentId, false);
    return 1;
}

int32_t AirlockLink::SetFreeSeats(int32_t seats) {
    if (!airlockAttachment || !vesselInterface) return -1;
    // Seats that change (one freed, one filled, even between two scans) make a crew vessel
    // waiting at a full airlock news again: it is told of anew.
    if (seats != freeSeats) refusedVessel = nullptr;
    freeSeats = seats;
    Publish();
    return 1;
}

int32_t AirlockLink::SetAuxParam(int32_t value) {
    if (!airlockAttachment || !vesselInterface) return -1;
    auxParam = value;
    Publish();
    return 1;
}

// Unlike the seats, the mode stays in the record and is not published.
int32_t AirlockLink::SetArrivalMode(int32_t mode) {
    if (!boxDefined) return -1;
    arrivalMode = mode;
    return 1;
}
