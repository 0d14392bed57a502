/*
 * Checks what a Mesh stores and what drawing it sends to the GPU. The plain tests set vertices and
 * triangle lists and read the results straight back, without drawing. The MeshUpload tests draw
 * through the fixture, then look at the mesh's upload counters, the pipeline stats or a centre
 * pixel. The counters add up over draws, so a test that measures a single change draws first,
 * resets them, and only then draws again.
 */
#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

using namespace engine;
using rendertest::RenderFixture;

TEST(Mesh, RecalculateNormalsFollowsTheWinding) {
    Mesh mesh;
    // A quad facing -z and the same quad wound the other way, facing +z.
    mesh.SetVertices({{-1, -1, 0},
                      {1, -1, 0},
                      {-1, 1, 0},
                      {1, 1, 0},
                      {-1, -1, 1},
                      {1, -1, 1},
                      {-1, 1, 1},
                      {1, 1, 1}});
    // The normal follows the cross product of a triangle's edges in list order. For 0, 2, 3 the
    // edges are (0, 2, 0) and (2, 2, 0), whose product is (0, 0, -4), so it faces back; 4, 7, 6
    // gives +4 and faces forward.
    mesh.SetTriangles({0, 2, 3, 0, 3, 1, 4, 7, 6, 4, 5, 7}, 0);
    mesh.RecalculateNormals();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mesh.normals()[size_t(i)], Vector3::back());
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(mesh.normals()[size_t(i)], Vector3::forward());
}

TEST(Mesh, RecalculateNormalsWeightsFacesByArea) {
    // One vertex shared by a large face looking up and a small one looking along +x.
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    // The edge products at vertex 0 are (0, 16, 0) for the large face and (1, 0, 0) for the small
    // one. Their sum normalizes to about (0.06, 1.0, 0), while equal weights would give 0.71 on
    // both axes and fail the check on y.
    mesh.SetTriangles({0, 1, 2, 0, 4, 3}, 0);
    mesh.RecalculateNormals();
    const Vector3 n = mesh.normals()[0];
    EXPECT_GT(n.y, 0.9f);
    EXPECT_GT(n.x, 0.0f);
}

TEST(Mesh, TriangleListsMustHoldWholeTriangles) {
    LogCapture capture;
    Mesh mesh("Broken");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, -1));
    const uint32_t tri[3] = {0, 2, 1};
    // Three indices written from position 1 would make a list of four, which is not a whole number
    // of triangles. Each refused call must leave the list set first as it was.
    EXPECT_FALSE(mesh.SetTriangles(tri, 1, 3, 0));
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Mesh 'Broken'"));
}

TEST(Mesh, RangedWritesGrowTheArraysAndTheBounds) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
    const Vector3 far[2] = {{5, 5, 5}, {-2, 0, 0}};
    mesh.SetVertices(far, 3, 2); // leaves a gap at index 2
    ASSERT_EQ(mesh.vertexCount(), 5);
    EXPECT_EQ(mesh.vertices()[2], Vector3::zero());
    EXPECT_EQ(mesh.vertices()[3], Vector3(5, 5, 5));
    EXPECT_EQ(mesh.bounds().min(), Vector3(-2, 0, 0));
    EXPECT_EQ(mesh.bounds().max(), Vector3(5, 5, 5));

    const uint32_t tris[6] = {0, 1, 3, 1, 4, 3};
    EXPECT_TRUE(mesh.SetTriangles(tris, 0, 6, 2)); // creates sub-meshes 0..2
    EXPECT_EQ(mesh.subMeshCount(), 3);
    EXPECT_EQ(mesh.GetTriangles(2).size(), 6u);
    // Cutting sub-mesh 2 to three indices leaves one triangle in the whole mesh, since sub-meshes
    // 0 and 1 were created empty.
    EXPECT_TRUE(mesh.ResizeTriangles(3, 2));
    EXPECT_EQ(mesh.triangleCount(), 1u);
}

TEST(Mesh, CopyOwnsItsData) {
    Mesh a = Primitives::Cube();
    Mesh b = a;
    b.SetVertices({{0, 0, 0}});
    EXPECT_EQ(a.vertexCount(), 24);
    EXPECT_EQ(b.vertexCount(), 1);
    EXPECT_EQ(b.name, "Cube");
}

class MeshUpload : public RenderFixture {};

