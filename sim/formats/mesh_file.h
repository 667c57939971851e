// The host's text mesh format (".msh"): what the headless host needs of a mesh, its groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host_types.h"

namespace sim {

struct MeshGroup {
    std::string label;  // the group's LABEL line, words joined by one blank; may be empty
    std::vector<VECTOR3> vertices;    // positions, metres, mesh frame
    std::vector<uint32_t> triangles;  // three vertex indices per triangle
};

struct Mesh {
    std::vector<MeshGroup> groups;
};

// Reads a mesh file (POSIX path), no larger than a text file of the tree may be
// (kTextFileLimit). False with a message naming the file and line on failure.
bool ReadMeshFile(const std::string& path, Mesh* mesh, std::string* error);
// The same of a file's whole text; path is the file's name for messages.
bool ParseMeshText(const std::string& path, const std::string& text, Mesh* mesh,
                   std::string* error);
// Writes a mesh in the same format; used by the mesh generator.
bool WriteMeshFile(const std::string& path, const Mesh& mesh, std::string* error);

}  // namespace sim
