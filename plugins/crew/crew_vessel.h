// The walking crew vessel class "UMmu". A new crew vessel takes its identity and mesh from
// the hand-off record in "config\UMmutmp.cfg" and carries two points for parents, the last
// with id "U-Mm" and (age, pulse, weight) in its position vector, by which crew modules
// recognise it. Walking comes later.
#pragma once

#include "host/crew_plugin.h"
#include "host/vessel.h"

// Ids of the crew vessel's two points for parents, in creation order.
constexpr char kCrewCarryPointId[] = "U-Cr";
constexpr char kCrewDataPointId[] = "U-Mm";

// Identity of a crew vessel whose hand-off file cannot be read.
constexpr int kFallbackAge = 41;
constexpr int kFallbackPulse = 60;
constexpr int kFallbackWeight = 70;  // kg
constexpr char kFallbackMesh[] = "ummu/ummu";

constexpr double kCrewVesselSize = 1.0;  // m

class CrewVessel : public VESSEL2 {
  public:
    CrewVessel(OBJHANDLE vessel, int flightModel);
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkPostCreation() override;

    EvaHandoffRecord identity = {};
    bool fromHandoffFile = false;

  private:
    void ReadIdentity();
    void LogIdentity() const;
};
