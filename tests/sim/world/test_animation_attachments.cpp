// Animations and the mesh-group offsets they give, and attachment points whose vectors carry
// numbers between vessels.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/oapi.h"
#include "sim/formats/mesh_file.h"
#include "tests/sim/probe_fixture.h"

namespace {

// A running sim with one vessel, "Parts", of the class without a module. No module code adds
// animations, meshes or attachments of its own, so ids and indices start at 0 in each test and the
// tests play the module's part by calling the VESSEL interface directly. What the host made of
// those calls is read back through the sim:: functions by handle. A test that starts the sim again
// has to create its vessel again.
class VesselParts : public ProbeFixture {
  protected:
    void SetUp() override {
        // First, because it writes the class configurations, "Plain" among them, that the new
        // vessel needs.
        ProbeFixture::SetUp();
        ASSERT_TRUE(StartSim());
        handle = Create("Parts", "Plain");
        vessel = sim::Interface(handle);
        // Stops the test here, since the test bodies use the pointer without a check of their own.
        ASSERT_NE(vessel, nullptr);
    }
    OBJHANDLE handle = nullptr;
    VESSEL* vessel = nullptr;
};

TEST_F(VesselParts, AnimationIdsCountUpAndUnknownIdsAreRefused) {
    EXPECT_EQ(vessel->CreateAnimation(0.0), 0u);
    EXPECT_EQ(vessel->CreateAnimation(0.5), 1u);
    EXPECT_EQ(vessel->CreateAnimation(1.0), 2u);
    EXPECT_EQ(sim::AnimationCount(handle), 3u);
    EXPECT_EQ(sim::AnimationState(handle, 1), 0.5);
    EXPECT_TRUE(vessel->SetAnimation(2, 0.25));
    EXPECT_EQ(sim::AnimationState(handle, 2), 0.25);
    EXPECT_FALSE(vessel->SetAnimation(3, 0.25));
    EXPECT_EQ(vessel->AddAnimationComponent(3, 0, 1, nullptr), nullptr);
}

// A state that is no number would carry into every group the animation moves: refused, and
// the animation stays where it was.
TEST_F(VesselParts, AnimationStatesThatAreNoFiniteNumberAreRefused) {
    UINT anim = vessel->CreateAnimation(0.0);
    // A value other than the starting 0.0, so that a refused call that reset the animation would
    // show.
    ASSERT_TRUE(vessel->SetAnimation(anim, 0.75));
    // Only states that are not finite are refused; finite ones outside 0 to 1, such as 1.5 and
    // -1.0, are accepted, as the group offset test relies on.
    for (double state : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_FALSE(vessel->SetAnimation(anim, state)) << state;
        EXPECT_EQ(sim::AnimationState(handle, anim), 0.75) << state;
    }
}

// "No animation call at rest" and "drag every fourth step" are testable only if the host counts.
TEST_F(VesselParts, SetAnimationAndSetRotDragCallsAreCountedPerVessel) {
    OBJHANDLE otherHandle = Create("Other", "Plain");
    VESSEL* other = sim::Interface(otherHandle);
    UINT anim = vessel->CreateAnimation(0.0);
    vessel->SetAnimation(anim, 0.5);
    // The same state again: a call counts even when it changes nothing.
    vessel->SetAnimation(anim, 0.5);
    vessel->SetAnimation(anim + 7, 0.5);  // refused, but made
    other->SetAnimation(anim, 0.1);
    vessel->SetRotDrag(VECTOR3{1, 2, 3});
    sim::CallCounts counts = sim::CallsOf(handle);
    // Two accepted calls and the refused one. The call on the other vessel uses the same animation
    // id and still counts only there.
    EXPECT_EQ(counts.setAnimation, 3);
    EXPECT_EQ(counts.setRotDrag, 1);
    EXPECT_EQ(sim::CallsOf(otherHandle).setAnimation, 1);
    EXPECT_EQ(sim::CallsOf(otherHandle).setRotDrag, 0);
    // A null handle gives zero counts.
    EXPECT_EQ(sim::CallsOf(nullptr).setAnimation, 0);
}

// The share of the shift is (state - 0.8) / (1.0 - 0.8), held between 0 and 1. State 0.85 gives
// 0.05 / 0.2 = 0.25, so 21.1 * 0.25 = 5.275; 0.8 and below give nothing, 1.0 and above the whole
// 21.1.
TEST_F(VesselParts, GroupOffsetFollowsTheComponentRangeLinearly) {
    UINT leafGroups[] = {20, 37};
    MGROUP_TRANSLATE leaf(0, leafGroups, 2, VECTOR3{21.1, 0, 0});
    UINT anim = vessel->CreateAnimation(0.0);
    ASSERT_NE(vessel->AddAnimationComponent(anim, 0.8, 1.0, &leaf), nullptr);
    struct Case {
        double state;
        double shiftX;
    } cases[] = {{0.0, 0.0},  {0.8, 0.0},  {0.85, 21.1 * 0.25}, {0.9, 21.1 * 0.5},
                 {1.0, 21.1}, {1.5, 21.1}, {-1.0, 0.0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(vessel->SetAnimation(anim, c.state));
        // Group 37 is the second in the list, so a host that moved only the first listed group
        // would fail.
        VECTOR3 offset = sim::GroupOffset(handle, 0, 37);
        // A tolerance, because 0.85 - 0.8 and the division by 0.2 are rounded in binary. The axes
        // without a shift must be exactly 0.
        EXPECT_NEAR(offset.x, c.shiftX, 1e-12) << "state " << c.state;
        EXPECT_EQ(offset.y, 0.0);
        EXPECT_EQ(sim::GroupOffset(handle, 0, 21).x, 0.0) << "a group not listed";
        EXPECT_EQ(sim::GroupOffset(handle, 1, 37).x, 0.0) << "the same group of another mesh";
    }
}

// Each component adds its own share, whichever animation it belongs to: slide gives 10 * 0.4 = 4
// in z, lift gives 2 * (0.25 / 0.5) = 1 in y, and jump gives nothing in x until its animation
// reaches 0.5.
TEST_F(VesselParts, ComponentsOnOneGroupAddUp) {
    UINT groups[] = {5};
    MGROUP_TRANSLATE slide(0, groups, 1, VECTOR3{0, 0, 10});
    MGROUP_TRANSLATE lift(0, groups, 1, VECTOR3{0, 2, 0});
    MGROUP_TRANSLATE jump(0, groups, 1, VECTOR3{1, 0, 0});
    UINT first = vessel->CreateAnimation(0.0);
    UINT second = vessel->CreateAnimation(0.0);
    vessel->AddAnimationComponent(first, 0.0, 1.0, &slide);
    // A range of zero width has no quotient to take (0 / 0 at the step itself), so it counts as
    // nothing below the state and as the full shift from it on.
    vessel->AddAnimationComponent(first, 0.5, 0.5, &jump);  // a step at 0.5
    vessel->AddAnimationComponent(second, 0.0, 0.5, &lift);
    vessel->SetAnimation(first, 0.4);
    vessel->SetAnimation(second, 0.25);
    VECTOR3 offset = sim::GroupOffset(handle, 0, 5);
    EXPECT_NEAR(offset.x, 0.0, 1e-12);
    EXPECT_NEAR(offset.y, 1.0, 1e-12);
    EXPECT_NEAR(offset.z, 4.0, 1e-12);
    // Exactly on the step, which must already count as reached.
    vessel->SetAnimation(first, 0.5);
    EXPECT_NEAR(sim::GroupOffset(handle, 0, 5).x, 1.0, 1e-12);
}

// What a viewer needs to move groups as the host does: the translate components as they were
// handed over (other transforms left out), and the states by animation id.
TEST_F(VesselParts, TranslateComponentsAndStatesAreListedAsTheModuleGaveThem) {
    UINT leafGroups[] = {24, 41};
    UINT stepGroups[] = {5};
    MGROUP_TRANSLATE leaf(0, leafGroups, 2, VECTOR3{108.8, 0, 0});
    MGROUP_TRANSLATE step(1, stepGroups, 1, VECTOR3{0, 0, -2.5});
    MGROUP_TRANSFORM turn(MGROUP_TRANSFORM::ROTATE, 0, stepGroups, 1);
    UINT first = vessel->CreateAnimation(0.0);
    UINT second = vessel->CreateAnimation(0.25);
    UINT third = vessel->CreateAnimation(1.0);
    // Added out of animation order on purpose. The list goes by animation id first and by order of
    // adding within one animation, so the leaf on the first animation, added third, comes out at
    // index 0.
    vessel->AddAnimationComponent(second, 0.3, 0.3, &step);
    vessel->AddAnimationComponent(second, 0.0, 1.0, &turn);
    vessel->AddAnimationComponent(first, 0.2, 1.0, &leaf);
    vessel->AddAnimationComponent(second, 0.6, 1.0, &leaf);
    vessel->SetAnimation(first, 0.5);
    std::vector<sim::TranslateComponent> components = sim::TranslateComponents(handle);
    // Four components were added; the rotation is the one left out. The size has to hold before
    // the entries are indexed.
    ASSERT_EQ(components.size(), 3u);
    const sim::TranslateComponent& a = components[0];
    EXPECT_EQ(a.animation, first);
    EXPECT_EQ(a.state0, 0.2);
    EXPECT_EQ(a.state1, 1.0);
    EXPECT_EQ(a.mesh, 0u);
    EXPECT_EQ(a.groups, (std::vector<UINT>{24, 41}));
    EXPECT_EQ(a.shift.x, 108.8);
    const sim::TranslateComponent& b = components[1];
    EXPECT_EQ(b.animation, second);
    EXPECT_EQ(b.state0, 0.3);
    EXPECT_EQ(b.state1, 0.3);
    EXPECT_EQ(b.mesh, 1u);
    EXPECT_EQ(b.groups, (std::vector<UINT>{5}));
    EXPECT_EQ(b.shift.z, -2.5);
    EXPECT_EQ(components[2].animation, second);
    EXPECT_EQ(components[2].state0, 0.6);
    // Longer than the three animations and filled with another value, so the check shows that the
    // vector is cut to size and not just overwritten at the front.
    std::vector<double> states{9, 9, 9, 9, 9};
    sim::AnimationStates(handle, &states);
    EXPECT_EQ(states, (std::vector<double>{0.5, 0.25, 1.0}));
    EXPECT_EQ(third, 2u);
    // A null handle empties the vector instead of leaving the old states in it.
    sim::AnimationStates(nullptr, &states);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(sim::TranslateComponents(nullptr).empty());
}

// Modules use these vectors as plain storage, so the host may not normalise, round or straighten
// them. The values would show it: the square of DBL_MAX overflows, 1e-300 would vanish when
// squared, and 0.1 and 1.0 / 3.0 have no exact binary form.
TEST_F(VesselParts, AttachmentVectorsReadBackExactly) {
    const VECTOR3 pos{-99.0, 0.1, 1e-300};
    const VECTOR3 dir{DBL_MAX, -0.0, 1.0 / 3.0};
    const VECTOR3 rot{1.0, 1000.0, -123456.789012345678};
    ATTACHMENTHANDLE point = vessel->CreateAttachment(false, pos, dir, rot, "UMmu");
    ASSERT_NE(point, nullptr);
    VECTOR3 p{}, d{}, r{};
    vessel->GetAttachmentParams(point, p, d, r);
    // Compares bytes, because == takes -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(memcmp(&p, &pos, sizeof p), 0);
    EXPECT_EQ(memcmp(&d, &dir, sizeof d), 0);
    EXPECT_EQ(memcmp(&r, &rot, sizeof r), 0);

    const VECTOR3 seats{0.0, 0.0, 3.0};
    // Swaps position and direction, so the extreme values pass through the other slot as well, and
    // setting is held to the same exactness as creating.
    vessel->SetAttachmentParams(point, dir, pos, seats);
    vessel->GetAttachmentParams(point, p, d, r);
    EXPECT_EQ(memcmp(&p, &dir, sizeof p), 0);
    EXPECT_EQ(memcmp(&d, &pos, sizeof d), 0);
    EXPECT_EQ(memcmp(&r, &seats, sizeof r), 0);
}

TEST_F(VesselParts, AttachmentsAreCountedAndIndexedPerKindInCreationOrder) {
    VECTOR3 zero{0, 0, 0};
    // The two kinds are created in turn, so an index over one common list would give the wrong
    // handle: child1 is the third point made but index 1 of its kind.
    ATTACHMENTHANDLE child0 = vessel->CreateAttachment(false, zero, zero, zero, "C0");
    ATTACHMENTHANDLE parent0 = vessel->CreateAttachment(true, zero, zero, zero, "P0");
    ATTACHMENTHANDLE child1 = vessel->CreateAttachment(false, zero, zero, zero, "C1");
    ATTACHMENTHANDLE parent1 = vessel->CreateAttachment(true, zero, zero, zero, "U-Mm", true);
    EXPECT_EQ(vessel->AttachmentCount(false), 2u);
    EXPECT_EQ(vessel->AttachmentCount(true), 2u);
    EXPECT_EQ(vessel->GetAttachmentHandle(false, 0), child0);
    EXPECT_EQ(vessel->GetAttachmentHandle(false, 1), child1);
    EXPECT_EQ(vessel->GetAttachmentHandle(true, 0), parent0);
    EXPECT_EQ(vessel->GetAttachmentHandle(true, 1), parent1);
    // One past the last index gives null.
    EXPECT_EQ(vessel->GetAttachmentHandle(true, 2), nullptr);
    EXPECT_STREQ(vessel->GetAttachmentId(parent1), "U-Mm");

    OBJHANDLE other = Create("Other", "Plain");
    EXPECT_EQ(sim::Interface(other)->GetAttachmentId(parent1), nullptr)
        << "a point of another vessel is not this vessel's";
}

TEST_F(VesselParts, LongAttachmentIdsAreCutAndTerminated) {
    // Fixes only bounds for the cut: at least 8 characters survive, fewer than the 100 given, and
    // they are the front of the id. The exact length is left to the host.
    std::string longId(100, 'k');
    VECTOR3 zero{0, 0, 0};
    ATTACHMENTHANDLE point = vessel->CreateAttachment(true, zero, zero, zero, longId.c_str());
    const char* id = vessel->GetAttachmentId(point);
    ASSERT_NE(id, nullptr);
    EXPECT_GE(strlen(id), 8u);
    EXPECT_LT(strlen(id), longId.size());
    EXPECT_EQ(std::string(id), longId.substr(0, strlen(id)));
    // A null id reads back as an empty string; a null answer is kept for points that the vessel
    // does not own.
    EXPECT_STREQ(vessel->GetAttachmentId(vessel->CreateAttachment(true, zero, zero, zero, nullptr)),
                 "");
}

TEST_F(VesselParts, DefinitionAndMeshes) {
    EXPECT_EQ(vessel->GetADCtrlMode(), 7u);
    vessel->SetADCtrlMode(0);
    EXPECT_EQ(vessel->GetADCtrlMode(), 0u);
    EXPECT_EQ(oapiLoadMeshGlobal("Missing"), nullptr);
    // A null mesh still takes an index and counts, so MeshCount is 1 while VesselMesh gives null
    // for it.
    UINT index = vessel->AddMesh(nullptr);
    EXPECT_EQ(index, 0u);
    EXPECT_TRUE(vessel->SetMeshVisibilityMode(index, 0x13));
    // Index 1 is the first one without a mesh, and is refused.
    EXPECT_FALSE(vessel->SetMeshVisibilityMode(1, 0x13));
    EXPECT_EQ(sim::MeshCount(handle), 1u);
    EXPECT_EQ(sim::VesselMesh(handle, 0), nullptr);
    EXPECT_EQ(vessel->DockCount(), 0u);
    EXPECT_EQ(vessel->GetDockHandle(0), nullptr);
}

TEST_F(VesselParts, MeshesLoadOnceByNameAndShowTheirGroups) {
    // GEOM 3 1 announces three vertices and one triangle: three lines of position and normal, then
    // the line of vertex indices "0 1 2".
    ASSERT_TRUE(tree.WriteFile("Meshes/UMmu/Crew.msh",
                               "MSHX1\nGROUPS 1\nGEOM 3 1\n0 0 0 0 1 0\n1 0 0 0 1 0\n"
                               "0 0 1 0 1 0\n0 1 2\nMATERIALS 0\nTEXTURES 0\n"));
    // The name leaves out the Meshes folder and the extension. Letter case does not matter, and
    // either slash separates folders, so this spelling and the next lead to one file and one
    // handle.
    MESHHANDLE mesh = oapiLoadMeshGlobal("ummu/crew");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(oapiLoadMeshGlobal("UMmu\\Crew"), mesh) << "the same file, loaded once";
    VECTOR3 offset{0, 2, 0};
    EXPECT_EQ(vessel->AddMesh(mesh, &offset), 0u);
    EXPECT_EQ(vessel->GetMesh(nullptr, 0), mesh);
    const sim::Mesh* loaded = sim::VesselMesh(handle, 0);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->groups.size(), 1u);
    EXPECT_EQ(loaded->groups[0].vertices.size(), 3u);
    EXPECT_EQ(loaded->groups[0].vertices[1].x, 1.0);

    // The text lacks the MSHX1 line that the readable meshes begin with, so loading gives null.
    ASSERT_TRUE(tree.WriteFile("Meshes/Bad.msh", "not a mesh\n"));
    EXPECT_EQ(oapiLoadMeshGlobal("Bad"), nullptr);
}

// A later run on the same tree takes the mesh as its file holds it now, read again only once
// the file has changed.
TEST_F(VesselParts, ALaterRunSeesAMeshFileAsItIsNow) {
    const std::string triangle = "MSHX1\nGROUPS 1\nGEOM 3 1\n0 0 0\n1 0 0\n0 0 1\n0 1 2\n";
    ASSERT_TRUE(tree.WriteFile("Meshes/Shape.msh", triangle));
    ASSERT_NE(oapiLoadMeshGlobal("Shape"), nullptr);
    // A second run with the file untouched: the mesh must still be there with its old contents.
    ASSERT_TRUE(StartSim());
    handle = Create("Parts", "Plain");
    const sim::Mesh* same = static_cast<const sim::Mesh*>(oapiLoadMeshGlobal("Shape"));
    ASSERT_NE(same, nullptr);
    ASSERT_EQ(same->groups.size(), 1u);
    EXPECT_EQ(same->groups[0].vertices[1].x, 1.0);

    // Differs in the number of vertices and in the second vertex, so a mesh kept from the earlier
    // run would fail both checks below: 3 for 4 and 1.0 for 25.0.
    ASSERT_TRUE(tree.WriteFile("Meshes/Shape.msh",
                               "MSHX1\nGROUPS 1\nGEOM 4 1\n0 0 0\n25 0 0\n0 0 1\n0 1 0\n0 1 2\n"));
    ASSERT_TRUE(StartSim());
    handle = Create("Parts", "Plain");
    const sim::Mesh* changed = static_cast<const sim::Mesh*>(oapiLoadMeshGlobal("Shape"));
    ASSERT_NE(changed, nullptr);
    ASSERT_EQ(changed->groups.size(), 1u);
    EXPECT_EQ(changed->groups[0].vertices.size(), 4u);
    EXPECT_EQ(changed->groups[0].vertices[1].x, 25.0);
}

// A missing mesh would otherwise give an empty picture and nothing else.
TEST_F(VesselParts, AMeshThatCannotBeLoadedIsNamedOncePerRun) {
    // The vertex with the "x" is the fourth line of the file, which is the ":4:" in the expected
    // warning.
    ASSERT_TRUE(tree.WriteFile("Meshes/Bad.msh", "MSHX1\nGROUPS 1\nGEOM 1 0\n0 0 x\n"));
    // A folder with a mesh file's name: the path exists, so it gets a reason other than "no file".
    ASSERT_TRUE(tree.MakeFolder("Meshes/Folder.msh"));
    EXPECT_EQ(oapiLoadMeshGlobal("Missing"), nullptr);
    // Differs from the call before only in case, so it adds no second warning; the list keeps the
    // first spelling.
    EXPECT_EQ(oapiLoadMeshGlobal("missing"), nullptr);
    EXPECT_EQ(oapiLoadMeshGlobal("Bad"), nullptr);
    EXPECT_EQ(oapiLoadMeshGlobal("Folder"), nullptr);
    // Compares the whole list in order, so a repeated or extra warning fails too. The first entry
    // comes from SetUp, which uses the class without a module. Only the parse error carries the
    // full path of the tree; the other two name the file relative to it.
    EXPECT_EQ(
        sim::Warnings(),
        (Lines{"vessel class 'Plain': Config\\Vessels\\Plain.cfg names no module; its vessels "
               "get the host's default behaviour",
               "mesh 'Missing' not loaded: no file Meshes\\Missing.msh",
               "mesh 'Bad' not loaded: " + tree.Path("Meshes/Bad.msh") +
                   ":4: expected a vertex: x y z [nx ny nz ...]",
               "mesh 'Folder' not loaded: Meshes\\Folder.msh: not a regular file of the tree (a "
               "symbolic link on the way, a folder, a pipe, a device, or a file with a second "
               "name)"}));
}

}  // namespace
