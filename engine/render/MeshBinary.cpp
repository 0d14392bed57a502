/*
 * Turns a Mesh into one checked block of bytes and back. Encode lays out the body first and puts a
 * header with its checksum in front. Decode works the other way: it settles the header, the
 * counts, the exact size and the checksum before it builds a mesh, because the Reader that then
 * walks the arrays does no bounds checks of its own. Load only fetches the bytes and passes them
 * to Decode. The order of the arrays is fixed in both directions, so a change to one must be
 * matched in the other.
 */
#include "engine/render/MeshBinary.h"

#include "engine/render/Mesh.h"
#include "engine/storage/AtomicFile.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "mesh files are little-endian");
// Padding or a wider component would shift every array in the file and break the size sum in
// Decode, which counts 4 bytes per float.
static_assert(sizeof(Vector3) == 12 && sizeof(Vector2) == 8 && sizeof(Color) == 16,
              "the vertex arrays are written as they lie in memory");

constexpr char kMagic[8] = {'W', 'C', 'M', 'E', 'S', 'H', '\r', '\n'};
// Magic and five u32 fields make 8 + 20 = 28 bytes. Encode writes those five in the order Decode
// reads them, so a new field changes this number and both functions.
constexpr size_t kHeaderBytes = sizeof(kMagic) + 5 * sizeof(uint32_t);
constexpr uint32_t kNormals = 1, kUvs = 2, kColors = 4;

uint32_t Crc(const char* data, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt: feed it in pieces.
    while (size > 0) {
        // A piece of at most 2^30 bytes fits uInt. Passing the running value back in gives the
        // same result as one call over the whole block.
        const uInt piece = uInt(std::min<size_t>(size, size_t{1} << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), piece);
        data += piece;
        size -= piece;
    }
    return uint32_t(crc);
}

void Put(std::string& out, const void* data, size_t bytes) {
    out.append(static_cast<const char*>(data), bytes);
}

void PutU32(std::string& out, uint32_t v) {
    Put(out, &v, sizeof v);
}

template <class T> void PutArray(std::string& out, const std::vector<T>& items) {
    if (!items.empty()) Put(out, items.data(), items.size() * sizeof(T));
}

// Reads in order from the checked bytes; every size was checked before.
struct Reader {
    const char* at;
    uint32_t U32() {
        uint32_t v;
        // Copied rather than read through a cast pointer, since the bytes may start at an address
        // not aligned for uint32_t.
        std::memcpy(&v, at, sizeof v);
        at += sizeof v;
        return v;
    }
    // Resizes `out` and overwrites all of it, so the caller may pass a used vector. False means a
    // NaN or infinity was found; `out` is filled by then, and Decode gives up on the mesh.
    template <class T> bool Floats(std::vector<T>& out, size_t count) {
        static_assert(sizeof(T) % sizeof(float) == 0);
        out.resize(count);
        if (count) std::memcpy(out.data(), at, count * sizeof(T));
        at += count * sizeof(T);
        const float* f = reinterpret_cast<const float*>(out.data());
        for (size_t i = 0; i < count * (sizeof(T) / sizeof(float)); ++i)
            if (!std::isfinite(f[i])) return false;
        return true;
    }
};

} // namespace

std::string MeshBinary::Encode(const Mesh& mesh) {
    const size_t n = mesh.vertices().size();
    uint32_t streams = 0;
    // A stream is written only when it has one element per vertex. Normals of another length are
    // left out, and Decode then calculates them from the triangles.
    if (mesh.normals().size() == n && n > 0) streams |= kNormals;
    if (mesh.uv().size() == n && n > 0) streams |= kUvs;
    if (mesh.colors().size() == n && n > 0) streams |= kColors;
    // Built apart from the header because the header holds the checksum of these bytes and comes
    // before them.
    std::string body;
    // The counts go ahead of all arrays so that Decode can work out the full size before it reads
    // any of them.
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        PutU32(body, uint32_t(mesh.GetTriangles(s).size()));
    PutArray(body, mesh.vertices());
    if (streams & kNormals) PutArray(body, mesh.normals());
    if (streams & kUvs) PutArray(body, mesh.uv());
    if (streams & kColors) PutArray(body, mesh.colors());
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        PutArray(body, mesh.GetTriangles(s));
    std::string out;
    out.reserve(kHeaderBytes + body.size());
    Put(out, kMagic, sizeof kMagic);
    PutU32(out, kVersion);
    PutU32(out, uint32_t(n));
    PutU32(out, streams);
    PutU32(out, uint32_t(mesh.subMeshCount()));
    PutU32(out, Crc(body.data(), body.size()));
    out += body;
    return out;
}