// A mesh extended by one triangle a frame, drawn every frame, as a carving mesh is: the GPU
// buffers must grow geometrically and only new data should travel.
TEST_F(MeshUpload, GrowingMeshSendsOnlyWhatIsNew) {
    Mesh strip("Strip");
    strip.MarkDynamic();
    Material white("Unlit");
    const CameraView camera = LookAt(Vector3(0, 0, -3), Vector3::zero());
    const int frames = 300;
    for (int f = 0; f < frames; ++f) {
        const float x = -1.0f + 2.0f * float(f) / float(frames);
        const Vector3 tri[3] = {{x, -0.5f, 0}, {x, 0.5f, 0}, {x + 0.01f, 0.5f, 0}};
        // Each frame appends three vertices, three colours and three indices right after those of
        // the frame before. Drawing inside the loop matters: without it the edits would pile up
        // and travel in one upload.
        strip.SetVertices(tri, size_t(f) * 3, 3);
        const Color c[3] = {Color::white(), Color::white(), Color::white()};
        strip.SetColors(c, size_t(f) * 3, 3);
        const uint32_t idx[3] = {uint32_t(f * 3), uint32_t(f * 3 + 1), uint32_t(f * 3 + 2)};
        strip.SetTriangles(idx, size_t(f) * 3, 3, 0);
        DrawList list;
        list.Add(strip, 0, white, Matrix4x4::identity());
        Draw(camera, list, 32, 32);
    }
    const Mesh::UploadStats& s = strip.uploadStats();
    // The 4 is the size of one index. The limit of three times this leaves room for sending new
    // data once and for sending a buffer's contents again whenever it doubles, which adds up to
    // less than twice the final size.
    const uint64_t finalBytes = uint64_t(frames) * 3 * (sizeof(Vector3) + sizeof(Color) + 4);
    // Re-sending everything each frame would be about frames / 2 times the final size.
    EXPECT_LT(s.bytes, finalBytes * 3);
    // Three buffers doubling from 256 bytes to about 14 KB: a handful of allocations each.
    EXPECT_LE(s.allocations, 3u * 8u);
    EXPECT_GT(s.partialUploads, uint32_t(frames));
}

TEST_F(MeshUpload, EditingOneVertexSendsOnlyThatVertex) {
    Mesh quad = Primitives::Quad();
    quad.SetColors(std::vector<Color>(4, Color(1, 0, 0, 1)));
    Material unlit("Unlit");
    DrawList list;
    list.Add(quad, 0, unlit, Matrix4x4::Scale(Vector3(4, 4, 1)));
    const CameraView camera = LookAt(Vector3(0, 0, -3), Vector3::zero());
    Image image = Draw(camera, list, 32, 32);
    EXPECT_LE(Diff(image.At(16, 16), 255, 0, 0), 2);

    quad.ResetUploadStats();
    const std::vector<Color> blue(4, Color(0, 0, 1, 1));
    // All four colours change, but positions and indices do not, so exactly four colours may be
    // sent, into the buffer that already exists. The list filled before the edit is drawn again
    // and must show the new colour.
    quad.SetColors(blue.data(), 0, 4);
    image = Draw(camera, list, 32, 32);
    EXPECT_EQ(quad.uploadStats().bytes, 4 * sizeof(Color));
    EXPECT_EQ(quad.uploadStats().allocations, 0u);
    EXPECT_LE(Diff(image.At(16, 16), 0, 0, 255), 2);
}

TEST_F(MeshUpload, IndicesPastTheVerticesAreNotDrawn) {
    // Capturing starts before the triangles are set, so the warning is caught whether it comes
    // from setting the list or from drawing it. Index 7 points past the three vertices.
    LogCapture capture;
    Mesh mesh("Dangling");
    mesh.SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 7}, 0);
    Material unlit("Unlit");
    DrawList list;
    list.Add(mesh, 0, unlit, Matrix4x4::identity());
    Draw(LookAt(Vector3(0, 0, -3), Vector3::zero()), list, 16, 16);
    EXPECT_EQ(pipeline.stats().drawCalls, 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Mesh 'Dangling'"));
}

// A moved mesh keeps drawing with the buffers it had; the source is empty and draws nothing.
TEST_F(MeshUpload, MovedMeshKeepsItsBuffers) {
    Mesh quad = Primitives::Quad();
    quad.SetColors(std::vector<Color>(4, Color(0, 1, 0, 1)));
    Material unlit("Unlit");
    const CameraView camera = LookAt(Vector3(0, 0, -3), Vector3::zero());
    DrawList list;
    list.Add(quad, 0, unlit, Matrix4x4::Scale(Vector3(4, 4, 1)));
    Draw(camera, list, 16, 16);
    // The draw above has already filled the buffers, so zero bytes after the reset shows that they
    // moved along with the mesh. The list is then refilled with both meshes, and only the moved
    // one may cost a draw call.
    Mesh moved(std::move(quad));
    moved.ResetUploadStats();
    EXPECT_EQ(quad.vertexCount(), 0);
    list.Clear();
    list.Add(moved, 0, unlit, Matrix4x4::Scale(Vector3(4, 4, 1)));
    list.Add(quad, 0, unlit, Matrix4x4::identity());
    const Image image = Draw(camera, list, 16, 16);
    EXPECT_LE(Diff(image.At(8, 8), 0, 255, 0), 1);
    EXPECT_EQ(moved.uploadStats().bytes, 0u); // nothing had to be sent again
    EXPECT_EQ(pipeline.stats().drawCalls, 1u);
}
