// The mesh of a shaving: the lists one and two sections produce, where sections sit, how the
// length is measured, and that growing the mesh section by section gives exactly the mesh a
// full rebuild gives.
#include "game/chisel/SpiralMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Vector2;
using engine::Vector3;

namespace {

// Feeds angles, radii, widths and thicknesses to AddSection and compares the resulting section,
// vertex and triangle lists, and the meshes built from them, with numbers worked out by hand or
// with a second spiral. Vertices hold four start-cap corners, eight per section and four end-cap
// corners, so section k begins at index 4 + 8k and the end cap moves on with each addition.
// TriangleMat1 and TriangleMat2 become submeshes 0 and 1. The growth tests copy these lists into a
// fresh spiral and call GenerateMesh, which gives the reference for the incrementally patched
// mesh.
class SpiralMeshTest : public ::testing::Test {
protected:
    // Runs before each test body, so the types are registered before MakeSpiral adds a component.
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterGameTypes(engine::TypeRegistry::Instance());
    }

    // The filter and renderer go on before SpiralMesh. Passing false leaves them out, which sends
    // AddSection down its error path.
    SpiralMesh& MakeSpiral(bool withComponents = true) {
        engine::GameObject& go = engine::GameObject::Create("Spiral");
        if (withComponents) {
            go.AddComponent<engine::MeshFilter>();
            go.AddComponent<engine::MeshRenderer>();
        }
        return go.AddComponent<SpiralMesh>();
    }

    // Compares each axis with a tolerance, since corners placed by sine and cosine rarely land
    // exactly on values such as 0.
    static void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
    }

    // Built with the fixture, before SetUp, and destroyed after the test body, so it outlives
    // every local reference a test holds to its objects.
    engine::World m_World;
};

TEST_F(SpiralMeshTest, OneSectionIsAFlatSlabBetweenTwoCaps) {
    SpiralMesh& spiral = MakeSpiral();
    // Angle 90 puts the section in front of the axis: its centre line at (0, 0, R).
    spiral.AddSection(90.0f, 2.0f, 1.0f, 0.5f);

    ASSERT_EQ(spiral.Sections.size(), 1u);
    // The stored angle is the given one less 90 degrees: 90 is kept as 0.
    EXPECT_FLOAT_EQ(spiral.Sections[0].Angle, 0.0f);
    EXPECT_FLOAT_EQ(spiral.Sections[0].Lenght, 0.0f);
    EXPECT_FLOAT_EQ(spiral.GetTotalLenght(), 0.0f);

    const Vector3 OL(-0.5f, 0, 2.25f), OR(0.5f, 0, 2.25f), IR(0.5f, 0, 1.75f), IL(-0.5f, 0, 1.75f);
    // Each corner appears twice within the section, once for each of the two faces meeting there,
    // so that every face can have its own normals and texture coordinates.
    const std::vector<Vector3> expected = {OL, OR, IR, IL,                 // start cap
                                           OL, OR, OR, IR, IR, IL, IL, OL, // the section
                                           OL, OR, IR, IL};                // end cap
    ASSERT_EQ(spiral.Vertices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectNear(spiral.Vertices[i], expected[i], "vertex " + std::to_string(i));

    // The caps use opposite winding, which makes them face opposite ways. The end cap starts at 4
    // + 8 = 12.
    EXPECT_EQ(spiral.TriangleMat1,
              (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 12, 13, 14, 12, 14, 15}));
    // The second list holds only the inner face, which needs two sections to span, so a lone
    // section leaves it empty.
    EXPECT_TRUE(spiral.TriangleMat2.empty());

    const engine::Mesh* mesh = spiral.mesh().get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Spiral");
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->vertexCount(), 16);
    // The two caps face away from each other, along the curl.
    EXPECT_NEAR(Vector3::Dot(mesh->normals()[0], mesh->normals()[12]), -1.0f, 1e-4f);
    // At this angle the section lies in the plane y = 0, so a cap's normal can only point along y.
    EXPECT_NEAR(std::fabs(mesh->normals()[0].y), 1.0f, 1e-4f);
}

