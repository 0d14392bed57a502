#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A run of a sub-mesh's triangles that lie close together, with the box around them: the
// renderer tests each against the view and draws only those that reach into it.
struct DrawChunk {
    uint32_t firstIndex = 0; // into the sub-mesh's drawn index list
    uint32_t indexCount = 0;
    Bounds bounds; // local space
};

// Geometry kept on the CPU (vertices, normals, uvs, colours, sub-meshes as triangle lists) and
// mirrored on the GPU. Each array tracks the range that changed since the last upload, so a
// mesh rebuilt a little every frame sends only what moved; GPU buffers grow geometrically so a
// growing mesh reallocates (and re-sends everything) only now and then.
//
// Front faces wind clockwise as the viewer sees them; normals follow Cross(b - a, c - a).
class Mesh {
public:
    // Bookkeeping of GPU traffic since the mesh was made (or the stats reset).
    struct UploadStats {
        uint64_t bytes = 0;          // bytes sent with glBufferData / glBufferSubData
        uint32_t allocations = 0;    // buffers (re)allocated
        uint32_t partialUploads = 0; // glBufferSubData calls
    };

    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}
    ~Mesh();
    // Copies the CPU side; the copy gets GPU buffers of its own on first draw.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    // Takes the arrays and the GPU buffers; the source is left empty.
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    std::string name;

    int vertexCount() const { return int(m_Vertices.size()); }
    const std::vector<Vector3>& vertices() const { return m_Vertices; }
    const std::vector<Vector3>& normals() const { return m_Normals; }
    const std::vector<Vector2>& uv() const { return m_Uv; }
    const std::vector<Color>& colors() const { return m_Colors; }

    // Whole arrays. Setting the vertices recalculates the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);

    // Writes `count` elements at `start`, growing the array when they reach past its end (the
    // gap, if any, is zero-filled). Only this range is sent on the next upload. The bounds
    // grow to hold new vertices; call RecalculateBounds after moving vertices inward.
    void SetVertices(const Vector3* data, size_t start, size_t count);
    void SetNormals(const Vector3* data, size_t start, size_t count);
    void SetUVs(const Vector2* data, size_t start, size_t count);
    void SetColors(const Color* data, size_t start, size_t count);
    // Cuts every vertex array to `count` elements (a shrinking mesh sends nothing for it).
    void ResizeVertices(size_t count);

    int subMeshCount() const { return int(m_SubMeshes.size()); }
    void SetSubMeshCount(int count);
    // An empty list for a sub-mesh that does not exist.
    const std::vector<uint32_t>& GetTriangles(int subMesh) const;
    // Replaces a sub-mesh's triangle list (adding sub-meshes up to `subMesh` when needed).
    // Rejected with a warning when the count is not a multiple of 3 or subMesh is negative.
    bool SetTriangles(std::vector<uint32_t> triangles, int subMesh = 0);
    // Writes `count` indices at `start` of the list, growing it as needed; `start` and `count`
    // must be multiples of 3.
    bool SetTriangles(const uint32_t* data, size_t start, size_t count, int subMesh = 0);
    // Cuts a sub-mesh's list to `count` indices (a multiple of 3).
    bool ResizeTriangles(size_t count, int subMesh = 0);
    size_t triangleCount() const; // over every sub-mesh

    // Drops all data; GPU buffers are kept to be reused.
    void Clear();

    // Smooth normals from the triangles: each vertex gets the area-weighted sum of the faces
    // that use it (split vertices stay split, so hard edges stay hard).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return m_Bounds; }
    void SetBounds(const Bounds& b) { m_Bounds = b; }

    // Splits every sub-mesh of more than twice `trianglesPerChunk` triangles into chunks of
    // nearby triangles (halving the longest side of their box until each holds at most that
    // many), each with its own bounds, so a large mesh seen in part (a landscape) sends only
    // the triangles near the view. What the mesh is does not change: `GetTriangles` gives the
    // lists as they were set; only the order the GPU holds them in is derived, and a chunk
    // keeps its triangles in their list order. An edit redoes the split when next drawn, so
    // this is for meshes that change seldom. 0 turns it off.
    void SplitForCulling(uint32_t trianglesPerChunk);
    uint32_t trianglesPerChunk() const { return m_ChunkTriangles; }
    // The chunks of a sub-mesh, in drawn index order (empty when it is not split).
    const std::vector<DrawChunk>& Chunks(int subMesh);
    // A sub-mesh's triangles in the order they are drawn: the set list, or grouped by chunk.
    const std::vector<uint32_t>& DrawnTriangles(int subMesh);

    // A hint that the mesh changes often: its buffers are made for frequent updates.
    void MarkDynamic() { m_Dynamic = true; }
    // Grows at every change of the vertex positions (colliders built from the mesh follow it).
    uint64_t verticesVersion() const { return m_VerticesVersion; }
    bool isDynamic() const { return m_Dynamic; }

    // GPU side, used by the renderer with a current GL context.
    // Sends what changed; false when there is nothing to draw.
    bool Upload();
    // Binds the vertex arrays and draws one sub-mesh's triangles. Returns the triangles drawn
    // (0 when the sub-mesh is empty or refers to missing vertices).
    uint32_t DrawSubMesh(int subMesh);
    // Draws `indexCount` indices from `firstIndex` of the drawn list (a run of chunks).
    uint32_t DrawSubMeshRange(int subMesh, uint32_t firstIndex, uint32_t indexCount);
    const UploadStats& uploadStats() const { return m_Stats; }
    void ResetUploadStats() { m_Stats = {}; }

