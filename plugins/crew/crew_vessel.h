// The walking crew vessel class "UMmu". A new crew vessel takes its identity and mesh from the
// hand-off record in "config\UMmutmp.cfg" (a transfer vessel, named "UMmuT" + the receiving
// vessel's name, from "config\UMmutmpT.cfg", which it only reads) and keeps them across a
// scenario save and load in its own lines. The host walks it (the script's walk); an action
// goes through CrewPluginAction (crew_action.cpp).
//
// Crew modules recognise a walker by its points for parents: at least two, the last with id
// "U-Mm" and (age, pulse, weight) in its position vector. A walker is created at its vessel's
// EVA position, which lies inside that vessel's own airlock box, so a walker that carried
// "U-Mm" from its first step would be taken back aboard at the next arrival scan. So a walker
// starts with "U-Cr" alone and adds "U-Mm" once it stands kPublishDistance or more from where
// it was created (or loaded); from then on it keeps the point. A transfer vessel never adds
// "U-Mm" itself: the sending crew module adds it right after creation, as the last point.
#pragma once

#include "host/crew_plugin.h"
#include "host/vessel.h"

// Id of the crew vessel's first point for parents; the crew-data point kCrewDataPointId
// follows it.
constexpr char kCrewCarryPointId[] = "U-Cr";

// Identity of a crew vessel whose hand-off file cannot be read.
constexpr int kFallbackAge = 41;
constexpr int kFallbackPulse = 60;
constexpr int kFallbackWeight = 70;  // kg
constexpr char kFallbackMesh[] = "ummu/ummu";

constexpr double kCrewVesselSize = 1.0;   // m
constexpr double kPublishDistance = 3.0;  // m from the creation point before "U-Mm" appears

class CrewVessel : public VESSEL2 {
  public:
    CrewVessel(OBJHANDLE vessel, int flightModel);
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkPostCreation() override;
    void clbkPostStep(double simt, double simdt, double mjd) override;

    bool IsTransfer() const;
    bool CarriesDataPoint() const;  // a point for parents with id "U-Mm" (its own or the sender's)

    EvaHandoffRecord identity = {};
    bool fromHandoffFile = false;

  private:
    void ReadIdentity();
    void UseFallbackIdentity();
    void LogIdentity() const;
    bool ReadOwnLine(const char* line);
    bool ReadVitals(const char* value);
    void PublishDataPoint();

    VECTOR3 origin_{0, 0, 0};     // global position at creation or load
    bool publishOnLoad_ = false;  // the scenario says the walker carried "U-Mm"
    bool published_ = false;      // "U-Mm" added by this class
    bool transfer_ = false;       // named "UMmuT...": its sender adds "U-Mm"
};
