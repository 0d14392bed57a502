// The groove mesh of a trunk section: the lists a dig point produces, and that patching them
// gives exactly what a full rebuild gives.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/track/DugWaveScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vector2;
using engine::Vector3;

namespace {

class DugWaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterGameTypes(engine::TypeRegistry::Instance());
    }

    // A groove W = 2, D = 0.5, L = 12 on an object with its mesh components.
    DugWaveScript& MakeWave(float width = 2.0f, float depth = 0.5f, float lenght = 12.0f) {
        engine::GameObject& go = engine::GameObject::Create("Groove");
        go.AddComponent<engine::MeshFilter>();
        go.AddComponent<engine::MeshRenderer>();
        DugWaveScript& wave = go.AddComponent<DugWaveScript>();
        wave.Width = width;
        wave.DepthMax = depth;
        wave.LenghtMax = lenght;
        wave.Init();
        return wave;
    }

    // Every list and the mesh, checked against a rebuild from Face1, Face2 and Wave by a second
    // groove that never saw a dig point.
    void ExpectSameAsFullRebuild(const DugWaveScript& wave, const std::string& step) {
        SCOPED_TRACE(step);
        engine::GameObject& go = engine::GameObject::Create("Reference");
        go.AddComponent<engine::MeshFilter>();
        go.AddComponent<engine::MeshRenderer>();
        DugWaveScript& full = go.AddComponent<DugWaveScript>();
        full.Face1 = wave.Face1;
        full.Face2 = wave.Face2;
        full.Wave = wave.Wave;
        full.Face1_UVs = wave.Face1_UVs;
        full.Face2_UVs = wave.Face2_UVs;
        full.Wave_UVs = wave.Wave_UVs;
        full.GenerateVertices();
        full.GenerateTriangles();
        full.GenerateUVs();
        full.GenerateMesh();

        EXPECT_EQ(wave.Vertices, full.Vertices);
        EXPECT_EQ(wave.UVs, full.UVs);
        EXPECT_EQ(wave.TrianglesMat1, full.TrianglesMat1);
        EXPECT_EQ(wave.TrianglesMat2, full.TrianglesMat2);

        ASSERT_TRUE(wave.mesh());
        const engine::Mesh& mesh = *wave.mesh();
        const engine::Mesh& ref = *full.mesh();
        EXPECT_EQ(mesh.name, "Wave");
        EXPECT_EQ(mesh.vertices(), ref.vertices());
        EXPECT_EQ(mesh.uv(), ref.uv());
        ASSERT_EQ(mesh.subMeshCount(), 2);
        EXPECT_EQ(mesh.GetTriangles(0), ref.GetTriangles(0)); // inner wood
        EXPECT_EQ(mesh.GetTriangles(1), ref.GetTriangles(1)); // outer wood
        ASSERT_EQ(mesh.normals().size(), ref.normals().size());
        for (size_t i = 0; i < ref.normals().size(); ++i) {
            EXPECT_NEAR(mesh.normals()[i].x, ref.normals()[i].x, 1e-5f) << "normal " << i;
            EXPECT_NEAR(mesh.normals()[i].y, ref.normals()[i].y, 1e-5f) << "normal " << i;
            EXPECT_NEAR(mesh.normals()[i].z, ref.normals()[i].z, 1e-5f) << "normal " << i;
        }
        engine::DestroyImmediate(go);
    }

    engine::World world;
};

struct Point {
    float depth, lenght;
};

struct RebuildCase {
    const char* name;
    std::vector<Point> points;
};

// Sequences covering one row, two rows, a first point near and far from the near end, points
// going backwards, rows back at the surface and the far-end close.
const RebuildCase kRebuildCases[] = {
    {"one row near the start", {{0.2f, 0.5f}}},
    {"one row far from the start", {{0.2f, 3.0f}}},
    {"two rows", {{0.2f, 0.5f}, {0.3f, 0.9f}}},
    {"backwards then forwards", {{0.2f, 2.0f}, {0.3f, 1.0f}, {0.3f, 2.0f}, {0.4f, 2.5f}}},
    {"surface rows between dug ones",
     {{0.2f, 0.5f}, {0.3f, 1.0f}, {-9.8f, 1.5f}, {0.0f, 2.0f}, {0.25f, 2.5f}, {0.3f, 3.0f}}},
    {"a long carve closed at the far end",
     {{0.1f, 0.2f},
      {0.2f, 2.0f},
      {0.3f, 4.0f},
      {0.35f, 6.0f},
      {0.4f, 8.0f},
      {0.4f, 11.5f},
      {0.4f, 11.995f},
      {0.5f, 11.999f}}},
    {"first point at the far end", {{0.3f, 12.0f}, {0.3f, 12.0f}}},
};

} // namespace

