// The host's global functions for vessel modules.
#pragma once

#include "host_types.h"

class VESSEL;

// Capacity of the text behind oapiDebugString(), terminator included.
constexpr int OAPI_DEBUGSTRING_CAPACITY = 256;

// Input-box callback: the typed text and the user data; true accepts the answer and closes
// the box, false refuses it and keeps the box open.
typedef bool (*InputBoxClbk)(void* box, char* text, void* usrdata);

// --- module support ---
HOSTAPI void InitLib(HINSTANCE hModule);
HOSTAPI int Date2Int(char* date);  // "Mmm dd yyyy" -> a number that orders dates

// --- meshes ---
HOSTAPI MESHHANDLE oapiLoadMeshGlobal(const char* name);  // Meshes\<name>.msh, loaded once

// --- objects ---
HOSTAPI OBJHANDLE oapiCreateVessel(const char* name, const char* classname,
                                   const VESSELSTATUS& status);  // none when refused
HOSTAPI bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget = 0);
HOSTAPI OBJHANDLE oapiGetObjectByName(const char* name);  // none when the name is free
HOSTAPI void oapiGetObjectName(OBJHANDLE hObj, char* name, int n);
HOSTAPI DWORD oapiGetVesselCount();
HOSTAPI OBJHANDLE oapiGetVesselByIndex(int index);
HOSTAPI VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
HOSTAPI void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos);
HOSTAPI OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel);  // the previous focus
HOSTAPI double oapiGetEmptyMass(OBJHANDLE hVessel);
HOSTAPI void oapiSetEmptyMass(OBJHANDLE hVessel, double mass);

// --- time and user interface ---
HOSTAPI double oapiGetSimStep();  // length of the last simulation step, s
HOSTAPI double oapiGetSysTime();  // seconds since the simulation started
HOSTAPI double oapiRand();        // uniform in [0, 1]
HOSTAPI char* oapiDebugString();  // the debug line, OAPI_DEBUGSTRING_CAPACITY bytes
HOSTAPI void oapiOpenInputBox(const char* title, InputBoxClbk clbk, const char* buf = 0,
                              int vislen = 20, void* usrdata = 0);

// --- scenario files ---
HOSTAPI bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);  // false at the block's end
HOSTAPI void oapiWriteScenario_string(FILEHANDLE scn, const char* item, const char* string);
