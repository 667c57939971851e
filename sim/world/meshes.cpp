// Meshes: loaded once per run from Meshes\<name>.msh and shared by every vessel. A mesh that
// cannot be loaded is named in a warning, once per run. What a file held is kept for the
// process beyond the run, by the file's text: a later run, on this tree or on a copy of it,
// takes a copy of the parsed mesh while the file holds the same text, as a long session keeps
// its global meshes. A program that starts many worlds, on one tree or each on a tree of its
// own, parses each mesh once.
#include "sim/world/meshes.h"

#include <map>

#include "sim/formats/mesh_file.h"
#include "sim/formats/text_lines.h"
#include "sim/platform/file_stamp.h"
#include "sim/platform/tree_file.h"
#include "sim/world/callbacks.h"
#include "sim/world/events.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// Compares addresses and never reads through the handle, so a stale or foreign one can be passed;
// null matches no stored mesh.
bool IsStoredMesh(MESHHANDLE handle) {
    for (const auto& entry : gWorld.meshes)
        if (entry.second.get() == handle) return true;
    return false;
}

// The vessel whose call is running, for the warning.
std::string CallerText() {
    const VesselRecord* caller = CallingRecord();
    return caller ? "vessel '" + caller->name + "': " : std::string();
}

constexpr size_t kMostMeshTextsKept = 64;  // all go when more are parsed

// The meshes parsed in this process, by the text they were parsed from.
std::map<std::string, Mesh>& MeshesByText() {
    static std::map<std::string, Mesh> parsed;
    return parsed;
}

// Which file a mesh file is, so that two names of one file share what was read of it: its
// place on its device, or where the platform has no inodes (Windows) its path as the file
// system spells it.
std::string FileIdentity(const FileStamp& stamp, const std::string& hostPath) {
    if (stamp.inode == 0) return ShownTreePath(hostPath.c_str());
    return std::to_string(stamp.device) + ":" + std::to_string(stamp.inode);
}

// The open mesh file's text, parsed by this run or an earlier one when it held the same text;
// shownPath names it in messages.
bool ReadMeshOnce(FILE* file, const std::string& shownPath, Mesh* mesh, std::string* error) {
    std::string text, reason;
    if (!ReadBoundedText(file, &text, &reason)) {
        *error = shownPath + ": cannot read: " + reason;
        return false;
    }
    std::map<std::string, Mesh>& parsed = MeshesByText();
    auto known = parsed.find(text);
    if (known != parsed.end()) {
        *mesh = known->second;
        return true;
    }
    if (!ParseMeshText(shownPath, text, mesh, error)) return false;
    if (parsed.size() >= kMostMeshTextsKept) parsed.clear();
    parsed.emplace(std::move(text), *mesh);
    return true;
}

// The emplace succeeds only for a name not yet listed, which limits the warning to the first
// failure and keeps that first reason.
MESHHANDLE MeshNotLoaded(const char* name, const std::string& reason) {
    if (gWorld.failedMeshes.emplace(name, reason).second)
        Warn(CallerText() + "mesh '" + name + "' not loaded: " + reason);
    return nullptr;
}

}  // namespace

const Mesh* LoadedMesh(const VesselRecord& record, UINT meshIndex) {
    if (meshIndex >= record.meshes.size()) return nullptr;
    MESHHANDLE handle = record.meshes[meshIndex].mesh;
    return IsStoredMesh(handle) ? static_cast<const Mesh*>(handle) : nullptr;
}

}  // namespace sim

MESHHANDLE oapiLoadMeshGlobal(const char* name) {
    if (!name || !*name) return nullptr;
    sim::World& world = sim::gWorld;
    auto known = world.meshByName.find(name);
    if (known != world.meshByName.end()) return known->second;
    if (world.failedMeshes.count(name)) return nullptr;
    // Looked up and checked as it is opened: a link or a pipe put at the name is not read.
    std::string hostPath = std::string("Meshes\\") + name + ".msh";
    sim::FileStamp stamp;
    std::string error;
    FILE* file = sim::OpenTreeFile(hostPath.c_str(), &stamp, &error);
    if (!file && error == sim::kNoSuchTreeFile)
        return sim::MeshNotLoaded(name, "no file " + hostPath);
    if (!file) return sim::MeshNotLoaded(name, hostPath + ": " + error);
    const std::string identity = sim::FileIdentity(stamp, hostPath);
    auto found = world.meshes.find(identity);
    if (found != world.meshes.end()) {
        fclose(file);
        world.meshByName.emplace(name, found->second.get());
        return found->second.get();
    }
    auto mesh = std::make_unique<sim::Mesh>();
    const bool read =
        sim::ReadMeshOnce(file, sim::ShownTreePath(hostPath.c_str()), mesh.get(), &error);
    fclose(file);
    if (!read) return sim::MeshNotLoaded(name, error);
    MESHHANDLE handle = mesh.get();
    world.meshes.emplace(identity, std::move(mesh));
    world.meshByName.emplace(name, handle);
    return handle;
}

// Offsets are not kept: every mesh is drawn at the vessel's origin.
UINT VESSEL::AddMesh(MESHHANDLE mesh, const VECTOR3* ofs) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record) return 0;
    // The handle is not checked, and even null takes a slot. The index returned is the slot's
    // position, so the third mesh added gets 2.
    record->meshes.push_back(sim::MeshSlot{mesh, 0});
    return static_cast<UINT>(record->meshes.size() - 1);
}

bool VESSEL::SetMeshVisibilityMode(UINT meshIndex, WORD mode) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record || meshIndex >= record->meshes.size()) return false;
    record->meshes[meshIndex].visibility = mode;
    return true;
}

// The visual is ignored, and the handle comes back as it was added, without VesselMesh's check
// that it is a stored mesh.
MESHHANDLE VESSEL::GetMesh(VISHANDLE vis, UINT meshIndex) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record || meshIndex >= record->meshes.size()) return nullptr;
    return record->meshes[meshIndex].mesh;
}
