#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace engine;
using rendertest::RenderFixture;

namespace {

// A strip of hilly land on XZ, `cellsX` x `cellsZ` cells of one unit, two triangles each,
// wound to face up; a pattern of heights so that hills hide one another.
Mesh LandStrip(int cellsX, int cellsZ, float originX = 0.0f, float originZ = 0.0f) {
    Mesh mesh("Land");
    std::vector<Vector3> vertices;
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            const float h = 0.6f * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.45f);
            vertices.emplace_back(originX + float(x), h, originZ + float(z));
        }
    }
    std::vector<uint32_t> triangles;
    const auto at = [&](int x, int z) { return uint32_t(z * (cellsX + 1) + x); };
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            triangles.insert(triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            triangles.insert(triangles.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles), 0);
    mesh.RecalculateNormals();
    return mesh;
}

using Triangle = std::array<uint32_t, 3>;

std::vector<Triangle> SortedTriangles(const std::vector<uint32_t>& list) {
    std::vector<Triangle> out;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        out.push_back({list[i], list[i + 1], list[i + 2]});
    std::sort(out.begin(), out.end());
    return out;
}

// The split as drawn must be the mesh's triangles (each once, wound as set), each chunk a
// run of at most `perChunk` triangles in list order inside its bounds, the runs end to end.
void ExpectSoundSplit(Mesh& mesh, int subMesh, uint32_t perChunk) {
    const std::vector<uint32_t>& set = mesh.GetTriangles(subMesh);
    const std::vector<uint32_t> drawn = mesh.DrawnTriangles(subMesh);
    EXPECT_EQ(SortedTriangles(drawn), SortedTriangles(set));
    // A triangle's place in the set list, to check the order inside a chunk.
    std::vector<Triangle> original;
    for (size_t i = 0; i + 2 < set.size(); i += 3)
        original.push_back({set[i], set[i + 1], set[i + 2]});
    uint32_t next = 0;
    for (const DrawChunk& chunk : mesh.Chunks(subMesh)) {
        EXPECT_EQ(chunk.firstIndex, next);
        EXPECT_GT(chunk.indexCount, 0u);
        EXPECT_LE(chunk.indexCount, perChunk * 3);
        next = chunk.firstIndex + chunk.indexCount;
        Bounds grown = chunk.bounds;
        grown.Expand(1e-4f);
        ptrdiff_t lastPlace = -1;
        for (uint32_t i = chunk.firstIndex; i < next && i + 2 < drawn.size(); i += 3) {
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(grown.Contains(mesh.vertices()[drawn[i + uint32_t(k)]]));
            const Triangle t{drawn[i], drawn[i + 1], drawn[i + 2]};
            const ptrdiff_t place =
                std::find(original.begin(), original.end(), t) - original.begin();
            EXPECT_GT(place, lastPlace) << "a chunk keeps its triangles in list order";
            lastPlace = place;
        }
    }
    EXPECT_EQ(next, uint32_t(drawn.size()));
}

} // namespace

