// A vessel's scenario lines as the host handles them: the default parser, which applies the
// standard lines and keeps nothing else, the standard lines it writes back, and a vessel's
// lines as a save writes them.
#pragma once

#include <string>
#include <vector>

#include "sim/world/scenario_streams.h"
#include "sim/world/vessel_record.h"

namespace sim {

void ParseDefaultLine(VesselRecord* record, const char* line);
void WriteDefaultState(const VesselRecord& record, ScenarioStream* stream);
// The vessel's lines as its clbkSaveState writes them. With reportDropped, the lines it loaded
// and no longer writes are named in warnings (once each).
void SaveVesselLines(VesselRecord* record, std::vector<std::string>* out, bool reportDropped);
// The heading the host writes for the vessel in a save, as it writes it (degrees, to four
// places); false when it writes none.
bool WrittenHeadingOf(const VesselRecord& record, double* degrees);

}  // namespace sim