std::shared_ptr<Mesh> MeshBinary::Decode(std::string_view bytes, const std::string& name,
                                         std::string& error) {
    auto fail = [&](const std::string& what) {
        error = name + ": " + what;
        return nullptr;
    };
    // The length test must come first: it keeps the comparison and the five header reads inside
    // the buffer.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("not a mesh file (no WCMESH header)");
    Reader header{bytes.data() + sizeof kMagic};
    const uint32_t version = header.U32();
    const uint32_t vertexCount = header.U32();
    const uint32_t streams = header.U32();
    const uint32_t subMeshCount = header.U32();
    const uint32_t crc = header.U32();
    if (version != kVersion)
        return fail("mesh file version " + std::to_string(version) + ", this build reads " +
                    std::to_string(kVersion) + " (rebuild the assets)");
    if (vertexCount == 0 || vertexCount > kMaxVertices)
        return fail("vertex count " + std::to_string(vertexCount) + " outside 1.." +
                    std::to_string(kMaxVertices));
    // A stream with an unknown bit has an unknown element size, so the expected length could not
    // be worked out.
    if (streams & ~(kNormals | kUvs | kColors))
        return fail("unknown vertex streams " + std::to_string(streams));
    if (subMeshCount == 0 || subMeshCount > kMaxSubMeshes)
        return fail("sub-mesh count " + std::to_string(subMeshCount) + " outside 1.." +
                    std::to_string(kMaxSubMeshes));
    // Sizes in 64 bits from 32-bit counts: no product here can wrap.
    const uint64_t countsBytes = uint64_t(subMeshCount) * 4;
    if (bytes.size() < kHeaderBytes + countsBytes) return fail("cut short in the sub-mesh counts");
    Reader reader{bytes.data() + kHeaderBytes};
    std::vector<uint32_t> indexCounts(subMeshCount);
    uint64_t indices = 0;
    for (uint32_t s = 0; s < subMeshCount; ++s) {
        indexCounts[s] = reader.U32();
        if (indexCounts[s] % 3 != 0)
            return fail("sub-mesh " + std::to_string(s) + " holds " +
                        std::to_string(indexCounts[s]) + " indices, not whole triangles");
        indices += indexCounts[s];
    }
    const uint64_t floatsPerVertex = 3 + ((streams & kNormals) ? 3 : 0) +
                                     ((streams & kUvs) ? 2 : 0) + ((streams & kColors) ? 4 : 0);
    // Three vertices with normals and one triangle give 28 + 4 + 3 * 6 * 4 + 3 * 4 = 116 bytes.
    // The match must be exact, and everything read after this point relies on it to stay within
    // the buffer.
    const uint64_t expected =
        kHeaderBytes + countsBytes + uint64_t(vertexCount) * floatsPerVertex * 4 + indices * 4;
    if (uint64_t(bytes.size()) != expected)
        return fail("size " + std::to_string(bytes.size()) + " bytes where its counts make " +
                    std::to_string(expected));
    if (Crc(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes) != crc)
        return fail("damaged (checksum mismatch)");

    // Only the file name without its extension is kept: "models/rock.mesh" names the mesh "rock".
    auto mesh = std::make_shared<Mesh>(std::filesystem::path(name).stem().string());
    std::vector<Vector3> v3;
    if (!reader.Floats(v3, vertexCount)) return fail("a vertex position is not a finite number");
    // The move leaves v3 in an unspecified state, which is fine for the normals below because
    // Floats sizes and fills it again.
    mesh->SetVertices(std::move(v3));
    if (streams & kNormals) {
        if (!reader.Floats(v3, vertexCount)) return fail("a normal is not a finite number");
        mesh->SetNormals(std::move(v3));
    }
    if (streams & kUvs) {
        std::vector<Vector2> uv;
        if (!reader.Floats(uv, vertexCount)) return fail("a uv is not a finite number");
        mesh->SetUVs(std::move(uv));
    }
    if (streams & kColors) {
        std::vector<Color> colors;
        if (!reader.Floats(colors, vertexCount)) return fail("a colour is not a finite number");
        mesh->SetColors(std::move(colors));
    }
    for (uint32_t s = 0; s < subMeshCount; ++s) {
        std::vector<uint32_t> list(indexCounts[s]);
        if (!list.empty()) std::memcpy(list.data(), reader.at, list.size() * 4);
        reader.at += list.size() * 4;
        // An index equal to vertexCount is already out of range: with 4 vertices the last valid
        // one is 3.
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] >= vertexCount)
                return fail("sub-mesh " + std::to_string(s) + " index " + std::to_string(i) +
                            " is " + std::to_string(list[i]) + ", past the " +
                            std::to_string(vertexCount) + " vertices");
        mesh->SetTriangles(std::move(list), int(s));
    }
    // Must come after the loop above, as the normals are summed from the triangles.
    if (!(streams & kNormals)) mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> MeshBinary::Load(const std::filesystem::path& file, std::string& error) {
    std::string readError;
    auto bytes = AtomicFile::Read(file, &readError, kMaxBytes);
    if (!bytes) {
        error = file.string() + ": " + readError;
        return nullptr;
    }
    // The path serves twice here: it opens the error text and supplies the mesh name.
    return Decode(*bytes, file.string(), error);
}

} // namespace engine
