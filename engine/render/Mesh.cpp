/*
 * Keeps vertex arrays and triangle lists in memory and mirrors them into GL buffers on demand.
 * Setters change the CPU copy and mark the touched range dirty; Upload sends those ranges, and the
 * draw methods then use the buffers, so Upload has to succeed in the current context before a
 * draw. The GPU handles belong to one context generation and are made anew when that no longer
 * matches. A mesh can also be split into spatially compact chunks, which reorders the uploaded
 * index list but leaves the list set by the caller as it was.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Smallest store for a buffer expected to grow: 48 bytes of dynamic data get 256, so the first few
// additions need no new allocation.
constexpr size_t kMinimumCapacityBytes = 256;

// What a shader reads for an attribute the mesh does not have.
void SetConstantAttribute(int stream) {
    // The numbers match the stream order in Upload: 1 is the normal (pointing up), 2 the texture
    // coordinate, 3 the colour. White leaves a product with the vertex colour unchanged. Positions
    // have no default, as a mesh without them is not uploaded.
    switch (stream) {
    case 1:
        glVertexAttrib4f(1, 0.0f, 1.0f, 0.0f, 0.0f);
        break;
    case 2:
        glVertexAttrib4f(2, 0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case 3:
        glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
        break;
    default:
        break;
    }
}

// An empty list gives 0, the same as a list that uses vertex 0 alone.
uint32_t MaxOf(const uint32_t* data, size_t count) {
    uint32_t m = 0;
    for (size_t i = 0; i < count; ++i)
        m = std::max(m, data[i]);
    return m;
}

} // namespace

// The gpu member is left out on purpose: two meshes holding one handle would both delete it.
void Mesh::CopyCpuSide(SubMesh& to, const SubMesh& from) {
    to.indices = from.indices;
    to.maxIndex = from.maxIndex;
    to.maxIndexExact = from.maxIndexExact;
    to.drawIndices = from.drawIndices;
    to.chunks = from.chunks;
}

Mesh::~Mesh() {
    ResetGpu();
}

Mesh::Mesh(const Mesh& other)
    : name(other.name), m_Vertices(other.m_Vertices), m_Normals(other.m_Normals), m_Uv(other.m_Uv),
      m_Colors(other.m_Colors), m_Bounds(other.m_Bounds), m_Dynamic(other.m_Dynamic),
      m_ChunkTriangles(other.m_ChunkTriangles), m_ChunksStale(other.m_ChunksStale) {
    m_SubMeshes.resize(other.m_SubMeshes.size());
    for (size_t i = 0; i < m_SubMeshes.size(); ++i)
        CopyCpuSide(m_SubMeshes[i], other.m_SubMeshes[i]);
}

// Unlike the copy constructor, this mesh may already have buffers. They are kept and refilled,
// which is why everything is marked dirty at the end.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    ++m_VerticesVersion;
    m_Vertices = other.m_Vertices;
    m_Normals = other.m_Normals;
    m_Uv = other.m_Uv;
    m_Colors = other.m_Colors;
    m_Bounds = other.m_Bounds;
    m_Dynamic = other.m_Dynamic;
    m_ChunkTriangles = other.m_ChunkTriangles;
    m_ChunksStale = other.m_ChunksStale;
    SetSubMeshCount(other.subMeshCount());
    for (size_t i = 0; i < m_SubMeshes.size(); ++i)
        CopyCpuSide(m_SubMeshes[i], other.m_SubMeshes[i]);
    MarkAllDirty();
    return *this;
}

Mesh::Mesh(Mesh&& other) noexcept {
    TakeFrom(other);
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        // The old handles have to be deleted before TakeFrom overwrites them, or nothing could
        // free them any more.
        ResetGpu();
        TakeFrom(other);
    }
    return *this;
}

// Moves the arrays and the GPU objects together. This mesh must hold no handles of its own at this
// point.
void Mesh::TakeFrom(Mesh& other) noexcept {
    name = std::move(other.name);
    ++m_VerticesVersion;
    // The source loses its vertices, so its version has to move as well.
    ++other.m_VerticesVersion;
    m_Vertices = std::move(other.m_Vertices);
    m_Normals = std::move(other.m_Normals);
    m_Uv = std::move(other.m_Uv);
    m_Colors = std::move(other.m_Colors);
    m_SubMeshes = std::move(other.m_SubMeshes);
    m_Bounds = other.m_Bounds;
    m_Dynamic = other.m_Dynamic;
    m_ChunkTriangles = other.m_ChunkTriangles;
    m_ChunksStale = other.m_ChunksStale;
    // The generation travels with the handles, since it says which context they are valid in.
    // Exchanging instead of copying leaves one owner for each object.
    m_Generation = std::exchange(other.m_Generation, 0u);
    m_Vao = std::exchange(other.m_Vao, 0u);
    for (int s = 0; s < StreamCount; ++s) {
        m_Streams[s] = std::exchange(other.m_Streams[s], GpuBuffer{});
        m_StreamBound[s] = std::exchange(other.m_StreamBound[s], false);
    }
    m_WarnedMismatch = other.m_WarnedMismatch;
    m_Stats = other.m_Stats;
    // The sub-mesh handles went over with the vector. Clearing makes the source certainly empty,
    // which a standard move assignment alone does not promise.
    other.m_SubMeshes.clear();
    other.m_Vertices.clear();
    other.m_Normals.clear();
    other.m_Uv.clear();
    other.m_Colors.clear();
    other.m_Bounds = Bounds();
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    TouchChunks();
    ++m_VerticesVersion;
    m_Vertices = std::move(vertices);
    m_Streams[Positions].dirty.Add(0, m_Vertices.size());
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    m_Normals = std::move(normals);
    m_Streams[Normals].dirty.Add(0, m_Normals.size());
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    m_Uv = std::move(uv);
    m_Streams[Uvs].dirty.Add(0, m_Uv.size());
}

void Mesh::SetColors(std::vector<Color> colors) {
    m_Colors = std::move(colors);
    m_Streams[Colors].dirty.Add(0, m_Colors.size());
}

// Writes `count` elements at `start` and grows the array when needed. `data` must not point into
// the same array, because the resize can move it.
template <class T>
void Mesh::WriteRange(std::vector<T>& array, Stream stream, const T* data, size_t start,
                      size_t count) {
    const size_t oldSize = array.size();
    if (start + count > oldSize) array.resize(start + count);
    if (count > 0) std::copy(data, data + count, array.begin() + ptrdiff_t(start));
    // A write past the old end also marks the gap: with 10 elements, start 15 and count 5, the
    // range is 10 to 20, so the filler elements 10 to 14 reach the GPU too.
    m_Streams[stream].dirty.Add(std::min(start, oldSize), start + count);
}

void Mesh::SetVertices(const Vector3* data, size_t start, size_t count) {
    TouchChunks();
    ++m_VerticesVersion;
    // Has to be read before WriteRange fills the array.
    const bool wasEmpty = m_Vertices.empty();
    WriteRange(m_Vertices, Positions, data, start, count);
    // Starts the box at the first point, as growing a default box would also take in wherever that
    // one lies. Later writes can enlarge the box but not shrink it: after moving outer vertices
    // inwards, RecalculateBounds gives the tight one.
    if (wasEmpty && count > 0) m_Bounds = Bounds(data[0], Vector3::zero());
    for (size_t i = 0; i < count; ++i)
        m_Bounds.Encapsulate(data[i]);
}

void Mesh::SetNormals(const Vector3* data, size_t start, size_t count) {
    WriteRange(m_Normals, Normals, data, start, count);
}

void Mesh::SetUVs(const Vector2* data, size_t start, size_t count) {
    WriteRange(m_Uv, Uvs, data, start, count);
}

void Mesh::SetColors(const Color* data, size_t start, size_t count) {
    WriteRange(m_Colors, Colors, data, start, count);
}

void Mesh::ResizeVertices(size_t count) {
    TouchChunks();
    auto resize = [&](auto& array, Stream stream, auto fill) {
        // An optional attribute the mesh does not have stays missing, so the shader goes on
        // reading its constant default.
        if (array.empty() && stream != Positions) return;
        const size_t old = array.size();
        array.resize(count, fill);
        // Shrinking marks nothing, since the remaining elements are unchanged.
        if (count > old) m_Streams[stream].dirty.Add(old, count);
    };
    resize(m_Vertices, Positions, Vector3::zero());
    resize(m_Normals, Normals, Vector3::zero());
    resize(m_Uv, Uvs, Vector2::zero());
    resize(m_Colors, Colors, Color::white());
}

void Mesh::SetSubMeshCount(int count) {
    TouchChunks();
    count = std::max(0, count);
    // Buffers of dropped sub-meshes belong to the context that made them.
    for (size_t i = size_t(count); i < m_SubMeshes.size(); ++i) {
        GpuBuffer& gpu = m_SubMeshes[i].gpu;
        // In another context the same number may name an unrelated buffer, so a handle that is not
        // owned is dropped without a delete.
        if (gpu.handle && GlContext::Owns(m_Generation)) glDeleteBuffers(1, &gpu.handle);
    }
    m_SubMeshes.resize(size_t(count));
}

// Gives the triangles in the order they were set; DrawnTriangles gives the order in which they are
// drawn.
const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<uint32_t> empty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return empty;
    return m_SubMeshes[size_t(subMesh)].indices;
}

// Replaces the whole list. A rejected call changes nothing. Missing sub-meshes below `subMesh` are
// created empty, and Upload and the draw methods skip those.
bool Mesh::SetTriangles(std::vector<uint32_t> triangles, int subMesh) {
    if (subMesh < 0 || triangles.size() % 3 != 0) {
        Log::Warning("Mesh '", name, "': SetTriangles rejected (sub-mesh ", subMesh, ", ",
                     triangles.size(), " indices, not a multiple of 3)");
        return false;
    }
    TouchChunks();
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    // Taken after the resize above, which can move the sub-meshes.
    SubMesh& sub = m_SubMeshes[size_t(subMesh)];
    sub.maxIndex = MaxOf(triangles.data(), triangles.size());
    sub.maxIndexExact = true;
    sub.indices = std::move(triangles);
    sub.gpu.dirty.Add(0, sub.indices.size());
    return true;
}

bool Mesh::SetTriangles(const uint32_t* data, size_t start, size_t count, int subMesh) {
    if (subMesh < 0 || start % 3 != 0 || count % 3 != 0) {
        Log::Warning("Mesh '", name, "': SetTriangles rejected (sub-mesh ", subMesh, ", start ",
                     start, ", count ", count, ", not multiples of 3)");
        return false;
    }
    TouchChunks();
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    SubMesh& sub = m_SubMeshes[size_t(subMesh)];
    const size_t oldSize = sub.indices.size();
    if (start < oldSize) sub.maxIndexExact = false; // overwritten indices may have held the max
    if (start + count > oldSize) sub.indices.resize(start + count, 0);
    if (count > 0) std::copy(data, data + count, sub.indices.begin() + ptrdiff_t(start));
    // Without a rescan this is an upper bound. If the old list reached vertex 9 and that index is
    // overwritten by a 4, maxIndex stays 9 and is marked inexact; DrawSubMeshRange counts again if
    // 9 turns out to be too high. A pure append stays exact, as the zeros filling a gap cannot
    // raise the maximum.
    sub.maxIndex = std::max(sub.maxIndex, MaxOf(data, count));
    sub.gpu.dirty.Add(std::min(start, oldSize), start + count);
    return true;
}

bool Mesh::ResizeTriangles(size_t count, int subMesh) {
    if (subMesh < 0 || count % 3 != 0) {
        Log::Warning("Mesh '", name, "': ResizeTriangles rejected (sub-mesh ", subMesh, ", ", count,
                     " indices)");
        return false;
    }
    TouchChunks();
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    SubMesh& sub = m_SubMeshes[size_t(subMesh)];
    const size_t old = sub.indices.size();
    // New triangles use vertex 0 three times, so they have no area and draw nothing until they are
    // written.
    sub.indices.resize(count, 0);
    if (count > old) sub.gpu.dirty.Add(old, count);
    if (count < old) sub.maxIndexExact = false;
    return true;
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (const SubMesh& s : m_SubMeshes)
        n += s.indices.size() / 3;
    return n;
}

// Sub-meshes and GPU buffers stay, so refilling the mesh can reuse their storage.
void Mesh::Clear() {
    TouchChunks();
    ++m_VerticesVersion;
    m_Vertices.clear();
    m_Normals.clear();
    m_Uv.clear();
    m_Colors.clear();
    for (SubMesh& s : m_SubMeshes) {
        s.indices.clear();
        s.maxIndex = 0;
        s.maxIndexExact = true;
    }
    m_Bounds = Bounds();
}

// Each vertex gets the normalised sum of the faces around it, so shared vertices shade smoothly
// and duplicated ones keep a hard edge. Faces of area 2 and 0.5 add vectors of length 4 and 1.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_Vertices.size(), Vector3::zero());
    const size_t n = m_Vertices.size();
    for (const SubMesh& sub : m_SubMeshes) {
        const std::vector<uint32_t>& idx = sub.indices;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
            // A triangle with an index outside the vertices is left out, as reading its corners
            // would run past the array.
            if (a >= n || b >= n || c >= n) continue;
            // Unnormalised: its length is twice the triangle's area, which weights the sum.
            const Vector3 face =
                Vector3::Cross(m_Vertices[b] - m_Vertices[a], m_Vertices[c] - m_Vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vector3& v : normals) {
        const float len = v.magnitude();
        // Unused vertices, and those whose faces cancel out, have no direction to normalise and
        // point up. A length that is not a number fails the test and ends up here too.
        v = len > 1e-12f ? v / len : Vector3::up();
    }
    SetNormals(std::move(normals));
}

void Mesh::RecalculateBounds() {
    if (m_Vertices.empty()) {
        m_Bounds = Bounds();
        return;
    }
    Vector3 lo = m_Vertices[0], hi = m_Vertices[0];
    for (const Vector3& v : m_Vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_Bounds.SetMinMax(lo, hi);
}

void Mesh::MarkAllDirty() {
    m_Streams[Positions].dirty.Add(0, m_Vertices.size());
    m_Streams[Normals].dirty.Add(0, m_Normals.size());
    m_Streams[Uvs].dirty.Add(0, m_Uv.size());
    m_Streams[Colors].dirty.Add(0, m_Colors.size());
    for (SubMesh& s : m_SubMeshes)
        s.gpu.dirty.Add(0, s.indices.size());
}

// Forgets all GPU objects and deletes them if their context is still the current one. The CPU data
// stays, so Upload can build everything again.
void Mesh::ResetGpu() {
    const bool owned = GlContext::Owns(m_Generation);
    if (owned && m_Vao) glDeleteVertexArrays(1, &m_Vao);
    m_Vao = 0;
    for (GpuBuffer& b : m_Streams) {
        if (owned && b.handle) glDeleteBuffers(1, &b.handle);
        b = {};
    }
    for (SubMesh& s : m_SubMeshes) {
        if (owned && s.gpu.handle) glDeleteBuffers(1, &s.gpu.handle);
        s.gpu = {};
    }
    // The flags describe the deleted vertex array; a new one starts with every attribute disabled.
    for (bool& bound : m_StreamBound)
        bound = false;
    m_Generation = 0;
}

// Zero turns splitting off: the refresh then clears the chunks and the index list goes back to the
// order it was set in.
void Mesh::SplitForCulling(uint32_t trianglesPerChunk) {
    m_ChunkTriangles = trianglesPerChunk;
    m_ChunksStale = true;
    RefreshChunks();
}

// An empty list for a valid sub-mesh means it was not split and is drawn whole. The reference
// holds until the chunks are next rebuilt or the sub-meshes change.
const std::vector<DrawChunk>& Mesh::Chunks(int subMesh) {
    static const std::vector<DrawChunk> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    RefreshChunks();
    return m_SubMeshes[size_t(subMesh)].chunks;
}

const std::vector<uint32_t>& Mesh::DrawnTriangles(int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) return GetTriangles(subMesh);
    RefreshChunks();
    return m_SubMeshes[size_t(subMesh)].drawn();
}

void Mesh::RefreshChunks() {
    if (!m_ChunksStale) return;
    m_ChunksStale = false;
    for (SubMesh& sub : m_SubMeshes) {
        SplitSubMesh(sub);
        // The GPU list changes order (or goes back to the set one): send it whole.
        sub.gpu.dirty.Add(0, sub.indices.size());
    }
}

// Sorts the triangles into compact groups, writes them group by group to drawIndices and records a
// range and box for each. Every early return leaves both lists empty, which stands for no split.
// With 100 triangles per chunk, 200 are left whole, while 201 become parts of 100, 50 and 51.
void Mesh::SplitSubMesh(SubMesh& sub) {
    sub.chunks.clear();
    sub.drawIndices.clear();
    const size_t triangles = sub.indices.size() / 3;
    const size_t n = m_Vertices.size();
    if (m_ChunkTriangles == 0 || triangles <= size_t(m_ChunkTriangles) * 2) return;
    // The code below reads m_Vertices through these indices without further checks.
    if (MaxOf(sub.indices.data(), sub.indices.size()) >= n) return; // not drawn at all
    const uint32_t* idx = sub.indices.data();
    std::vector<Vector3> centre(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        centre[t] =
            (m_Vertices[idx[t * 3]] + m_Vertices[idx[t * 3 + 1]] + m_Vertices[idx[t * 3 + 2]]) /
            3.0f;
        // A position that is not a number has no place to sort by: such a mesh is drawn whole.
        if (!std::isfinite(centre[t].x + centre[t].y + centre[t].z)) return;
    }
    std::vector<uint32_t> order(triangles);
    for (size_t t = 0; t < triangles; ++t)
        order[t] = uint32_t(t);
    // Halves the longest side of the centres' box at the median until a part is small enough:
    // the parts hold alike counts wherever the triangles are dense.
    struct Part {
        size_t begin, end;
    };
    std::vector<Part> stack{{0, triangles}};
    std::vector<Part> leaves;
    while (!stack.empty()) {
        const Part p = stack.back();
        stack.pop_back();
        if (p.end - p.begin <= m_ChunkTriangles) {
            leaves.push_back(p);
            continue;
        }
        Vector3 lo = centre[order[p.begin]], hi = lo;
        for (size_t i = p.begin; i < p.end; ++i) {
            lo = Vector3::Min(lo, centre[order[i]]);
            hi = Vector3::Max(hi, centre[order[i]]);
        }
        const Vector3 size = hi - lo;
        // On equal sides x goes before y and y before z: a size of (2, 5, 5) is split along y.
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
        // Splitting by count and not by position guarantees an end: a part here has at least two
        // triangles, so both halves are non-empty and smaller, even if all centres coincide.
        const size_t mid = p.begin + (p.end - p.begin) / 2;
        std::nth_element(order.begin() + ptrdiff_t(p.begin), order.begin() + ptrdiff_t(mid),
                         order.begin() + ptrdiff_t(p.end), [&](uint32_t a, uint32_t b) {
                             const float ca = centre[a][axis], cb = centre[b][axis];
                             // Equal centres are ordered by triangle number, so the same mesh
                             // gives the same chunks each time. Values that are not numbers were
                             // turned away above, as they would break the ordering nth_element
                             // requires.
                             return ca < cb || (ca == cb && a < b);
                         });
        // The upper half waits while the lower one is split, so the leaves come out in the
        // order of a walk through the box: neighbouring chunks stay neighbours in the list.
        stack.push_back({mid, p.end});
        stack.push_back({p.begin, mid});
    }
    sub.drawIndices.reserve(sub.indices.size());
    sub.chunks.reserve(leaves.size());
    for (const Part& p : leaves) {
        // Within a chunk the triangles go back to the order they were set in.
        std::sort(order.begin() + ptrdiff_t(p.begin), order.begin() + ptrdiff_t(p.end));
        DrawChunk chunk;
        // Counted in indices, not bytes: parts of 100, 50 and 51 triangles start at 0, 300 and
        // 450.
        chunk.firstIndex = uint32_t(sub.drawIndices.size());
        chunk.indexCount = uint32_t((p.end - p.begin) * 3);
        // The box is built from the corners, since triangles reach beyond their centres. Boxes of
        // neighbouring chunks can therefore overlap.
        Vector3 lo = m_Vertices[idx[size_t(order[p.begin]) * 3]], hi = lo;
        for (size_t i = p.begin; i < p.end; ++i) {
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = idx[size_t(order[i]) * 3 + size_t(k)];
                sub.drawIndices.push_back(v);
                lo = Vector3::Min(lo, m_Vertices[v]);
                hi = Vector3::Max(hi, m_Vertices[v]);
            }
        }
        chunk.bounds.SetMinMax(lo, hi);
        sub.chunks.push_back(chunk);
    }
}

// Brings one buffer up to date and returns true when its storage was allocated again. For
// GL_ELEMENT_ARRAY_BUFFER the mesh's vertex array must be bound, because that binding is part of
// its state.
bool Mesh::UploadStream(GpuBuffer& buffer, uint32_t target, const void* data, size_t elementSize,
                        size_t elementCount) {
    const size_t bytes = elementSize * elementCount;
    if (!buffer.handle) glGenBuffers(1, &buffer.handle);
    glBindBuffer(target, buffer.handle);
    if (bytes > buffer.capacityBytes) {
        // A buffer that already had to grow once is treated as growing: double it so that a
        // mesh extended every frame reallocates only a logarithmic number of times.
        const bool growing = m_Dynamic || buffer.capacityBytes > 0;
        // A growing buffer of 1000 bytes that needs 1200 gets 2000. The first allocation of a mesh
        // that is not dynamic is exact.
        const size_t capacity =
            growing ? std::max({bytes, buffer.capacityBytes * 2, kMinimumCapacityBytes}) : bytes;
        glBufferData(target, GLsizeiptr(capacity), nullptr,
                     growing ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        glBufferSubData(target, 0, GLsizeiptr(bytes), data);
        buffer.capacityBytes = capacity;
        m_Stats.allocations++;
        m_Stats.bytes += bytes;
        // The whole array was just sent, so nothing is left to update.
        buffer.dirty.Reset();
        return true;
    }
    if (buffer.dirty.Any()) {
        const size_t b = buffer.dirty.begin;
        // The array may have shrunk since the range was marked. With 4-byte elements, a range of
        // 10 to 20 and 15 elements left, 20 bytes are sent at offset 40.
        const size_t e = std::min(buffer.dirty.end, elementCount);
        if (b < e) {
            glBufferSubData(target, GLintptr(b * elementSize), GLsizeiptr((e - b) * elementSize),
                            static_cast<const unsigned char*>(data) + b * elementSize);
            m_Stats.partialUploads++;
            m_Stats.bytes += (e - b) * elementSize;
        }
        buffer.dirty.Reset();
    }
    return false;
}

// Needs a live context and at least one vertex. Call it after changes and before drawing; without
// changes it sends no data.
bool Mesh::Upload() {
    if (m_Vertices.empty() || !GlContext::IsAlive()) return false;
    // True on the first upload and after the context was replaced. New buffers start empty, so all
    // data is marked to be sent again.
    if (!GlContext::Owns(m_Generation)) {
        ResetGpu();
        m_Generation = GlContext::Current();
        glGenVertexArrays(1, &m_Vao);
        MarkAllDirty();
    }
    // Has to come before the index upload below, as it rewrites the drawn lists and marks them
    // dirty.
    RefreshChunks();
    glBindVertexArray(m_Vao);
    const size_t n = m_Vertices.size();
    const void* data[StreamCount] = {m_Vertices.data(), m_Normals.data(), m_Uv.data(),
                                     m_Colors.data()};
    const size_t sizes[StreamCount] = {m_Vertices.size(), m_Normals.size(), m_Uv.size(),
                                       m_Colors.size()};
    const size_t elementSize[StreamCount] = {sizeof(Vector3), sizeof(Vector3), sizeof(Vector2),
                                             sizeof(Color)};
    const int components[StreamCount] = {3, 3, 2, 4};
    for (int s = 0; s < StreamCount; ++s) {
        // An attribute array shorter than the vertices cannot be read safely: the shader gets
        // the constant default instead.
        const bool present = sizes[s] >= n;
        // The flag is shared with the warning in DrawSubMeshRange, so a broken mesh does not fill
        // the log every frame.
        if (!present && sizes[s] > 0 && !m_WarnedMismatch) {
            Log::Warning("Mesh '", name, "': attribute ", s, " has ", sizes[s], " elements for ", n,
                         " vertices; ignored");
            m_WarnedMismatch = true;
        }
        if (present) {
            const bool reallocated =
                UploadStream(m_Streams[s], GL_ARRAY_BUFFER, data[s], elementSize[s], sizes[s]);
            if (reallocated || !m_StreamBound[s]) {
                glBindBuffer(GL_ARRAY_BUFFER, m_Streams[s].handle);
                glVertexAttribPointer(GLuint(s), components[s], GL_FLOAT, GL_FALSE, 0, nullptr);
                glEnableVertexAttribArray(GLuint(s));
                m_StreamBound[s] = true;
            }
        } else if (m_StreamBound[s]) {
            // The array became too short after an earlier upload. Left enabled, the attribute
            // would go on reading the old buffer; the cleared flag makes the draw supply the
            // constant.
            glDisableVertexAttribArray(GLuint(s));
            m_StreamBound[s] = false;
        }
    }
    for (SubMesh& sub : m_SubMeshes) {
        if (sub.indices.empty()) continue;
        const std::vector<uint32_t>& drawn = sub.drawn();
        UploadStream(sub.gpu, GL_ELEMENT_ARRAY_BUFFER, drawn.data(), sizeof(uint32_t),
                     drawn.size());
    }
    return true;
}

uint32_t Mesh::DrawSubMesh(int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) return 0;
    return DrawSubMeshRange(subMesh, 0, uint32_t(m_SubMeshes[size_t(subMesh)].indices.size()));
}

// Draws part of the index list as uploaded, such as one chunk's range, and returns the number of
// triangles drawn. Zero means nothing was drawn.
uint32_t Mesh::DrawSubMeshRange(int subMesh, uint32_t firstIndex, uint32_t indexCount) {
    if (subMesh < 0 || subMesh >= subMeshCount() || !GlContext::Owns(m_Generation)) return 0;
    SubMesh& sub = m_SubMeshes[size_t(subMesh)];
    if (sub.indices.empty() || !sub.gpu.handle) return 0;
    // Whole triangles inside the list only.
    indexCount -= indexCount % 3;
    if (firstIndex % 3 != 0 || firstIndex >= sub.indices.size()) return 0;
    // For 30 indices, a start of 6 and a count of 100, the count goes to 99 and then to 24, which
    // is 8 triangles. The result stays a multiple of 3 because list size and start both are.
    indexCount = uint32_t(std::min<size_t>(indexCount, sub.indices.size() - firstIndex));
    if (indexCount == 0) return 0;
    const size_t n = m_Vertices.size();
    // An inexact maximum can be too high, so the list is scanned again before refusing to draw.
    // While the bound fits the vertices, no scan is needed.
    if (sub.maxIndex >= n && !sub.maxIndexExact) {
        sub.maxIndex = MaxOf(sub.indices.data(), sub.indices.size());
        sub.maxIndexExact = true;
    }
    // Reading a vertex beyond the buffers is undefined in GL, so one bad index stops the whole
    // sub-mesh, whatever range was asked for.
    if (sub.maxIndex >= n) {
        if (!m_WarnedMismatch) {
            Log::Warning("Mesh '", name, "': sub-mesh ", subMesh, " uses vertex ", sub.maxIndex,
                         " of ", n, "; not drawn");
            m_WarnedMismatch = true;
        }
        return 0;
    }
    glBindVertexArray(m_Vao);
    // Constant attribute values belong to the context and not to the vertex array, so another mesh
    // may have changed them since the last draw.
    for (int s = 1; s < StreamCount; ++s) {
        if (!m_StreamBound[s]) SetConstantAttribute(s);
    }
    // The vertex array remembers one index buffer, and after Upload that is the last sub-mesh
    // sent.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sub.gpu.handle);
    // With an index buffer bound, the last argument is a byte offset: index 300 starts at byte
    // 1200.
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(uintptr_t(firstIndex) * sizeof(uint32_t)));
    return indexCount / 3;
}

} // namespace engine
