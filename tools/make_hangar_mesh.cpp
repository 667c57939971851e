// make_hangar_mesh OUTPUT: writes the hangar mesh to OUTPUT (a file path).
#include <cstdio>
#include <string>

#include "tools/hangar_mesh.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_hangar_mesh OUTPUT\n");
        return 2;
    }
    sim::Mesh mesh;
    BuildHangarMesh(&mesh);
    std::string error;
    if (!sim::WriteMeshFile(argv[1], mesh, &error)) {
        fprintf(stderr, "make_hangar_mesh: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
