// The binary mesh file: it gives back exactly the mesh it was made from (every stream, every
// sub-mesh), a damaged or hostile file is refused with the file and the fault named, the game's
// packed tiles are their JSON sources, and "@meshes/..." finds a packed mesh like a JSON one.
#include "engine/render/MeshBinary.h"

#include "engine/assets/Resources.h"
#include "engine/platform/App.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>

#include <unistd.h>

using namespace engine;

namespace {

// To the bit: the same floats, not merely close ones.
template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The sizes are compared first so that memcmp stays within both buffers. Empty vectors skip
    // it, because their data pointer may be null. Comparing bytes also tells 0.0 from -0.0, which
    // == on floats would not.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Compares two meshes stream by stream. The assertion on the sub-mesh count leaves this helper
// before the loop could ask b for a sub-mesh it lacks; the calling test still carries on.
void ExpectSameMesh(const Mesh& a, const Mesh& b) {
    EXPECT_TRUE(SameBytes(a.vertices(), b.vertices()));
    EXPECT_TRUE(SameBytes(a.normals(), b.normals()));
    EXPECT_TRUE(SameBytes(a.uv(), b.uv()));
    EXPECT_TRUE(SameBytes(a.colors(), b.colors()));
    ASSERT_EQ(a.subMeshCount(), b.subMeshCount());
    for (int s = 0; s < a.subMeshCount(); ++s)
        EXPECT_EQ(a.GetTriangles(s), b.GetTriangles(s)) << "sub-mesh " << s;
    // A one-triangle file has room for positions and indices but no bounds, so a decoded mesh has
    // to arrive at the same bounds from its vertices.
    EXPECT_EQ(a.bounds().center, b.bounds().center);
    EXPECT_EQ(a.bounds().extents, b.bounds().extents);
}

// Parses a mesh from text. A parse error is recorded as a test failure with its message, and the
// null result is still returned to the caller.
std::shared_ptr<Mesh> FromJson(const std::string& json) {
    std::string error;
    auto mesh = RenderAssets::ParseMesh(json, "test.json", error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

// Offsets in a file of one triangle without normals, uvs or colours (as Encode lays it out).
constexpr size_t kVersionAt = 8, kVertexCountAt = 12, kStreamsAt = 16, kSubMeshesAt = 20,
                 kCrcAt = 24, kIndexCountAt = 28, kPositionsAt = 32;

// Overwrites four bytes in the machine's byte order. The caller must keep at + 4 within the
// string; memcpy makes the alignment of the offset irrelevant.
void PutU32(std::string& bytes, size_t at, uint32_t v) {
    std::memcpy(bytes.data() + at, &v, 4);
}

// Makes the checksum right again after an edit, so the check behind it is the one tested.
void Reseal(std::string& bytes) {
    // CRC-32 (zlib's) of everything after the header, written out here as its definition.
    const std::string body = bytes.substr(kIndexCountAt);
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : body) {
        crc ^= c;
        // When the low bit is set, 0 - 1 gives a mask of all ones and the polynomial is mixed in;
        // when it is clear the mask is 0 and the value is just shifted.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The checksum field is at byte 24, before the summed range that starts at 28, so storing it
    // does not change its own input.
    PutU32(bytes, kCrcAt, ~crc);
}

TEST(MeshBinary, GivesBackEveryStreamAndSubMesh) {
    struct Case {
        const char* name;
        std::string json;
    };
    const Case cases[] = {
        {"positions only (normals computed)",
         R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "subMeshes": [[0,1,2]]})"},
        {"every stream",
         R"({"vertices": [[0,0,0],[0,1,0],[1,0,0],[1,1,0.5]],
             "normals": [[0,0,-1],[0,0,-1],[0,0,-1],[0,0.2,-1]],
             "uv": [[0,0],[0,1],[1,0],[1,1]],
             "colors": ["#FF0000", "#00FF00", [0,0,1,0.5], "#FFFFFF"],
             "subMeshes": [[0,1,2],[1,3,2]]})"},
        {"an empty sub-mesh between two",
         R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "uv": [[0,0],[0,1],[1,0]],
             "subMeshes": [[0,1,2],[],[2,1,0]]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = FromJson(c.json);
        ASSERT_NE(source, nullptr);
        std::string error;
        // Encodes and decodes in memory without touching the disk; the second argument serves as
        // the file name for messages and for the mesh name.
        auto packed = MeshBinary::Decode(MeshBinary::Encode(*source), "Packed.mesh", error);
        ASSERT_NE(packed, nullptr) << error;
        ExpectSameMesh(*source, *packed);
        // The name comes from the file name without its extension.
        EXPECT_EQ(packed->name, "Packed");
    }
}

TEST(MeshBinary, DamagedOrHostileFilesAreRefusedWithTheFault) {
    Mesh triangle("Triangle");
    triangle.SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0)});
    triangle.SetTriangles({0, 1, 2});
    const std::string good = MeshBinary::Encode(triangle);
    // 32 bytes up to the positions, 36 for nine floats and 12 for three indices make 80. The edits
    // below rely on these offsets, so a different layout stops the test at once.
    ASSERT_EQ(good.size(), size_t(kPositionsAt + 9 * 4 + 3 * 4));
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*edit)(std::string&);
        bool reseal; // checksum made right again, so the later check is the one that speaks
        const char* words;
    };
    // Bytes before 28 are outside the checksum, so header edits leave it valid. The index count at
    // 28 is inside it, yet those cases expect a count or size message without resealing: Decode
    // must judge sizes before the checksum. For example, 0xFFFFFFFF is divisible by three, so it
    // passes the triangle check and has to fail on size.
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }, false, "not a mesh file"},
        {"a JSON mesh renamed", [](std::string& b) { b = "{\"vertices\": []}"; }, false,
         "not a mesh file"},
        {"magic of a file sent as text", [](std::string& b) { b.erase(6, 1); }, false,
         "not a mesh file"},
        {"a later version", [](std::string& b) { PutU32(b, kVersionAt, 2); }, false, "version 2"},
        {"no vertices", [](std::string& b) { PutU32(b, kVertexCountAt, 0); }, false,
         "vertex count 0"},
        {"a vertex count past the limit",
         [](std::string& b) { PutU32(b, kVertexCountAt, 0xFFFFFFFFu); }, false, "vertex count"},
        {"unknown streams", [](std::string& b) { PutU32(b, kStreamsAt, 8); }, false,
         "unknown vertex streams"},
        {"no sub-meshes", [](std::string& b) { PutU32(b, kSubMeshesAt, 0); }, false,
         "sub-mesh count 0"},
        {"a huge sub-mesh count", [](std::string& b) { PutU32(b, kSubMeshesAt, 1u << 31); }, false,
         "sub-mesh count"},
        {"part of a triangle", [](std::string& b) { PutU32(b, kIndexCountAt, 4); }, false,
         "not whole triangles"},
        {"an index count that would wrap a 32-bit size",
         [](std::string& b) { PutU32(b, kIndexCountAt, 0xFFFFFFFFu); }, false, "size"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 4); }, false, "size"},
        {"bytes after the end", [](std::string& b) { b += "xxxx"; }, false, "size"},
        {"a flipped bit", [](std::string& b) { b[kPositionsAt + 5] ^= 0x10; }, false, "checksum"},
        {"a position that is not a number",
         [](std::string& b) {
             // Goes into the y of the first vertex; the infinite case below uses its x.
             const float v = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(b.data() + kPositionsAt + 4, &v, 4);
         },
         true, "not a finite number"},
        {"an infinite position",
         [](std::string& b) {
             const float v = std::numeric_limits<float>::infinity();
             std::memcpy(b.data() + kPositionsAt, &v, 4);
         },
         true, "not a finite number"},
        {"an index past the vertices", [](std::string& b) { PutU32(b, b.size() - 4, 3); }, true,
         "past the 3 vertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.edit(bytes);
        // Has to follow the edit, since it sums the edited bytes. Reseal needs at least 28 bytes,
        // so the cases that empty or shorten the file do not ask for it.
        if (c.reseal) Reseal(bytes);
        std::string error;
        EXPECT_EQ(MeshBinary::Decode(bytes, "meshes/Bad.mesh", error), nullptr);
        // rfind with start 0 can match at the very beginning alone, which makes this a test for
        // the prefix.
        EXPECT_EQ(error.rfind("meshes/Bad.mesh: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
    // The good file itself passes, and resealing keeps a good file good.
    std::string error;
    std::string resealed = good;
    Reseal(resealed);
    // Equality shows that the checksum written out above agrees with the one Encode stores;
    // otherwise the resealed cases would stop at the checksum.
    EXPECT_EQ(resealed, good);
    EXPECT_NE(MeshBinary::Decode(good, "Good.mesh", error), nullptr) << error;
}

// The build packs content/meshes/**.json into bin/generated/meshes/**.mesh: the zones' land and
// every mesh the generators write (obstacles, track, scenery).
TEST(MeshBinary, ThePackedMeshesAreTheirJsonSources) {
    const std::filesystem::path sources =
        std::filesystem::path(WOODCURL_SOURCE_DIR) / "content/meshes";
    const std::filesystem::path packed =
        std::filesystem::path(WOODCURL_BIN_DIR) / "generated/meshes";
    // Remembers which files were compared, because a loop over an empty folder would pass without
    // checking anything.
    std::set<std::string> checked;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".json") continue;
        // The packed tree mirrors the source tree, so track/TrunkPiece.json is looked up as
        // track/TrunkPiece.mesh under the packed root.
        std::filesystem::path relative = std::filesystem::relative(entry.path(), sources);
        relative.replace_extension(".mesh");
        SCOPED_TRACE(relative.string());
        std::string error;
        auto json = RenderAssets::LoadMesh(entry.path(), error);
        ASSERT_NE(json, nullptr) << error;
        auto binary = RenderAssets::LoadMesh(packed / relative, error);
        ASSERT_NE(binary, nullptr) << error;
        ExpectSameMesh(*json, *binary);
        // The generic form uses forward slashes on any platform, to match the literals below.
        checked.insert(relative.generic_string());
    }
    for (const char* one : {"environment/tiles/ForestLand.mesh", "obstacles/SawBlade.mesh",
                            "track/TrunkPiece.mesh", "environment/props/Duck.mesh"})
        EXPECT_TRUE(checked.count(one)) << one;
}