TEST_F(DugWaveTest, InitBuildsTheUncutSurfaceAndEndFaces) {
    DugWaveScript& wave = MakeWave();
    const std::vector<Vector3> vertices = {
        {-1, -0.5f, 0}, {1, -0.5f, 0},   {-1, 0, 0},  {1, 0, 0},   // near face
        {1, -0.5f, 12}, {-1, -0.5f, 12}, {1, 0, 12},  {-1, 0, 12}, // far face
        {-1, 0, 0},     {1, 0, 0},       {-1, 0, 12}, {1, 0, 12},  // front pair, end pair
    };
    EXPECT_EQ(wave.Vertices, vertices);
    const std::vector<Vector2> uvs = {{0, 0},  {1, 0},  {0, 0}, {1, 0}, {0, 12}, {1, 12},
                                      {0, 12}, {1, 12}, {1, 0}, {0, 0}, {1, 12}, {0, 12}};
    EXPECT_EQ(wave.UVs, uvs);
    EXPECT_EQ(wave.TrianglesMat1,
              (std::vector<int32_t>{0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7, 8, 10, 9, 9, 10, 11}));
    EXPECT_TRUE(wave.TrianglesMat2.empty());
    EXPECT_FALSE(wave.FirstPointAdded);
    EXPECT_FALSE(wave.lastPointAdded);
    // The surface faces up, the near face toward the player, the far face away.
    const engine::Mesh& mesh = *wave.mesh();
    EXPECT_NEAR(mesh.normals()[8].y, 1.0f, 1e-6f);
    EXPECT_NEAR(mesh.normals()[0].z, -1.0f, 1e-6f);
    EXPECT_NEAR(mesh.normals()[4].z, 1.0f, 1e-6f);
}

TEST_F(DugWaveTest, FirstPointNearTheStartOpensTheNearFace) {
    DugWaveScript& wave = MakeWave();
    wave.AddPortion(0.2f, 0.5f); // 0.5 < 5 x 0.2

    EXPECT_EQ(wave.Face1[2], Vector3(-1, -0.2f, 0));
    EXPECT_EQ(wave.Face1[3], Vector3(1, -0.2f, 0));
    const std::vector<Vector3> rows = {{-1, -0.2f, 0},    {1, -0.2f, 0},    // groove in the face
                                       {-1, -0.2f, 0.5f}, {1, -0.2f, 0.5f}, // the dig point
                                       {-1, 0, 0.5f},     {1, 0, 0.5f},     // front pair moved
                                       {-1, 0, 12},       {1, 0, 12}};
    EXPECT_EQ(wave.Wave, rows);
    const std::vector<Vector2> uvs = {{1, 0},    {0, 0},    {1, 0.5f}, {0, 0.5f},
                                      {1, 0.5f}, {0, 0.5f}, {1, 12},   {0, 12}};
    EXPECT_EQ(wave.Wave_UVs, uvs);
    EXPECT_TRUE(wave.FirstPointAdded);
    // Dug rows are inner wood; the strip from the front pair on is outer wood.
    EXPECT_EQ(wave.TrianglesMat2,
              (std::vector<int32_t>{8, 10, 9, 9, 10, 11, 10, 12, 11, 11, 12, 13}));
    EXPECT_EQ(wave.TrianglesMat1,
              (std::vector<int32_t>{0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7, 12, 14, 13, 13, 14, 15}));
}

TEST_F(DugWaveTest, FirstPointFarFromTheStartKeepsTheSurfaceFlatUpToIt) {
    DugWaveScript& wave = MakeWave();
    wave.AddPortion(0.2f, 3.0f); // 3 >= 5 x 0.2

    EXPECT_EQ(wave.Face1[2].y, 0.0f);
    const std::vector<Vector3> rows = {{-1, 0, 0},     {1, 0, 0},     {-1, 0, 3}, {1, 0, 3},
                                       {-1, -0.2f, 3}, {1, -0.2f, 3}, {-1, 0, 3}, {1, 0, 3},
                                       {-1, 0, 12},    {1, 0, 12}};
    EXPECT_EQ(wave.Wave, rows);
    // A vertical step at z = 3: the only inner triangles start on the dug row.
    EXPECT_EQ(wave.TrianglesMat2, (std::vector<int32_t>{12, 14, 13, 13, 14, 15}));
}

TEST_F(DugWaveTest, PointsMayNotGoBackwardsButMayRepeatTheirPlace) {
    DugWaveScript& wave = MakeWave();
    wave.AddPortion(0.2f, 2.0f);
    const std::vector<Vector3> before = wave.Vertices;

    wave.AddPortion(0.4f, 1.99f);
    EXPECT_EQ(wave.Vertices, before);

    wave.AddPortion(0.4f, 2.0f);
    EXPECT_EQ(wave.Vertices.size(), before.size() + 2);
    EXPECT_EQ(wave.Wave[wave.Wave.size() - 6], Vector3(-1, -0.4f, 2.0f));
}