TEST_F(SpiralMeshTest, TwoSectionsJoinWithFourFaces) {
    SpiralMesh& spiral = MakeSpiral();
    spiral.AddSection(0.0f, 1.0f, 1.0f, 0.2f);  // straight below the axis
    spiral.AddSection(90.0f, 1.0f, 1.0f, 0.2f); // in front of it

    // Radius 1 plus half the thickness of 0.2 gives 1.1, measured down from the axis at angle 0
    // and forward at angle 90.
    ExpectNear(spiral.Vertices[4], Vector3(-0.5f, -1.1f, 0.0f), "first OL below the axis");
    ExpectNear(spiral.Vertices[12], Vector3(-0.5f, 0.0f, 1.1f), "second OL in front");

    ASSERT_EQ(spiral.Vertices.size(), 24u);
    // First vertex of the previous and of the current section: 4, then 4 + 8.
    const uint32_t p = 4, c = 12;
    std::vector<uint32_t> mat1 = {0, 2, 1, 0, 3, 2};
    // Offsets 0, 2 and 6 are the outer face and the two sides. Offset 4, the inner face, is
    // skipped because it belongs to TriangleMat2. For the outer face this yields 4, 5, 12 and 13,
    // 12, 5.
    for (uint32_t j : {0u, 2u, 6u})
        mat1.insert(mat1.end(), {p + j, p + j + 1, c + j, c + j + 1, c + j, p + j + 1});
    // The end cap stays last in the list, and its indices have moved from 12..15 to 20..23 with
    // the second section.
    mat1.insert(mat1.end(), {20, 21, 22, 20, 22, 23});
    EXPECT_EQ(spiral.TriangleMat1, mat1);
    EXPECT_EQ(spiral.TriangleMat2, (std::vector<uint32_t>{8, 9, 16, 17, 16, 9}));

    // The end cap copies the last section's OL, OR, IR, IL.
    for (int k = 0; k < 4; ++k)
        ExpectNear(spiral.Vertices[size_t(20 + k)], spiral.Vertices[size_t(12 + 2 * k)],
                   "end cap " + std::to_string(k));

    // Texture coordinates: V is the centre-line length, U across the ribbon; only the outer
    // and inner face vertices carry them.
    const float L = std::sqrt(2.0f);
    EXPECT_NEAR(spiral.GetTotalLenght(), L, 1e-5f);
    const std::vector<Vector2> uv = spiral.ComputeUVs();
    ASSERT_EQ(uv.size(), 24u);
    // On the inner face U runs the other way across the ribbon: vertex 8 is the right corner with
    // U 0, and vertex 9 the left with U 1.
    const std::vector<std::pair<size_t, Vector2>> marked = {
        {4, {0, 0}},  {5, {1, 0}},  {8, {0, 0}},  {9, {1, 0}},
        {12, {0, L}}, {13, {1, L}}, {16, {0, L}}, {17, {1, L}}};
    for (size_t i = 0; i < uv.size(); ++i) {
        Vector2 want;
        for (auto& [index, value] : marked)
            if (index == i) want = value;
        EXPECT_NEAR(uv[i].x, want.x, 1e-5f) << "uv " << i;
        EXPECT_NEAR(uv[i].y, want.y, 1e-5f) << "uv " << i;
    }

    const engine::Mesh* mesh = spiral.mesh().get();
    ASSERT_NE(mesh, nullptr);
    // Two caps of 6 indices plus three faces of 6 make 30; the inner face alone makes the other 6.
    EXPECT_EQ(mesh->GetTriangles(0).size(), 30u);
    EXPECT_EQ(mesh->GetTriangles(1).size(), 6u);
    // The outer face of the first section looks away from the axis (down), the inner face
    // toward it (up).
    EXPECT_LT(mesh->normals()[4].y, -0.5f);
    EXPECT_GT(mesh->normals()[8].y, 0.5f);
}

