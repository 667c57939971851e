// Failures on demand: the switches that tests turn on, for everything or aimed at one vessel
// name or class, as the parts of the host that can fail read them.
#pragma once

#include <cstddef>
#include <string>

namespace sim {

enum class Fault {
    NoVesselInterface,     // oapiGetVesselInterface gives none
    RefuseVesselCreation,  // oapiCreateVessel gives none
    RefuseFileCreation,    // HostOpenFile refuses to create or write files
    LibraryAbsent,         // LoadLibraryA and GetModuleHandleA find nothing
};
constexpr size_t kFaultCount = static_cast<size_t>(Fault::LibraryAbsent) + 1;

struct TargetedFault {
    Fault fault;
    std::string nameOrClass;
};

// For every vessel, file and library.
void ArmFault(Fault fault, bool on);
// Aimed at one vessel: NoVesselInterface for the vessel of this name; RefuseVesselCreation for
// a vessel of this name or of this class (names and classes match without regard to case).
void ArmFaultFor(Fault fault, const std::string& nameOrClass, bool on);

bool FaultActive(Fault fault);
bool ArmedFaultFor(Fault fault, const char* name, const char* className);
// Also true when the fault is aimed at this name or this class; while no fault is armed it is
// one test. Empty or null texts match nothing.
bool FaultActiveFor(Fault fault, const char* name, const char* className);

}  // namespace sim
