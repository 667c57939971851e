// The text mesh format: write and read back, tolerant reading, and refused files.
#include "sim/formats/mesh_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/support/test_tree.h"

namespace {

// Checks the text mesh reader and writer by putting real files into a TestTree and looking at the
// resulting mesh, file text or error message. Reader tests pass literal text through ReadText,
// which stores it as test.msh and parses it. Writer tests build a sim::Mesh by hand, write it out,
// and either read it back or compare the raw text. The fixture's tree and error string are shared
// by the helper and the tests, so a message stays in place until the next call changes it.
class MeshFileTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to build paths
    // on an empty root.
    void SetUp() override { ASSERT_FALSE(tree.Root().empty()); }

    bool ReadText(const std::string& text, sim::Mesh* mesh) {
        // The check is EXPECT because ASSERT macros can only be used in functions that return
        // void, and this one returns the reader's result.
        EXPECT_TRUE(tree.WriteFile("test.msh", text));
        // Clearing first means that text found in error afterwards comes from this read and not
        // from an earlier case in the same test.
        error.clear();
        return sim::ReadMeshFile(tree.Path("test.msh"), mesh, &error);
    }

    TestTree tree;
    std::string error;
};

// Coordinates are compared with plain equality and no tolerance, so one lost digit fails. The size
// checks are ASSERTs because the loops index both meshes with the same counter. They leave only
// this helper, and the calling test carries on.
void ExpectSameMesh(const sim::Mesh& a, const sim::Mesh& b) {
    ASSERT_EQ(a.groups.size(), b.groups.size());
    for (size_t g = 0; g < a.groups.size(); ++g) {
        const sim::MeshGroup& x = a.groups[g];
        const sim::MeshGroup& y = b.groups[g];
        ASSERT_EQ(x.vertices.size(), y.vertices.size()) << "group " << g;
        for (size_t v = 0; v < x.vertices.size(); ++v) {
            EXPECT_EQ(x.vertices[v].x, y.vertices[v].x) << "group " << g << " vertex " << v;
            EXPECT_EQ(x.vertices[v].y, y.vertices[v].y) << "group " << g << " vertex " << v;
            EXPECT_EQ(x.vertices[v].z, y.vertices[v].z) << "group " << g << " vertex " << v;
        }
        EXPECT_EQ(x.triangles, y.triangles) << "group " << g;
        EXPECT_EQ(x.label, y.label) << "group " << g;
    }
}

// The third group holds the hard numbers: 1.0 / 3 and 0.1 have no exact binary or short decimal
// form, so they match only if the writer prints enough digits to restore the same double. The
// empty middle group must keep its place, or group 2 would come back as group 1.
TEST_F(MeshFileTest, WrittenMeshReadsBackExactly) {
    sim::Mesh mesh;
    mesh.groups.resize(3);
    mesh.groups[0].vertices = {_V(0, 0, 0), _V(0, 0, 1), _V(1, 0, 0), _V(1, 0, 1)};
    mesh.groups[0].triangles = {0, 1, 2, 2, 1, 3};
    mesh.groups[0].label = "DOOR0 front door";
    // group 1 stays empty, without a label
    mesh.groups[2].vertices = {_V(-97.74154, 0.858, -178.406), _V(1.0 / 3, -2e-9, 151.5493),
                               _V(1e6, 0.1, -0.3)};
    mesh.groups[2].triangles = {2, 1, 0};
    ASSERT_TRUE(sim::WriteMeshFile(tree.Path("out.msh"), mesh, &error)) << error;

    sim::Mesh read;
    ASSERT_TRUE(sim::ReadMeshFile(tree.Path("out.msh"), &read, &error)) << error;
    ExpectSameMesh(mesh, read);
}

