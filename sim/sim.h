// The headless host: one world of vessels per process, driven step by step. The command line,
// the tests and the benchmarks all run modules through this interface; the modules themselves
// see only host/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../host/host_types.h"

class VESSEL;
struct MGROUP_TRANSFORM;

namespace sim {

struct Mesh;

struct Options {
    std::string root;     // add-on tree: the simulator's working folder
    uint32_t seed = 1;    // seed of oapiRand
    int hudWidth = 1024;  // head-up display size in pixels
    int hudHeight = 768;
};

// Every event of the run, in order. kind is one of HUD, DEBUG, CREATE, DELETE, FOCUS,
// INPUTBOX, ACTION, SOUND; text is the rest of the event line (texts already quoted).
typedef void (*EventSink)(void* user, double simTime, const char* kind, const char* text);
void SetEventSink(EventSink sink, void* user);

// --- lifecycle ---
// Empties the world (ending every vessel and library of an earlier start), sets the working
// folder and loads the plug-ins that host.cfg activates. False with a message on failure.
bool Start(const Options& options, std::string* error);
// Ends every vessel (ovcExit) and unloads every library, in reverse order of loading.
void Stop();

// --- scenarios (POSIX paths given by the user, not host paths) ---
bool LoadScenario(const char* path, std::string* error);
bool SaveScenario(const char* path, std::string* error);

// --- time ---
// One frame: simulation time advances by dt x time acceleration; every vessel gets
// clbkPostStep; deletions requested during the step take effect; then the focus vessel's
// head-up display is drawn.
void Step(double dt);
double SimTime();
double SysTime();
double SimStep();
void SetWarp(double factor);
double Warp();

// --- vessels ---
OBJHANDLE FindVessel(const char* name);  // none when absent
VESSEL* Interface(OBJHANDLE vessel);
// Status of a vessel at `local` in ref's frame, with ref's status otherwise.
bool StatusAt(OBJHANDLE ref, const VECTOR3& local, VESSELSTATUS* status);
// Creates a vessel as oapiCreateVessel does; on failure, none and a message.
OBJHANDLE CreateVessel(const char* name, const char* className, const VESSELSTATUS& status,
                       std::string* error);
bool PlaceVessel(OBJHANDLE vessel, OBJHANDLE ref, const VECTOR3& local);
OBJHANDLE Focus();
bool SetFocus(OBJHANDLE vessel);  // emits FOCUS when it changes

// Delivers a key press (and its release) to the focus vessel. modifiers: kShift, kCtrl.
// Returns the vessel's answer to the press, or -1 when there is no focus vessel.
enum : unsigned { kShift = 1, kCtrl = 2 };
int PressKey(DWORD key, unsigned modifiers);
// "G", "3", "Esc", "0x22" -> scan code; false when the name is unknown.
bool KeyCodeByName(const char* name, DWORD* key);

// The lines `dump` prints for a vessel (without indentation).
bool DumpVessel(OBJHANDLE vessel, std::vector<std::string>* lines);
// The lines `areas` prints (without indentation); empty while the crew plug-in is not loaded.
void DumpActionAreas(std::vector<std::string>* lines);

// --- observation ---
constexpr DWORD kDefaultADCtrlMode = 7;  // elevator, rudder and ailerons on

// The definition a vessel's class set-up gives it.
struct VesselDefinition {
    double size = 0.0;
    double cw[4] = {0.0, 0.0, 0.0, 0.0};  // z positive, z negative, x, y
    double wingAspect = 0.0;
    double wingEffectiveness = 0.0;
    VECTOR3 crossSections{0, 0, 0};
    VECTOR3 pmi{0, 0, 0};
    double trimScale = 0.0;
    VECTOR3 cameraOffset{0, 0, 0};
    VECTOR3 touchdown[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    bool transponder = false;
    DWORD adCtrlMode = kDefaultADCtrlMode;
    VECTOR3 rotDrag{0, 0, 0};
};

// False for an unknown vessel.
bool DefinitionOf(OBJHANDLE vessel, VesselDefinition* definition);
// Visibility mode of a mesh slot; 0 for an unknown vessel or slot.
WORD MeshVisibility(OBJHANDLE vessel, UINT meshIndex);
UINT AnimationCount(OBJHANDLE vessel);
double AnimationState(OBJHANDLE vessel, UINT anim);
// The transform of one component of an animation, as the module handed it over; none when
// there is no such component.
const MGROUP_TRANSFORM* AnimationTransform(OBJHANDLE vessel, UINT anim, UINT component);
// Translation that the vessel's animations currently apply to a mesh group (vessel frame).
VECTOR3 GroupOffset(OBJHANDLE vessel, UINT mesh, UINT group);
double EmptyMass(OBJHANDLE vessel);
UINT MeshCount(OBJHANDLE vessel);
const Mesh* VesselMesh(OBJHANDLE vessel, UINT meshIndex);  // none when not loaded
// Global position and rotation (vessel frame -> global), for pictures.
bool VesselPose(OBJHANDLE vessel, VECTOR3* position, MATRIX3* rotation);
// Every vessel in creation order.
std::vector<OBJHANDLE> Vessels();
const char* DebugLine();
// The instance the latest InitLib call named, and how often Date2Int has been called.
HINSTANCE InitialisedModule();
int Date2IntCalls();

struct TextCall {
    int x, y;
    std::string text;
};
// The TextOutA calls of the latest head-up display frame.
const std::vector<TextCall>& HudCalls();

// --- input boxes ---
bool InputBoxOpen();
const char* InputBoxTitle();
// Hands the text to the open box's callback; true when it was accepted (the box closes).
bool AnswerInputBox(const char* text);
void CancelInputBox();

// --- scenario line buffers, for tests ---
// A scenario handle that is not a file: oapiReadScenario_nextline hands out a copy of `lines`
// one by one, and oapiWriteScenario_string collects its lines ("KEY value"). Valid until
// CloseLineBuffer.
FILEHANDLE OpenLineBuffer(const std::vector<std::string>& lines);
std::vector<std::string> LineBufferLines(FILEHANDLE buffer);  // lines written so far
void CloseLineBuffer(FILEHANDLE buffer);

// --- failures on demand, for tests ---
enum class Fault {
    NoVesselInterface,     // oapiGetVesselInterface gives none
    RefuseVesselCreation,  // oapiCreateVessel gives none
    RefuseFileCreation,    // HostOpenFile refuses to create or write files
    LibraryAbsent,         // LoadLibraryA and GetModuleHandleA find nothing
};
void SetFault(Fault fault, bool on);

}  // namespace sim
