// The airlock link: one record per crew-carrying vessel in the module-wide link table. It
// owns the vessel's "UMmu" attachment point, whose three vectors publish the airlock box,
// the airlock state and the free seats to the crew managers of other vessels, and it keeps
// the state of the arrival scan and of the crew-vessel spawn.
//
// Attachment convention (nine numbers, not geometry):
//   position  = (boxXMin, boxXMax, boxYMin)
//   direction = (boxYMax, boxZMin, boxZMax)
//   rotation  = (airlockState, auxParam, freeSeats)
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/host_types.h"

class VESSEL;

constexpr int32_t kAirlockLinkCount = 100;
constexpr size_t kArrivalNameCapacity = 40;

// Id of the airlock attachment point (a point for child vessels).
constexpr char kAirlockAttachmentId[] = "UMmu";
// The crew plug-in's library file, tested for presence only.
constexpr char kCrewPluginFile[] = "modules\\UMmu.dll";

// Values that InitLink gives.
constexpr int32_t kInitialAuxParam = 1000;
constexpr int32_t kInitialFreeSeats = 1000;
constexpr int32_t kInitialArrivalWeight = 60;  // kg

// Result of InitLink (and Attach) when the crew plug-in's file is absent.
constexpr int32_t kCrewPluginAbsent = -999;

struct AirlockLink {
    int32_t transferDockIndex = 0;      // docking port looked at for transfers; always 0
    OBJHANDLE arrivedVessel = nullptr;  // crew vessel found in the box, kept for PollArrivals
    int32_t arrivalMode = 0;  // 1: the scan itself takes an arrival aboard; 0: it keeps it
    VESSEL* vesselInterface = nullptr;             // the owning vessel's interface
    double scanTimer = 0;                          // s accumulated toward the next arrival scan
    OBJHANDLE vessel = nullptr;                    // the owning vessel
    ATTACHMENTHANDLE airlockAttachment = nullptr;  // the owner's "UMmu" point, once created
    int32_t noTransfer = 0;    // 1 while an ejection spawns: no docked-peer transfer
    int32_t boxDefined = 0;    // 1 once SetBox succeeded
    int32_t airlockState = 0;  // published; 0 closed, 1 open (the arrival scan runs only at 1)
    float boxXMin = 0;         // airlock box, metres, owner's frame; inside means strictly between
    float boxXMax = 0;
    float boxYMin = 0;
    float boxYMax = 0;
    float boxZMin = 0;
    float boxZMax = 0;
    char arrivalName[kArrivalNameCapacity] = {};  // vessel name of the last arrival
    int32_t arrivalAge = 0;
    int32_t arrivalPulse = 0;
    int32_t arrivalWeight = 0;  // kg
    int32_t auxParam = 0;       // published; never read back by the crew manager
    int32_t freeSeats = 0;      // published: seatLimit - memberCount
    int32_t ejecting = 0;       // 1 while an ejection spawns; goes into the hand-off record

    // Resets the record for that vessel. 1 bound; -1 null handle or no vessel interface;
    // -999 crew plug-in file absent.
    int32_t InitLink(OBJHANDLE owner);
    // Validates and stores the box and state, then creates or updates the attachment point.
    // 1 set; -1 an upper bound below its lower bound, a state other than 0 and 1, or no
    // vessel interface (nothing stored).
    int32_t SetBox(int32_t state, float xMin, float xMax, float yMin, float yMax, float zMin,
                   float zMax);
    // Store and publish; -1 with nothing stored while the attachment or interface is missing.
    int32_t SetFreeSeats(int32_t seats);
    int32_t SetAuxParam(int32_t value);
    // -1 while no box is defined.
    int32_t SetArrivalMode(int32_t mode);
    // Forgets the owner's interface and attachment when `owner` still holds the record, so
    // that nothing publishes onto a vessel that is gone. 1 released; 0 another vessel (or
    // none) holds it.
    int32_t Release(OBJHANDLE owner);
    void SetEjecting(int32_t value) { ejecting = value; }
    void SetNoTransfer(int32_t value) { noTransfer = value; }

    int32_t ArrivalAge() const { return arrivalAge; }
    int32_t ArrivalPulse() const { return arrivalPulse; }
    int32_t ArrivalWeight() const { return arrivalWeight; }
    OBJHANDLE ArrivedVessel() const { return arrivedVessel; }

    // The three vectors of the attachment convention from the current fields.
    void PublishedVectors(VECTOR3* position, VECTOR3* direction, VECTOR3* rotation) const;
    // Writes the three vectors to the attachment point (it must exist).
    void Publish() const;
};

// Record `index` of the module-wide table (index is held to 0..99).
AirlockLink& AirlockLinkRecord(int32_t index);
// The record the next successful Attach takes: 0 at load, then one more per successful
// Attach, never above 99.
int32_t NextLinkIndex();
void AdvanceNextLinkIndex();

// 1 when the crew plug-in's file can be opened for reading, -999 when not.
int32_t CrewPluginPresent();
