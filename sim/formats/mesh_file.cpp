// The text mesh format:
//
//   MSHX1
//   GROUPS <n>
//   [LABEL name]          then, per group (its words are kept, joined by one blank)
//   MATERIAL 0
//   TEXTURE 0
//   GEOM <nv> <nt>
//   x y z nx ny nz        nv vertex lines (more numbers, e.g. texture coordinates, are ignored)
//   i j k                 nt triangle lines, indices into the group's vertices (just three)
//   MATERIALS 0
//   TEXTURES 0
//
// ';' starts a comment; blank lines are skipped. Only positions and triangles are kept.
#include "sim/formats/mesh_file.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/text.h"
#include "sim/formats/geometry.h"
#include "sim/formats/text_lines.h"

namespace sim {
namespace {

// --- reading -------------------------------------------------------------------------------

// The file's meaningful lines one by one, comments cut off, each split into words.
struct LineReader {
    const std::string* text = nullptr;  // the whole file
    size_t next = 0;                    // where the next line begins
    int number = 0;                     // line number of the current line
    std::vector<std::string> words;

    // False at the end of the file.
    bool Next() {
        std::string line;
        while (ReadRawLine(&line)) {
            ++number;
            SplitWords(line);
            if (!words.empty()) return true;
        }
        return false;
    }

    bool ReadRawLine(std::string* line) {
        if (next >= text->size()) return false;
        size_t end = text->find('\n', next);
        if (end == std::string::npos) end = text->size();
        line->assign(*text, next, end - next);
        next = end + 1;
        return true;
    }

    void SplitWords(const std::string& line) {
        words.clear();
        size_t end = line.find(';');
        if (end == std::string::npos) end = line.size();
        size_t i = 0;
        while (i < end) {
            while (i < end && isspace(static_cast<unsigned char>(line[i]))) ++i;
            size_t start = i;
            while (i < end && !isspace(static_cast<unsigned char>(line[i]))) ++i;
            if (i > start) words.push_back(line.substr(start, i - start));
        }
    }
};

struct MeshReader {
    const std::string& path;
    LineReader lines;
    std::string* error;

    // "FILE:LINE: message"; an empty file counts as line 1.
    bool Fail(const std::string& message) {
        int line = lines.number > 0 ? lines.number : 1;
        *error = path + ":" + std::to_string(line) + ": " + message;
        return false;
    }

    bool FailAtEnd(const std::string& message) { return Fail(message + " (the file ends here)"); }

