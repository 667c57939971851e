// What tests see of the host beyond sim.h: the records the host keeps of what modules asked of
// it, and failures switched on from outside.
#pragma once

#include <string>
#include <vector>

#include "sim/face/sim.h"
#include "sim/recorder/recorder.h"
#include "sim/world/text_call.h"
#include "sim/world/vessel_definition.h"

struct MGROUP_TRANSFORM;

namespace sim {

// False for an unknown vessel.
bool DefinitionOf(OBJHANDLE vessel, VesselDefinition* definition);
// Visibility mode of a mesh slot; 0 for an unknown vessel or slot.
WORD MeshVisibility(OBJHANDLE vessel, UINT meshIndex);
UINT AnimationCount(OBJHANDLE vessel);
double AnimationState(OBJHANDLE vessel, UINT anim);
// The transform of one component of an animation, as the module handed it over; none when
// there is no such component.
const MGROUP_TRANSFORM* AnimationTransform(OBJHANDLE vessel, UINT anim, UINT component);
double EmptyMass(OBJHANDLE vessel);
const char* DebugLine();

// Calls a vessel made since it was created (all 0 for an unknown vessel).
CallCounts CallsOf(OBJHANDLE vessel);

// Every line the vessel handed to the host's default parser (ParseScenarioLineEx), as given.
std::vector<std::string> DefaultParserLines(OBJHANDLE vessel);

// The TextOutA calls of the latest head-up display frame.
const std::vector<TextCall>& HudCalls();

// The open input box as the module opened it.
struct InputBoxInfo {
    bool open = false;
    std::string title;
    std::string initialText;    // none given: empty
    int width = 0;              // visible length the module asked for
    OBJHANDLE owner = nullptr;  // the vessel whose callback opened it; none from outside
};
InputBoxInfo InputBoxState();

// --- what the host records for tests ---
// From now until Stop (a Start while running goes on recording) the host records what the
// four below read back; it may be called before Start. Without it nothing is kept, and a test
// that reads them anyway is stopped with a message that says so.
void RecordRun();
// The warnings of the run, in order, each as written to standard error without the prefix
// "keldron-sim: warning: ".
const std::vector<std::string>& Warnings();
// Every HostOpenFile call of the run, in order.
const std::vector<FileOpen>& FileOpens();
// The instance the latest InitLib call named, and how often Date2Int has been called in this run.
HINSTANCE InitialisedModule();
int Date2IntCalls();

// --- scenario line buffers ---
// A scenario handle that is not a file: oapiReadScenario_nextline hands out a copy of `lines`
// one by one, and oapiWriteScenario_string collects its lines ("KEY value"). Valid until
// CloseLineBuffer or the end of the run.
FILEHANDLE OpenLineBuffer(const std::vector<std::string>& lines);
std::vector<std::string> LineBufferLines(FILEHANDLE buffer);  // lines written so far
void CloseLineBuffer(FILEHANDLE buffer);

// --- failures on demand (recorder.h), whether or not the run is recorded ---
// For every vessel, file and library.
void SetFault(Fault fault, bool on);
// Aimed at one vessel: NoVesselInterface for the vessel of this name; RefuseVesselCreation for
// a vessel of this name or of this class (names and classes match without regard to case).
void SetFaultFor(Fault fault, const std::string& nameOrClass, bool on);

}  // namespace sim