// The normal follows from the winding. The edges from vertex 0 are (0, 0, 2) and (2, 0, 0), their
// cross product is (0, 4, 0), and scaled to unit length it gives the 0 1 0 at the end of each
// vertex line. Swapping two indices would turn it to 0 -1 0. The empty group still gets its GEOM 0
// 0 line, and no LABEL line appears for an empty label.
TEST_F(MeshFileTest, WriterUsesTheFormatAndFaceNormals) {
    sim::Mesh mesh;
    mesh.groups.resize(2);
    mesh.groups[0].vertices = {_V(0, 0, 0), _V(0, 0, 2), _V(2, 0, 0)};
    mesh.groups[0].triangles = {0, 1, 2};
    ASSERT_TRUE(sim::WriteMeshFile(tree.Path("out.msh"), mesh, &error)) << error;
    EXPECT_EQ(tree.ReadFile("out.msh"),
              "MSHX1\n"
              "GROUPS 2\n"
              "MATERIAL 0\nTEXTURE 0\nGEOM 3 1\n"
              "0 0 0 0 1 0\n"
              "0 0 2 0 1 0\n"
              "2 0 0 0 1 0\n"
              "0 1 2\n"
              "MATERIAL 0\nTEXTURE 0\nGEOM 0 0\n"
              "MATERIALS 0\nTEXTURES 0\n");
}

// The three vertex lines carry eight, six and three numbers, and all are accepted. Keywords are
// matched without regard to case, and the last line has no line ending.
TEST_F(MeshFileTest, ReadsTolerantly) {
    const char* text =
        "MSHX1 ; a mesh\r\n"
        "\r\n"
        "groups 2\r\n"
        "LABEL floor\r\n"
        "MATERIAL 1\r\n"
        "TEXTURE 2\r\n"
        "GEOM 3 1 ; floor slab\r\n"
        "  0 0 0   0 1 0   0.5 0.25\r\n"
        "; a comment between vertices\r\n"
        "\t1.5 0 0 0 1 0\r\n"
        "0 0 -2.5\r\n"
        "0 1 2\r\n"
        "Geom 0 0\r\n"
        "MATERIALS 1\r\n"
        "whatever the materials hold\r\n"
        "TEXTURES 0";
    sim::Mesh mesh;
    ASSERT_TRUE(ReadText(text, &mesh)) << error;
    ASSERT_EQ(mesh.groups.size(), 2u);
    EXPECT_EQ(mesh.groups[0].label, "floor");
    // LABEL applies to the next GEOM only; the second group must not inherit "floor".
    EXPECT_EQ(mesh.groups[1].label, "");
    ASSERT_EQ(mesh.groups[0].vertices.size(), 3u);
    EXPECT_EQ(mesh.groups[0].vertices[1].x, 1.5);
    EXPECT_EQ(mesh.groups[0].vertices[2].z, -2.5);
    EXPECT_EQ(mesh.groups[0].triangles, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh.groups[1].vertices.empty());
    EXPECT_TRUE(mesh.groups[1].triangles.empty());

    // The material and texture lists may be missing altogether.
    ASSERT_TRUE(ReadText("MSHX1\nGROUPS 1\nGEOM 1 0\n1 2 3\n", &mesh)) << error;
    // The same mesh object held two groups from the first read, so a size of 1 shows that a
    // successful read replaces the content and does not append to it.
    ASSERT_EQ(mesh.groups.size(), 1u);
    EXPECT_EQ(mesh.groups[0].vertices[0].y, 2.0);
}