    bool IsKeyword(const char* keyword) const {
        return !lines.words.empty() && EqualsIgnoreCase(lines.words[0].c_str(), keyword);
    }
};

bool ParseCount(const std::string& word, uint32_t* value) {
    const char* end = word.data() + word.size();
    std::from_chars_result result = std::from_chars(word.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseNumber(const std::string& word, double* value) {
    errno = 0;
    char* end = nullptr;
    *value = strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(*value);
}

// "KEYWORD <count>" (and, for GEOM, a second count).
bool ReadCounted(MeshReader* reader, const char* keyword, uint32_t* first, uint32_t* second) {
    const std::vector<std::string>& words = reader->lines.words;
    size_t needed = second ? 3 : 2;
    if (!reader->IsKeyword(keyword) || words.size() < needed || !ParseCount(words[1], first) ||
        (second && !ParseCount(words[2], second)))
        return reader->Fail(std::string("expected ") + keyword + (second ? " <nv> <nt>" : " <n>"));
    return true;
}

bool ReadVertex(MeshReader* reader, MeshGroup* group) {
    const std::vector<std::string>& words = reader->lines.words;
    VECTOR3 position;
    if (words.size() < 3 || !ParseNumber(words[0], &position.x) ||
        !ParseNumber(words[1], &position.y) || !ParseNumber(words[2], &position.z))
        return reader->Fail("expected a vertex: x y z [nx ny nz ...]");
    group->vertices.push_back(position);
    return true;
}

bool ReadTriangle(MeshReader* reader, MeshGroup* group) {
    const std::vector<std::string>& words = reader->lines.words;
    uint32_t corner[3];
    if (words.size() != 3 || !ParseCount(words[0], &corner[0]) ||
        !ParseCount(words[1], &corner[1]) || !ParseCount(words[2], &corner[2]))
        return reader->Fail("expected a triangle: i j k");
    for (uint32_t index : corner) {
        if (index >= group->vertices.size())
            return reader->Fail("vertex index " + std::to_string(index) + " out of range (" +
                                std::to_string(group->vertices.size()) + " vertices)");
        group->triangles.push_back(index);
    }
    return true;
}

// One group: header lines up to GEOM, then its vertex and triangle lines.
bool ReadGroup(MeshReader* reader, uint32_t groupIndex, MeshGroup* group) {
    std::string which = "group " + std::to_string(groupIndex);
    for (;;) {
        if (!reader->lines.Next()) return reader->FailAtEnd(which + " is missing");
        if (reader->IsKeyword("GEOM")) break;
        if (reader->IsKeyword("LABEL")) {
            const std::vector<std::string>& words = reader->lines.words;
            group->label.clear();
            for (size_t i = 1; i < words.size(); ++i) group->label += (i > 1 ? " " : "") + words[i];
            continue;
        }
        if (!reader->IsKeyword("MATERIAL") && !reader->IsKeyword("TEXTURE"))
            return reader->Fail("unexpected '" + reader->lines.words[0] + "' in " + which);
    }
    uint32_t vertexCount = 0, triangleCount = 0;
    if (!ReadCounted(reader, "GEOM", &vertexCount, &triangleCount)) return false;
    for (uint32_t i = 0; i < vertexCount; ++i) {
        if (!reader->lines.Next())
            return reader->FailAtEnd(which + " has fewer than " + std::to_string(vertexCount) +
                                     " vertices");
        if (!ReadVertex(reader, group)) return false;
    }
    for (uint32_t i = 0; i < triangleCount; ++i) {
        if (!reader->lines.Next())
            return reader->FailAtEnd(which + " has fewer than " + std::to_string(triangleCount) +
                                     " triangles");
        if (!ReadTriangle(reader, group)) return false;
    }
    return true;
}

// After the groups only the material and texture lists may follow; the host needs neither.
bool ReadTrailer(MeshReader* reader, uint32_t groupCount) {
    if (!reader->lines.Next()) return true;
    if (reader->IsKeyword("MATERIALS") || reader->IsKeyword("TEXTURES")) return true;
    if (reader->IsKeyword("GEOM") || reader->IsKeyword("LABEL") || reader->IsKeyword("MATERIAL"))
        return reader->Fail("more groups than GROUPS " + std::to_string(groupCount));
    return reader->Fail("unexpected '" + reader->lines.words[0] + "' after the groups");
}

bool ReadMesh(MeshReader* reader, Mesh* mesh) {
    if (!reader->lines.Next() || !reader->IsKeyword("MSHX1"))
        return reader->Fail("not a mesh file (no MSHX1)");
    uint32_t groupCount = 0;
    if (!reader->lines.Next()) return reader->FailAtEnd("GROUPS is missing");
    if (!ReadCounted(reader, "GROUPS", &groupCount, nullptr)) return false;
    for (uint32_t i = 0; i < groupCount; ++i) {
        mesh->groups.push_back(MeshGroup());
        if (!ReadGroup(reader, i, &mesh->groups.back())) return false;
    }
    return ReadTrailer(reader, groupCount);
}

// --- writing -------------------------------------------------------------------------------

// Per-vertex normals: the sum of the adjacent faces' normals (weighted by area), unit length.
// A vertex on no face gets (0, 1, 0).
std::vector<VECTOR3> VertexNormals(const MeshGroup& group) {
    std::vector<VECTOR3> normals(group.vertices.size(), VECTOR3{0, 0, 0});
    for (size_t t = 0; t + 2 < group.triangles.size(); t += 3) {
        const uint32_t* corner = &group.triangles[t];
        if (corner[0] >= normals.size() || corner[1] >= normals.size() ||
            corner[2] >= normals.size())
            continue;
        const VECTOR3& a = group.vertices[corner[0]];
        VECTOR3 face = Cross(Sub(group.vertices[corner[1]], a), Sub(group.vertices[corner[2]], a));
        for (int k = 0; k < 3; ++k) normals[corner[k]] = Add(normals[corner[k]], face);
    }
    for (VECTOR3& n : normals) {
        double length = Length(n);
        n = length > 0 ? VECTOR3{n.x / length, n.y / length, n.z / length} : VECTOR3{0, 1, 0};
    }
    return normals;
}

// The shortest text that reads back as the same double.
void AppendNumber(std::string* text, double value) {
    char buffer[32];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text->append(buffer, result.ptr);
}

void AppendVector(std::string* text, const VECTOR3& v) {
    AppendNumber(text, v.x);
    text->push_back(' ');
    AppendNumber(text, v.y);
    text->push_back(' ');
    AppendNumber(text, v.z);
}

void AppendGroup(std::string* text, const MeshGroup& group) {
    if (!group.label.empty()) text->append("LABEL " + group.label + "\n");
    text->append("MATERIAL 0\nTEXTURE 0\nGEOM ");
    text->append(std::to_string(group.vertices.size()) + " " +
                 std::to_string(group.triangles.size() / 3) + "\n");
    std::vector<VECTOR3> normals = VertexNormals(group);
    for (size_t i = 0; i < group.vertices.size(); ++i) {
        AppendVector(text, group.vertices[i]);
        text->push_back(' ');
        AppendVector(text, normals[i]);
        text->push_back('\n');
    }
    for (size_t t = 0; t + 2 < group.triangles.size(); t += 3) {
        text->append(std::to_string(group.triangles[t]) + " " +
                     std::to_string(group.triangles[t + 1]) + " " +
                     std::to_string(group.triangles[t + 2]) + "\n");
    }
}

// A mesh that would not read back: a triangle list that is not whole triangles, an index out of
// range, or a position that is not a finite number.
bool CheckMesh(const std::string& path, const Mesh& mesh, std::string* error) {
    for (size_t g = 0; g < mesh.groups.size(); ++g) {
        const MeshGroup& group = mesh.groups[g];
        // A label reads back as its words joined by one blank, up to a comment.
        bool plainLabel =
            group.label.find_first_of(";\n\r\t") == std::string::npos &&
            group.label.find("  ") == std::string::npos &&
            (group.label.empty() || (group.label.front() != ' ' && group.label.back() != ' '));
        if (!plainLabel) {
            *error = path + ": group " + std::to_string(g) + " has a label that cannot be written";
            return false;
        }
        bool whole = group.triangles.size() % 3 == 0;
        for (uint32_t index : group.triangles) whole = whole && index < group.vertices.size();
        for (const VECTOR3& v : group.vertices)
            whole = whole && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
        if (!whole) {
            *error = path + ": group " + std::to_string(g) + " has broken geometry";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseMeshText(const std::string& path, const std::string& text, Mesh* mesh,
                   std::string* error) {
    Mesh read;
    LineReader lines;
    lines.text = &text;
    MeshReader reader{path, lines, error};
    if (!ReadMesh(&reader, &read)) return false;
    *mesh = std::move(read);
    return true;
}

bool ReadMeshFile(const std::string& path, Mesh* mesh, std::string* error) {
    std::string text;
    return ReadTextFile(path, &text, error) && ParseMeshText(path, text, mesh, error);
}

bool WriteMeshFile(const std::string& path, const Mesh& mesh, std::string* error) {
    if (!CheckMesh(path, mesh, error)) return false;
    std::string text = "MSHX1\nGROUPS " + std::to_string(mesh.groups.size()) + "\n";
    for (const MeshGroup& group : mesh.groups) AppendGroup(&text, group);
    text.append("MATERIALS 0\nTEXTURES 0\n");
    return WriteTextFile(path, text, error);
}

}  // namespace sim