private:
    uint64_t m_VerticesVersion = 0;
    // A half-open range of elements changed since the last upload.
    struct DirtyRange {
        size_t begin = SIZE_MAX;
        size_t end = 0;
        void Add(size_t b, size_t e) {
            if (b < begin) begin = b;
            if (e > end) end = e;
        }
        bool Any() const { return begin < end; }
        void Reset() { *this = {}; }
    };
    struct GpuBuffer {
        uint32_t handle = 0;
        size_t capacityBytes = 0;
        DirtyRange dirty; // in elements
    };
    struct SubMesh {
        std::vector<uint32_t> indices;
        GpuBuffer gpu;
        uint32_t maxIndex = 0; // an upper bound on the indices in use
        bool maxIndexExact = true;
        // When split: the indices by chunk (what the GPU holds) and the chunks.
        std::vector<uint32_t> drawIndices;
        std::vector<DrawChunk> chunks;
        const std::vector<uint32_t>& drawn() const {
            return chunks.empty() ? indices : drawIndices;
        }
    };
    enum Stream { Positions = 0, Normals = 1, Uvs = 2, Colors = 3, StreamCount = 4 };

    template <class T>
    void WriteRange(std::vector<T>& array, Stream stream, const T* data, size_t start,
                    size_t count);
    void MarkAllDirty();
    void ResetGpu();
    bool UploadStream(GpuBuffer& buffer, uint32_t target, const void* data, size_t elementSize,
                      size_t elementCount);
    void TakeFrom(Mesh& other) noexcept;
    static void CopyCpuSide(SubMesh& to, const SubMesh& from);
    void SplitSubMesh(SubMesh& sub);
    void RefreshChunks();
    void TouchChunks() {
        if (m_ChunkTriangles) m_ChunksStale = true;
    }

    std::vector<Vector3> m_Vertices;
    std::vector<Vector3> m_Normals;
    std::vector<Vector2> m_Uv;
    std::vector<Color> m_Colors;
    std::vector<SubMesh> m_SubMeshes;
    Bounds m_Bounds;
    bool m_Dynamic = false;
    uint32_t m_ChunkTriangles = 0;
    bool m_ChunksStale = false; // vertices or triangles changed since the split

    uint32_t m_Generation = 0; // GL context the handles below belong to
    uint32_t m_Vao = 0;
    GpuBuffer m_Streams[StreamCount];
    bool m_StreamBound[StreamCount] = {}; // stream has an array attached in the VAO
    bool m_WarnedMismatch = false;
    UploadStats m_Stats;
};

} // namespace engine
