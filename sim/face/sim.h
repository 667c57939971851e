// The headless host: one world of vessels per run, driven step by step. The command line, the
// tests and the benchmarks run modules through this interface; the modules themselves see only
// host/. What only tests need (faults, probes of the host's records) is in probe.h beside it.
#pragma once

#include <string>
#include <vector>

#include "host/host_types.h"
#include "sim/world/run_options.h"
#include "sim/world/vessel_changes.h"

class VESSEL;
struct ActionAreaTable;

namespace sim {

struct Mesh;

// The sink (run_options.h) may be set before Start; Stop removes it with the rest of the run.
void SetEventSink(EventSink sink, void* user);

// --- lifecycle ---
// Sets the working folder and loads the plug-ins that host.cfg activates (one that cannot be
// loaded is a warning). A start while running stops the earlier run first. False with a message
// when the tree is not a folder, another run holds it, or host.cfg is refused.
bool Start(const Options& options, std::string* error);
// Ends every vessel (ovcExit), unloads every library in reverse order of loading, and forgets
// everything of the run: the next Start begins from nothing.
void Stop();

// --- scenarios (POSIX paths given by the user, not host paths) ---
// False with "file:line: reason" when the file cannot be read faithfully or a vessel cannot be
// made; nothing of the scenario is left then. Messages, and the warnings that name a line of
// the file, call it shownAs (the name the user gave it) when that is given, else path.
bool LoadScenario(const char* path, std::string* error, const char* shownAs = nullptr);
// With `within`, the file's folder must be one of those folders (links followed) or lie below
// one, checked on the folder the save writes in at that moment.
bool SaveScenario(const char* path, std::string* error,
                  const std::vector<std::string>* within = nullptr);

// --- modules ---
// What a vessel class's module says of itself (GetModuleVersion, ModuleDate), within a started
// run. False with a message when the class or its module cannot be loaded or either export is
// missing.
struct ModuleVersion {
    int version = 0;
    std::string date;
};
bool ClassModuleVersion(const char* className, ModuleVersion* version, std::string* error);

// --- time ---
// One frame: simulation time advances by dt x time acceleration; every vessel gets
// clbkPostStep; deletions requested during the step take effect; then the focus vessel's
// head-up display is drawn.
void Step(double dt);
// A frame without a time step, as the simulator draws one while paused: the focus vessel's
// head-up display is drawn with a step length of 0, and the debug line is read.
void DrawFrame();
double SimTime();
double SysTime();
double SimStep();
void SetWarp(double factor);
double Warp();

// --- vessels ---
OBJHANDLE FindVessel(const char* name);  // none when absent; names match without regard to case
VESSEL* Interface(OBJHANDLE vessel);
// Status of a vessel at `local` in ref's frame, with ref's status otherwise.
bool StatusAt(OBJHANDLE ref, const VECTOR3& local, VESSELSTATUS* status);
// Creates a vessel as oapiCreateVessel does; on failure, none and a message.
OBJHANDLE CreateVessel(const char* name, const char* className, const VESSELSTATUS& status,
                       std::string* error);
bool PlaceVessel(OBJHANDLE vessel, OBJHANDLE ref, const VECTOR3& local);
OBJHANDLE Focus();
bool SetFocus(OBJHANDLE vessel);  // emits FOCUS when it changes
// Every vessel in creation order.
std::vector<OBJHANDLE> Vessels();

// Delivers a key press (and its release) to the focus vessel. modifiers: kShift, kCtrl.
// Returns the vessel's answer to the press, or -1 when there is no focus vessel.
enum : unsigned { kShift = 1, kCtrl = 2 };
int PressKey(DWORD key, unsigned modifiers);
// "G", "3", "Esc", "0x22" -> scan code; false when the name is unknown.
bool KeyCodeByName(const char* name, DWORD* key);

// --- input boxes ---
bool InputBoxOpen();
const char* InputBoxTitle();
// Hands the text to the open box's callback; true when it was accepted (the box closes).
bool AnswerInputBox(const char* text);
void CancelInputBox();

// --- what the run shows ---
// The lines `dump` prints for a vessel (without indentation).
bool DumpVessel(OBJHANDLE vessel, std::vector<std::string>* lines);
// The lines `areas` prints (without indentation); empty while the crew plug-in is not loaded.
void DumpActionAreas(std::vector<std::string>* lines);
// Meshes and poses, for pictures.
UINT MeshCount(OBJHANDLE vessel);
const Mesh* VesselMesh(OBJHANDLE vessel, UINT meshIndex);  // none when not loaded
// Translation that the vessel's animations currently apply to a mesh group (vessel frame).
VECTOR3 GroupOffset(OBJHANDLE vessel, UINT mesh, UINT group);
// A translate component of one of a vessel's animations, as its module handed it over: over
// the animation states state0..state1 it slides its groups linearly from 0 to `shift`; before
// state0 they are at 0, after state1 at `shift` (with state0 == state1, at `shift` from state0).
struct TranslateComponent {
    UINT animation = 0;  // the animation's id
    double state0 = 0, state1 = 0;
    UINT mesh = 0;
    std::vector<UINT> groups;  // in the order the module gave them
    VECTOR3 shift{0, 0, 0};    // metres, vessel frame
};
// Every translate component of the vessel's animations, by animation id and then in the order
// they were added; none for an unknown vessel.
std::vector<TranslateComponent> TranslateComponents(OBJHANDLE vessel);
// The state of each of the vessel's animations, by id, into `states` (emptied first; stays
// empty for an unknown vessel).
void AnimationStates(OBJHANDLE vessel, std::vector<double>* states);
// Global position and rotation (vessel frame -> global).
bool VesselPose(OBJHANDLE vessel, VECTOR3* position, MATRIX3* rotation);

// --- what changed, for those who show the world step by step ---
// The vessels created, deleted, or whose animation states, attachment points or empty mass
// were set, or that got a key press, since the last TakeChanges: each once, in the order of
// its first change, with what changed (VesselChange bits, vessel_changes.h; 0 for a vessel
// that is gone) and which animations were set; `listChanged` tells whether a vessel was created
// or went. Valid until the next TakeChanges; one reader per run.
const ChangedVessel* TakeChanges(size_t* count, bool* listChanged);
// An animation's state; false when the vessel has no animation of that id.
bool AnimationStateOf(OBJHANDLE vessel, UINT anim, double* state);
// Every animation state of the vessel, by id (count of them in *count); none for a vessel that
// is gone. Valid until the vessel creates an animation.
const double* AnimationStates(OBJHANDLE vessel, UINT* count);
// The first animation with a component that moves the mesh group; false when none does.
bool AnimationMovingGroup(OBJHANDLE vessel, UINT mesh, UINT group, UINT* anim);
// The heading a save writes for the vessel (degrees, to the four places written); false when
// a save writes none.
bool SavedHeading(OBJHANDLE vessel, double* degrees);
// The vessel's lines as its save writes them now (the module's own lines among them).
bool SavedLines(OBJHANDLE vessel, std::vector<std::string>* lines);
// The crew plug-in's table of action areas; none while the plug-in is not loaded.
const ActionAreaTable* ActionAreaTableOf();

}  // namespace sim
