#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace engine

// The carvable top of a trunk section: a mesh of the surface, its two end faces and the groove
// the chisel cuts, grown one profile row per dig point from the near end to the far end. Its
// origin is the section's near end on the top surface, z along the section, y up. Mesh part 0
// (inner wood) holds the dug rows, part 1 (outer wood) the untouched surface and the end faces.
//
// The lists below are always what a full rebuild from Face1, Face2 and Wave would give, but a
// dig point only patches their tails (and the mesh's changed ranges), so one carving step costs
// the same however long the groove already is. The Generate* operations still rebuild
// everything from scratch.
class DugWaveScript : public engine::Component {
public:
    float DepthMax = 0.3f;
    float Width = 1.0f;
    float LenghtMax = 12.0f;

    std::vector<engine::Vector3> Face1;
    std::vector<engine::Vector3> Face2;
    std::vector<engine::Vector3> Wave;
    std::vector<engine::Vector3> Vertices;
    std::vector<engine::Vector2> Face1_UVs;
    std::vector<engine::Vector2> Face2_UVs;
    std::vector<engine::Vector2> Wave_UVs;
    std::vector<engine::Vector2> UVs;
    std::vector<int32_t> TrianglesMat1; // outer material, mesh part 1
    std::vector<int32_t> TrianglesMat2; // inner material, mesh part 0

    engine::Ref<engine::MeshFilter> DugObjectMeshFilter;
    engine::Ref<engine::MeshRenderer> DugObjectMeshRenderer;

    bool FirstPointAdded = false;
    bool lastPointAdded = false;

    DugWaveScript();
    ~DugWaveScript() override;

    // Builds the uncut mesh from Width, LenghtMax and DepthMax.
    void Init();
    // A dig point `Depth` below the surface (<= 0: at the surface) at `Lenght` from the near end.
    void AddPortion(float Depth, float Lenght);
    // Lowers the top edge (vertices 2 and 3) of an end face to -Depth.
    void SetFaceDepth(std::vector<engine::Vector3>& Face, float Depth);

    void GenerateVertices();
    void GenerateTriangles();
    void GenerateUVs();
    void GenerateMesh();

    // The mesh shown by the filter (null before the first build).
    const std::shared_ptr<engine::Mesh>& mesh() const { return m_Mesh; }

protected:
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }

private:
    // Inserts vertices (with their uvs) into Wave just before its last four.
    void InsertBeforeLastFour(std::initializer_list<engine::Vector3> rows,
                              std::initializer_list<engine::Vector2> uvs);
    void MarkWaveChanged(size_t waveIndex);
    // Brings Vertices, UVs, the triangle lists and the mesh up to date with what changed since
    // the last flush.
    void FlushChanges();
    bool FindMeshComponents();
    void AppendStripTriangle(size_t k);
    engine::Vector3 WaveVertexNormal(size_t j) const;
    void FaceNormals(size_t first, engine::Vector3 out[4]) const;

    std::shared_ptr<engine::Mesh> m_Mesh;
    // Which list each surface-strip triangle k went to (1: TrianglesMat2), for patching tails.
    std::vector<uint8_t> m_StripInner;
    // Lowest Wave index changed since the last flush (SIZE_MAX: none), and changed faces.
    size_t m_WaveDirtyFrom = SIZE_MAX;
    bool m_Face1Dirty = false;
    bool m_Face2Dirty = false;
    std::vector<engine::Vector3> m_NormalScratch;
    std::vector<uint32_t> m_IndexScratch;
};
