// Meshes: loaded once per process from Meshes\<name>.msh and shared by every vessel.
#include <map>

#include "sim/host_path.h"
#include "sim/mesh_file.h"
#include "sim/world.h"

namespace sim {

namespace {

// Keyed by the file the name resolves to, so trees with different roots do not mix.
std::map<std::string, std::unique_ptr<Mesh>>& MeshStore() {
    // Each mesh is its own heap object, so handles already given out stay valid while the map
    // grows.
    static std::map<std::string, std::unique_ptr<Mesh>> store;
    return store;
}

// Compares addresses only and never reads through the handle, so any value can be tested.
bool IsStoredMesh(MESHHANDLE handle) {
    for (const auto& entry : MeshStore())
        if (entry.second.get() == handle) return true;
    return false;
}

}  // namespace

UINT MeshCount(OBJHANDLE vessel) {
    VesselRecord* record = RecordOf(vessel);
    return record ? static_cast<UINT>(record->meshes.size()) : 0;
}

// AddMesh keeps whatever handle it is given, so the handle is looked up in the store before it is
// cast; one from elsewhere gives nullptr, as does an index out of range.
const Mesh* VesselMesh(OBJHANDLE vessel, UINT meshIndex) {
    VesselRecord* record = RecordOf(vessel);
    if (!record || meshIndex >= record->meshes.size()) return nullptr;
    MESHHANDLE handle = record->meshes[meshIndex].mesh;
    return IsStoredMesh(handle) ? static_cast<const Mesh*>(handle) : nullptr;
}

// 0 is the answer for an unknown vessel or index, and also for a mesh whose mode was not set yet.
WORD MeshVisibility(OBJHANDLE vessel, UINT meshIndex) {
    VesselRecord* record = RecordOf(vessel);
    if (!record || meshIndex >= record->meshes.size()) return 0;
    return record->meshes[meshIndex].visibility;
}

}  // namespace sim

MESHHANDLE oapiLoadMeshGlobal(const char* name) {
    if (!name || !*name) return nullptr;
    std::string hostPath = std::string("Meshes\\") + name + ".msh";
    std::string posixPath;
    if (!sim::ResolveHostPath(hostPath.c_str(), true, &posixPath)) return nullptr;
    auto& store = sim::MeshStore();
    // The resolved path ignores letter case where only one file fits, so "Ship" and "ship" then
    // share one mesh and get the same handle.
    auto found = store.find(posixPath);
    if (found != store.end()) return found->second.get();
    auto mesh = std::make_unique<sim::Mesh>();
    std::string error;
    // A failed read stores nothing, so the next call for this name tries the file again.
    if (!sim::ReadMeshFile(posixPath, mesh.get(), &error)) return nullptr;
    // Taken before the move below, which leaves the local pointer empty.
    MESHHANDLE handle = mesh.get();
    store.emplace(posixPath, std::move(mesh));
    return handle;
}

// Offsets are not kept: every mesh is drawn at the vessel's origin.
UINT VESSEL::AddMesh(MESHHANDLE mesh, const VECTOR3* ofs) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record) return 0;
    record->meshes.push_back(sim::MeshSlot{mesh, 0});
    // The index is the slot's position: the third mesh added gets 2.
    return static_cast<UINT>(record->meshes.size() - 1);
}

bool VESSEL::SetMeshVisibilityMode(UINT meshIndex, WORD mode) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record || meshIndex >= record->meshes.size()) return false;
    record->meshes[meshIndex].visibility = mode;
    return true;
}

// Returns the handle as AddMesh received it, without the store lookup that VesselMesh makes.
MESHHANDLE VESSEL::GetMesh(VISHANDLE vis, UINT meshIndex) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record || meshIndex >= record->meshes.size()) return nullptr;
    return record->meshes[meshIndex].mesh;
}
