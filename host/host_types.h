// Basic types that the simulator and the operating system hand to vessel modules.
#pragma once

#include <cstdint>

#ifdef _WIN32
// On Windows the platform's own types (and calls, see win_api.h) are used.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef GetClassName  // VESSEL::GetClassName is the host's, not the window-class query
// Marks what the host library (keldronsim.dll) exports to the modules and plug-ins it loads.
#ifdef KELDRON_BUILDING_HOST
#define HOSTAPI __declspec(dllexport)
#else
#define HOSTAPI __declspec(dllimport)
#endif
#else
// Marks what the host library exports to the modules and plug-ins it loads.
#define HOSTAPI __attribute__((visibility("default")))

typedef unsigned int UINT;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int BOOL;
#endif

// Opaque host objects. A vessel's OBJHANDLE carries a 32-bit token (see handle32.h).
typedef void* OBJHANDLE;
typedef void* MESHHANDLE;
typedef void* DEVMESHHANDLE;
typedef void* VISHANDLE;
typedef void* ATTACHMENTHANDLE;
typedef void* DOCKHANDLE;
typedef void* ANIMATIONCOMPONENT_HANDLE;
typedef void* FILEHANDLE;

#ifndef _WIN32
// Operating-system handles.
typedef void* HANDLE;
typedef void* HINSTANCE;
typedef void* HMODULE;
typedef void* HDC;
typedef void (*FARPROC)();  // cast to the real type before calling
#endif

struct VECTOR3 {
    double x, y, z;
};

inline VECTOR3 _V(double x, double y, double z) {
    return VECTOR3{x, y, z};
}

// Row-major 3x3 matrix: m11 m12 m13 / m21 m22 m23 / m31 m32 m33.
struct MATRIX3 {
    double m11, m12, m13;
    double m21, m22, m23;
    double m31, m32, m33;
};

// Size of the head-up display being drawn, in pixels.
struct HUDPAINTSPEC {
    int W, H;    // width and height
    int CX, CY;  // centre
    double Scale;
    int Markersize;
};

// A vessel's state relative to its reference body, as handed to oapiCreateVessel.
struct VESSELSTATUS {
    VECTOR3 rpos;     // position relative to the reference body, metres
    VECTOR3 rvel;     // velocity relative to the reference body, m/s
    VECTOR3 vrot;     // angular velocity, rad/s
    VECTOR3 arot;     // orientation angles, rad
    double fuel;      // fuel level 0..1
    double eng_main;  // main engine level 0..1
    double eng_hovr;  // hover engine level 0..1
    OBJHANDLE rbody;  // reference body
    OBJHANDLE base;   // landing base, or none
    int port;         // landing pad at the base
    int status;       // 0 free flight, 1 landed
};