TEST_F(SpiralMeshTest, LengthIsTheSumOfChordsNotTheArc) {
    SpiralMesh& spiral = MakeSpiral();
    for (float angle : {0.0f, 90.0f, 180.0f})
        spiral.AddSection(angle, 1.0f, 1.0f, 0.1f);
    EXPECT_NEAR(spiral.GetTotalLenght(), 2.0f * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(spiral.GetPreviousSection()->Lenght, 2.0f * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(spiral.Sections[1].Lenght, std::sqrt(2.0f), 1e-5f);
}

TEST_F(SpiralMeshTest, GrowingSectionBySectionGivesTheFullRebuild) {
    SpiralMesh& spiral = MakeSpiral();
    const engine::Mesh* first = nullptr;
    // A set seed makes the random widths, depths and steps repeat from run to run.
    engine::Random::InitState(11);
    float angle = 0.0f;
    for (int i = 0; i < 40; ++i) {
        angle += engine::Random::Range(1.0f, 25.0f);
        spiral.AddSection(angle, 0.3f + angle * 0.002f, engine::Random::Range(0.3f, 1.0f),
                          engine::Random::Range(0.05f, 0.4f));
        ASSERT_NE(spiral.mesh(), nullptr);
        if (!first) first = spiral.mesh().get();
        // Patched, never replaced.
        ASSERT_EQ(spiral.mesh().get(), first);

        // A copy by value, so the comparison works on a snapshot of this step.
        const engine::Mesh patched = *spiral.mesh();
        SpiralMesh& reference = MakeSpiral();
        // The reference takes finished lists and never calls AddSection, so its mesh comes from
        // GenerateMesh alone.
        reference.Sections = spiral.Sections;
        reference.Vertices = spiral.Vertices;
        reference.TriangleMat1 = spiral.TriangleMat1;
        reference.TriangleMat2 = spiral.TriangleMat2;
        reference.GenerateMesh();
        const engine::Mesh& full = *reference.mesh();

        SCOPED_TRACE("after section " + std::to_string(i));
        // Comparisons are exact, without tolerance: patching has to reproduce the very same
        // floats, normals included, or small differences could build up unseen over 40 sections.
        ASSERT_EQ(patched.vertices(), full.vertices());
        ASSERT_EQ(patched.vertices(), spiral.Vertices);
        ASSERT_EQ(patched.GetTriangles(0), full.GetTriangles(0));
        ASSERT_EQ(patched.GetTriangles(1), full.GetTriangles(1));
        ASSERT_EQ(patched.uv(), full.uv());
        ASSERT_EQ(patched.normals().size(), full.normals().size());
        for (size_t v = 0; v < full.normals().size(); ++v)
            ASSERT_EQ(patched.normals()[v], full.normals()[v]) << "normal " << v;
        // Removed on each pass, so reference spirals do not pile up in the world.
        engine::DestroyImmediate(reference.gameObject());
    }
    EXPECT_EQ(spiral.Vertices.size(), 4u + 8u * 40u + 4u);
}

// The drawn mesh follows the same lists: patched as the spiral grows over several turns (some
// overlapping, some apart), it is what a rebuild from the lists draws, and the filter shows it.
TEST_F(SpiralMeshTest, TheDrawnMeshGrowingSectionBySectionIsTheDrawnRebuild) {
    SpiralMesh& spiral = MakeSpiral();
    engine::Random::InitState(12);
    float angle = 0.0f;
    size_t hidden = 0;
    for (int i = 0; i < 260; ++i) {
        angle += engine::Random::Range(2.0f, 14.0f);
        // Growth per turn 0.29 against depths of 0.05 to 0.45: turns both apart and buried.
        spiral.AddSection(angle, 0.3f + angle * 0.0008f, 1.0f, engine::Random::Range(0.05f, 0.45f));
        ASSERT_NE(spiral.drawnMesh(), nullptr);
        const engine::Mesh patched = *spiral.drawnMesh();
        SpiralMesh& reference = MakeSpiral();
        reference.Sections = spiral.Sections;
        reference.Vertices = spiral.Vertices;
        reference.TriangleMat1 = spiral.TriangleMat1;
        reference.TriangleMat2 = spiral.TriangleMat2;
        reference.GenerateMesh();
        const engine::Mesh& full = *reference.drawnMesh();

        SCOPED_TRACE("after section " + std::to_string(i));
        // Leaving out buried faces drops triangles only. Vertices, texture coordinates and normals
        // stay those of the complete mesh, so indices mean the same in both.
        ASSERT_EQ(patched.vertices(), spiral.Vertices);
        ASSERT_EQ(patched.GetTriangles(0), full.GetTriangles(0));
        ASSERT_EQ(patched.GetTriangles(1), full.GetTriangles(1));
        ASSERT_EQ(patched.uv(), spiral.mesh()->uv());
        ASSERT_EQ(patched.normals(), spiral.mesh()->normals());
        // Keeps the count from the last pass. Should the drawn mesh ever have more triangles than
        // the complete one, the unsigned value would become huge and fail the upper bound below.
        hidden = spiral.mesh()->triangleCount() - patched.triangleCount();
        engine::DestroyImmediate(reference.gameObject());
    }
    EXPECT_EQ(spiral.SpiralMeshFilter->sharedMesh, spiral.drawnMesh());
    EXPECT_GT(hidden, 0u) << "buried faces were left out";
    EXPECT_LT(hidden, spiral.mesh()->triangleCount() / 2) << "faces between apart turns stay";
}

TEST_F(SpiralMeshTest, WithoutMeshComponentsEachSectionLogsAndNothingIsDrawn) {
    SpiralMesh& spiral = MakeSpiral(false);
    engine::LogCapture capture;
    spiral.AddSection(0.0f, 1.0f, 1.0f, 0.1f);
    spiral.AddSection(10.0f, 1.0f, 1.0f, 0.1f);
    size_t errors = 0;
    // Matches level and exact text, so unrelated log entries do not count; one error is due per
    // AddSection call.
    for (const auto& entry : capture.Entries())
        if (entry.level == engine::LogLevel::Error &&
            entry.message ==
                "You need to associate all Mesh Components in order to draw the spiral")
            ++errors;
    EXPECT_EQ(errors, 2u);
    EXPECT_EQ(spiral.mesh(), nullptr);
    EXPECT_EQ(spiral.Vertices.size(), 24u); // the lists still grow
}

TEST_F(SpiralMeshTest, DestroyingTheSpiralDropsItsMesh) {
    SpiralMesh& spiral = MakeSpiral();
    spiral.AddSection(0.0f, 1.0f, 1.0f, 0.1f);
    // A weak pointer does not keep the mesh alive, so its expiry shows that no owner, the filter
    // included, still holds it.
    std::weak_ptr<engine::Mesh> mesh = spiral.mesh();
    ASSERT_FALSE(mesh.expired());
    engine::DestroyImmediate(spiral.gameObject());
    EXPECT_TRUE(mesh.expired());
}

} // namespace