TEST(MeshBinary, AnAssetPathFindsAPackedMeshAndTheCheckReadsIt) {
    RegisterEngineTypes();
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("woodcurl-mesh-binary-" + std::to_string(getpid()));
    // The process id keeps simultaneous runs apart, but ids come round again, so leftovers from an
    // earlier run are removed first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "meshes");
    auto source = FromJson(R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "subMeshes": [[0,1,2]]})");
    ASSERT_TRUE(AtomicFile::Write(root / "meshes/Packed.mesh", MeshBinary::Encode(*source)));
    // Begins with the eight magic bytes but ends after 13, well before the header is complete.
    ASSERT_TRUE(AtomicFile::Write(root / "meshes/Broken.mesh", "WCMESH\r\nshort"));
    Resources::SetRoots({root});
    std::string error;
    // The path has no extension, so the lookup itself has to find the .mesh file. The static cast
    // is unchecked and relies on having asked for typeid(Mesh).
    auto mesh =
        std::static_pointer_cast<Mesh>(Resources::LoadAsset(typeid(Mesh), "meshes/Packed", error));
    ASSERT_NE(mesh, nullptr) << error;
    ExpectSameMesh(*source, *mesh);
    EXPECT_FALSE(Resources::CheckAssetFile(root / "meshes/Broken.mesh", "meshes/Broken", error));
    EXPECT_NE(error.find("Broken.mesh"), std::string::npos) << error;
    // The roots and loaded assets are global, so they are dropped before the folder behind them is
    // deleted.
    Resources::Clear();
    Resources::SetRoots({});
    std::filesystem::remove_all(root);
}

} // namespace