TEST_F(MeshFileTest, MalformedFilesAreRefusedWithFileAndLine) {
    const std::string header = "MSHX1\nGROUPS 1\nGEOM 3 1\n";                // lines 1..3
    const std::string vertices = "0 0 0 0 1 0\n1 0 0 0 1 0\n0 0 1 0 1 0\n";  // lines 4..6
    struct Case {
        std::string text;
        int line;
        const char* what;
    };
    const Case cases[] = {
        {"MESH\nGROUPS 0\n", 1, "MSHX1"},
        {"", 1, "MSHX1"},
        {"MSHX1\nGROUPS\n", 2, "GROUPS"},
        {"MSHX1\nGROUPS -1\n", 2, "GROUPS"},
        {"MSHX1\nGROUPS two\n", 2, "GROUPS"},
        {"MSHX1\nGEOM 0 0\n", 2, "GROUPS"},
        {"MSHX1\nGROUPS 2\nGEOM 0 0\n", 3, "group 1 is missing"},
        {"MSHX1\nGROUPS 1\nSHININESS 4\nGEOM 0 0\n", 3, "SHININESS"},
        {"MSHX1\nGROUPS 1\nGEOM 3\n", 3, "GEOM"},
        {"MSHX1\nGROUPS 1\nGEOM 3 x\n", 3, "GEOM"},
        {header + "0 0 0 0 1 0\n1 0 0 0 1 0\n", 5, "fewer than 3 vertices"},
        {header + "0 0 0 0 1 0\n1 0\n0 0 1\n0 1 2\n", 5, "vertex"},
        {header + "0 0 0 0 1 0\n1 zero 0\n0 0 1\n0 1 2\n", 5, "vertex"},
        {header + "0 0 0 0 1 0\nnan 0 0\n0 0 1\n0 1 2\n", 5, "vertex"},
        {header + vertices, 6, "fewer than 1 triangles"},
        {header + vertices + "0 1 3\n", 7, "out of range"},
        {header + vertices + "0 -1 2\n", 7, "triangle"},
        {header + vertices + "0 1\n", 7, "triangle"},
        {header + vertices + "0 1 2.5\n", 7, "triangle"},
        // One vertex line too many: it is taken for the triangle.
        {header + vertices + "0 0 1 0 1 0\n0 1 2\n", 7, "triangle"},
        {header + vertices + "0 1 2\nGEOM 0 0\n", 8, "more groups than GROUPS 1"},
        {header + vertices + "0 1 2\n0 2 1\n", 8, "after the groups"},
    };
    for (const Case& c : cases) {
        sim::Mesh mesh;
        EXPECT_FALSE(ReadText(c.text, &mesh)) << c.text;
        std::string where = tree.Path("test.msh") + ":" + std::to_string(c.line) + ":";
        EXPECT_NE(error.find(where), std::string::npos) << c.text << "\n-> " << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << c.text << "\n-> " << error;
    }
}

// The text fails late: the group and its single vertex are valid, and only index 1 in the triangle
// is out of range for one vertex. Four groups afterwards show that nothing parsed before the
// failure reached the caller's mesh.
TEST_F(MeshFileTest, AFailedReadLeavesTheMeshAlone) {
    sim::Mesh mesh;
    mesh.groups.resize(4);
    EXPECT_FALSE(ReadText("MSHX1\nGROUPS 1\nGEOM 1 1\n0 0 0\n0 0 1\n", &mesh));
    EXPECT_EQ(mesh.groups.size(), 4u);
    EXPECT_FALSE(sim::ReadMeshFile(tree.Path("absent.msh"), &mesh, &error));
    // The error string still held the message about test.msh before this call, so finding the
    // absent path proves that a new message was set.
    EXPECT_NE(error.find(tree.Path("absent.msh")), std::string::npos) << error;
}

TEST_F(MeshFileTest, MeshesThatWouldNotReadBackAreNotWritten) {
    sim::Mesh outOfRange;
    outOfRange.groups.resize(1);
    outOfRange.groups[0].vertices = {_V(0, 0, 0), _V(1, 0, 0), _V(0, 0, 1)};
    outOfRange.groups[0].triangles = {0, 1, 3};
    // The copies start from the out-of-range mesh, and their triangles are then replaced, so that
    // each mesh ends up with a single fault. Here it is four indices, which do not divide into
    // triples.
    sim::Mesh partial = outOfRange;
    partial.groups[0].triangles = {0, 1, 2, 0};
    sim::Mesh notANumber = outOfRange;
    notANumber.groups[0].triangles = {0, 1, 2};
    notANumber.groups[0].vertices[1].y = std::numeric_limits<double>::infinity();
    // A label that would read back otherwise: a comment sign, a line end, doubled blanks.
    sim::Mesh labelled = outOfRange;
    labelled.groups[0].triangles = {0, 1, 2};
    std::vector<sim::Mesh> badLabels(3, labelled);
    badLabels[0].groups[0].label = "door ; left";
    badLabels[1].groups[0].label = "door\nleft";
    badLabels[2].groups[0].label = "door  left";
    for (const sim::Mesh* mesh :
         {&outOfRange, &partial, &notANumber, &badLabels[0], &badLabels[1], &badLabels[2]}) {
        EXPECT_FALSE(sim::WriteMeshFile(tree.Path("bad.msh"), *mesh, &error));
        EXPECT_NE(error.find("group 0"), std::string::npos) << error;
        // Every refused mesh uses the same path, so a file left behind by one case would also fail
        // the cases after it.
        EXPECT_FALSE(tree.Exists("bad.msh"));
    }
}

}  // namespace