TEST(MeshSplit, ChunksHoldEveryTriangleOnceInsideTheirBounds) {
    struct Case {
        const char* name;
        int cellsX, cellsZ;
        uint32_t perChunk;
        bool split;
    };
    const Case cases[] = {
        {"a long strip", 100, 8, 64, true},
        {"a square", 24, 24, 100, true},
        {"one chunk's worth less a triangle", 8, 8, 64, false}, // 128 = 2 x 64: kept whole
        {"just over two chunks", 13, 5, 64, true},              // 130 triangles
        {"splitting turned off", 40, 40, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh = LandStrip(c.cellsX, c.cellsZ);
        const std::vector<uint32_t> set = mesh.GetTriangles(0);
        mesh.SplitForCulling(c.perChunk);
        EXPECT_EQ(mesh.GetTriangles(0), set) << "what the mesh is does not change";
        EXPECT_EQ(!mesh.Chunks(0).empty(), c.split);
        if (!c.split) {
            EXPECT_EQ(mesh.DrawnTriangles(0), set);
            continue;
        }
        EXPECT_GE(mesh.Chunks(0).size(), set.size() / 3 / c.perChunk);
        ExpectSoundSplit(mesh, 0, c.perChunk);
    }
}

TEST(MeshSplit, FollowsEditsAndCopies) {
    Mesh mesh = LandStrip(60, 6);
    mesh.SplitForCulling(50);
    ASSERT_FALSE(mesh.Chunks(0).empty());

    // Lifting the whole strip moves every chunk's box with it.
    std::vector<Vector3> lifted = mesh.vertices();
    for (Vector3& v : lifted)
        v.y += 10.0f;
    mesh.SetVertices(lifted);
    for (const DrawChunk& chunk : mesh.Chunks(0))
        EXPECT_GT(chunk.bounds.min().y, 9.0f);
    ExpectSoundSplit(mesh, 0, 50);

    // A second sub-mesh, and the first cut to a few triangles: only the large one is split.
    const std::vector<uint32_t> all = mesh.GetTriangles(0);
    mesh.SetTriangles(all, 1);
    mesh.ResizeTriangles(30, 0);
    EXPECT_TRUE(mesh.Chunks(0).empty());
    EXPECT_EQ(mesh.DrawnTriangles(0), mesh.GetTriangles(0));
    ExpectSoundSplit(mesh, 1, 50);

    const Mesh copy = mesh;
    Mesh again = copy;
    EXPECT_EQ(again.Chunks(1).size(), mesh.Chunks(1).size());
    ExpectSoundSplit(again, 1, 50);

    // A list that points past the vertices is never drawn, so it is not split either.
    Mesh broken = LandStrip(30, 6);
    std::vector<uint32_t> bad = broken.GetTriangles(0);
    bad[4] = 100000;
    broken.SetTriangles(bad, 0);
    broken.SplitForCulling(50);
    EXPECT_TRUE(broken.Chunks(0).empty());

    // Nor is one with a position that is not a number: it has no place to sort by.
    Mesh unplaced = LandStrip(30, 6);
    std::vector<Vector3> vertices = unplaced.vertices();
    vertices[7].y = std::nanf("");
    unplaced.SetVertices(vertices);
    unplaced.SplitForCulling(50);
    EXPECT_TRUE(unplaced.Chunks(0).empty());
    EXPECT_EQ(unplaced.DrawnTriangles(0), unplaced.GetTriangles(0));
}

class MeshSplitDraw : public RenderFixture {};

// A split mesh must draw the pixels of the whole one from any view, sending fewer triangles
// when only part of it is in view.
TEST_F(MeshSplitDraw, ChunksInViewDrawTheSamePictureAsTheWholeMesh) {
    struct Case {
        const char* name;
        Vector3 eye, target;
        bool partly; // only part of the strip is in view
    };
    // The strip runs from x = -80 to 80 and z = 0 to 24.
    const Case cases[] = {
        {"low along the strip", {0, 3, -4}, {0, 0, 12}, true},
        {"across it near one end", {-70, 4, -6}, {-70, 0, 10}, true},
        {"down from high above", {0, 145, 12}, {0, 0, 12.01f}, false},
        {"at a grazing angle into the distance", {-79, 1.2f, 2}, {80, 0, 20}, true},
    };
    Mesh whole = LandStrip(160, 24, -80.0f, 0.0f);
    Mesh split = whole;
    split.SplitForCulling(128);
    ASSERT_FALSE(split.Chunks(0).empty());
    Material land("Lit");
    land.SetColor(Color(0.45f, 0.7f, 0.3f, 1));
    land.SetFloat("_FlatShading", 1.0f);
    // Placed away from the origin and turned, so chunks are tested where they are drawn.
    const Matrix4x4 place =
        Matrix4x4::TRS(Vector3(300, -5, 40), Quaternion::Euler(0, 90, 0), Vector3::one());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraView camera =
            LookAt(place.MultiplyPoint3x4(c.eye), place.MultiplyPoint3x4(c.target));
        DrawList wholeList, splitList;
        wholeList.Add(whole, 0, land, place);
        splitList.Add(split, 0, land, place);
        const Image expected = Draw(camera, wholeList);
        const RenderStats wholeStats = pipeline.stats();
        const Image image = Draw(camera, splitList);
        const RenderStats splitStats = pipeline.stats();
        Keep(image, std::string("split_land_") + std::to_string(&c - cases));
        int differing = 0, drawnPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Image::Pixel p = expected.At(x, y);
                if (Diff(image.At(x, y), p.r, p.g, p.b) > 2) ++differing;
                if (Diff(p, 0, 0, 0) > 2) ++drawnPixels;
            }
        }
        EXPECT_GT(drawnPixels, image.width() * image.height() / 16) << "the land is in view";
        // Triangles of one draw meeting at the same depth may swap at a pixel or two.
        EXPECT_LE(differing, 2);
        EXPECT_EQ(wholeStats.triangles, uint32_t(whole.triangleCount()));
        if (c.partly) {
            EXPECT_LT(splitStats.triangles, wholeStats.triangles);
            EXPECT_GT(splitStats.culledChunks, 0u);
        } else {
            EXPECT_EQ(splitStats.triangles, wholeStats.triangles);
            EXPECT_EQ(splitStats.drawCalls, 1u) << "chunks in a row draw as one";
        }
    }
}

// The whole box may reach into the view while none of its chunks do: nothing is drawn and the
// command counts as culled.
TEST_F(MeshSplitDraw, NoChunkInViewDrawsNothing) {
    Mesh ends = LandStrip(40, 4, -60.0f, 0.0f);
    Mesh right = LandStrip(40, 4, 20.0f, 0.0f);
    std::vector<Vector3> vertices = ends.vertices();
    const uint32_t offset = uint32_t(vertices.size());
    vertices.insert(vertices.end(), right.vertices().begin(), right.vertices().end());
    std::vector<uint32_t> triangles = ends.GetTriangles(0);
    for (uint32_t i : right.GetTriangles(0))
        triangles.push_back(i + offset);
    ends.SetVertices(std::move(vertices));
    ends.SetTriangles(std::move(triangles), 0);
    ends.SplitForCulling(64);
    Material white("Unlit");
    DrawList list;
    list.Add(ends, 0, white, Matrix4x4::identity());
    // Looking at the gap between the two pieces.
    const Image image = Draw(LookAt(Vector3(0, 2, -2), Vector3(0, 0, 2)), list, 32, 32);
    EXPECT_EQ(pipeline.stats().triangles, 0u);
    EXPECT_EQ(pipeline.stats().drawCalls, 0u);
    EXPECT_EQ(pipeline.stats().culled, 1u);
    EXPECT_EQ(pipeline.stats().visible, 0u);
    EXPECT_LE(Diff(image.At(16, 16), 0, 0, 0), 2);
}