TEST_F(DugWaveTest, NegativeDepthAddsARowAtTheSurface) {
    DugWaveScript& wave = MakeWave();
    wave.AddPortion(0.2f, 1.0f);
    wave.AddPortion(-9.8f, 1.5f); // the blade lifted 10 units above

    const size_t n = wave.Wave.size();
    EXPECT_EQ(wave.Wave[n - 6], Vector3(-1, 0, 1.5f));
    EXPECT_EQ(wave.Wave[n - 5], Vector3(1, 0, 1.5f));
}

TEST_F(DugWaveTest, PointAtTheFarEndClosesTheGrooveAndFreezesIt) {
    DugWaveScript& wave = MakeWave();
    wave.AddPortion(0.2f, 1.0f);
    wave.AddPortion(0.3f, 6.0f);
    wave.AddPortion(0.35f, 11.995f); // within 0.01 of LenghtMax

    EXPECT_TRUE(wave.lastPointAdded);
    const size_t n = wave.Wave.size();
    ASSERT_EQ(n, 12u); // no row added by the closing point
    for (size_t i = n - 4; i < n; ++i) {
        EXPECT_EQ(wave.Wave[i].y, -0.35f);
        EXPECT_EQ(wave.Wave[i].z, 12.0f);
        EXPECT_EQ(wave.Wave_UVs[i].y, 12.0f);
    }
    EXPECT_EQ(wave.Wave[n - 4].x, -1.0f);
    EXPECT_EQ(wave.Wave_UVs[n - 4].x, 1.0f);
    EXPECT_EQ(wave.Wave_UVs[n - 3].x, 0.0f);
    EXPECT_EQ(wave.Face2[2], Vector3(1, -0.35f, 12));
    EXPECT_EQ(wave.Face2[3], Vector3(-1, -0.35f, 12));

    const std::vector<Vector3> frozen = wave.Vertices;
    const std::vector<int32_t> inner = wave.TrianglesMat2;
    wave.AddPortion(0.5f, 12.0f);
    wave.AddPortion(0.1f, 2.0f);
    EXPECT_EQ(wave.Vertices, frozen);
    EXPECT_EQ(wave.TrianglesMat2, inner);
}

TEST_F(DugWaveTest, FirstPointAtTheFarEndKeepsTheUncutMesh) {
    DugWaveScript& wave = MakeWave();
    const std::vector<Vector3> uncut = wave.Vertices;
    wave.AddPortion(0.3f, 12.0f);
    EXPECT_TRUE(wave.lastPointAdded);
    EXPECT_FALSE(wave.FirstPointAdded);
    EXPECT_EQ(wave.Vertices, uncut);
}

TEST_F(DugWaveTest, PatchedListsMatchAFullRebuildAfterEveryPoint) {
    for (const RebuildCase& c : kRebuildCases) {
        SCOPED_TRACE(c.name);
        DugWaveScript& wave = MakeWave();
        for (size_t i = 0; i < c.points.size(); ++i) {
            wave.AddPortion(c.points[i].depth, c.points[i].lenght);
            ExpectSameAsFullRebuild(wave, "after point " + std::to_string(i));
        }
    }
}

TEST_F(DugWaveTest, PatchedListsMatchAFullRebuildOverALongCarve) {
    // Thousands of rows with the depth crossing the surface now and then, as a chisel that
    // lifts and presses again would feed them.
    DugWaveScript& wave = MakeWave(1.5f, 0.4f, 60.0f);
    float z = 0.0f;
    for (int i = 0; i < 3200 && !wave.lastPointAdded; ++i) {
        const float depth = (i / 200) % 3 == 2 ? -9.9f : 0.1f + 0.0001f * float(i % 200);
        wave.AddPortion(depth, z);
        z = std::min(z + 0.02f, 60.0f);
        if (i % 997 == 0) ExpectSameAsFullRebuild(wave, "row " + std::to_string(i));
    }
    EXPECT_TRUE(wave.lastPointAdded);
    ExpectSameAsFullRebuild(wave, "closed");
}

TEST_F(DugWaveTest, MissingMeshComponentsAreReported) {
    engine::GameObject& go = engine::GameObject::Create("Bare");
    DugWaveScript& wave = go.AddComponent<DugWaveScript>();
    engine::LogCapture capture;
    wave.Init();
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error,
                         "You need to associate all Mesh Components in order to draw the Mesh"));
    // The lists are still kept, so the groove can be drawn once the components exist.
    wave.AddPortion(0.2f, 0.5f);
    EXPECT_EQ(wave.Vertices.size(), 16u);
}

TEST_F(DugWaveTest, DestroyingTheGrooveReleasesItsMesh) {
    DugWaveScript& wave = MakeWave();
    std::weak_ptr<engine::Mesh> mesh = wave.mesh();
    engine::MeshFilter* filter = wave.GetComponent<engine::MeshFilter>();
    EXPECT_EQ(filter->sharedMesh, mesh.lock());
    engine::DestroyImmediate(wave.gameObject());
    EXPECT_TRUE(mesh.expired());
}
