/*
 * Derives one vertex array, one uv array, two index lists and a mesh from Face1, Face2 and Wave.
 * Init builds them all through the Generate* methods; later AddPortion edits Wave and the faces,
 * marks the lowest changed index, and FlushChanges carries that tail through to the mesh. Wave is
 * a triangle strip of left and right pairs whose last four vertices are the uncut remainder until
 * the groove is closed, so new rows go in before them. Wave and Wave_UVs must keep equal lengths.
 */
#include "game/track/DugWaveScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

// The vertices of Face1 and Face2 come before Wave in Vertices.
constexpr size_t kWaveBase = 8;

// Indices 0 to 3 are Face1 and 4 to 7 are Face2, so both faces must stay first in Vertices.
constexpr int32_t kFaceTriangles[12] = {0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7};

Vector3 Normalised(const Vector3& sum) {
    // The same rule as Mesh::RecalculateNormals, so patched normals match a full recompute.
    const float len = sum.magnitude();
    // Zero-area triangles sum to nothing, as at the far end once the last two rows coincide; such
    // a vertex gets the up vector instead of a division by zero.
    return len > 1e-12f ? sum / len : Vector3::up();
}

// Left unnormalised: its length is twice the triangle's area, so larger triangles weigh more in a
// summed normal.
Vector3 FaceCross(const Vector3& a, const Vector3& b, const Vector3& c) {
    return Vector3::Cross(b - a, c - a);
}

} // namespace

DugWaveScript::DugWaveScript() = default;
DugWaveScript::~DugWaveScript() = default;

void DugWaveScript::Init() {
    const float W = Width, D = DepthMax, L = LenghtMax;
    Face1 = {{-W / 2, -D, 0}, {W / 2, -D, 0}, {-W / 2, 0, 0}, {W / 2, 0, 0}};
    Face1_UVs = {{0, 0}, {1, 0}, {0, 0}, {1, 0}};
    Face2 = {{W / 2, -D, L}, {-W / 2, -D, L}, {W / 2, 0, L}, {-W / 2, 0, L}};
    Face2_UVs = {{0, L}, {1, L}, {0, L}, {1, L}};
    Wave = {{-W / 2, 0, 0}, {W / 2, 0, 0}, {-W / 2, 0, L}, {W / 2, 0, L}};
    Wave_UVs = {{1, 0}, {0, 0}, {1, L}, {0, L}};
    FirstPointAdded = false;
    lastPointAdded = false;
    GenerateVertices();
    GenerateTriangles();
    GenerateUVs();
    GenerateMesh();
}

// With LenghtMax 12, a first dig of depth 0.3 at length 4 gives Wave the rows (y, z) = (0, 0), (0,
// 4), (-0.3, 4), (0, 4), (0, 12). A second one at length 5 adds (-0.3, 5) and moves the surface
// row behind it from 4 to 5.
void DugWaveScript::AddPortion(float Depth, float Lenght) {
    if (lastPointAdded) return;
    if (std::fabs(Lenght - LenghtMax) <= 0.01f) lastPointAdded = true;
    if (Wave.size() < 4) return; // not initialised
    // The first of the last four vertices marks how far the cut has come; it is at 0 after Init,
    // so negative lengths are refused too.
    const size_t front = Wave.size() - 4;
    if (Lenght < Wave[front].z) return; // points may not go backwards

    const float d = std::max(Depth, 0.0f);
    const float W = Width;
    bool closing = false;

    if (!FirstPointAdded) {
        if (lastPointAdded) {
            // The very first point already lies at the far end: no row is inserted and the surface
            // stays uncut.
            closing = true;
        } else {
            // At depth 0.3 a cut that begins before 1.5 opens the near face; at depth 0 none does,
            // as the length is not below 0 here.
            if (Lenght < 5.0f * d) {
                // The cut starts close enough to the near end to open its face.
                SetFaceDepth(Face1, d);
                InsertBeforeLastFour({{-W / 2, -d, 0}, {W / 2, -d, 0}}, {{1, 0}, {0, 0}});
            } else {
                // The surface stays flat up to where the cut begins.
                InsertBeforeLastFour(
                    {{-W / 2, 0, 0}, {W / 2, 0, 0}, {-W / 2, 0, Lenght}, {W / 2, 0, Lenght}},
                    {{1, 0}, {0, 0}, {1, Lenght}, {0, Lenght}});
            }
            FirstPointAdded = true;
        }
    }

    if (!closing && !lastPointAdded) {
        InsertBeforeLastFour({{-W / 2, -d, Lenght}, {W / 2, -d, Lenght}},
                             {{1, Lenght}, {0, Lenght}});
        // This pair begins the uncut surface. Pulling it to the z of the new row makes a vertical
        // wall between groove floor and surface, and v follows z so that the texture does not
        // stretch.
        const size_t f = Wave.size() - 4;
        Wave[f].z = Lenght;
        Wave[f + 1].z = Lenght;
        Wave_UVs[f] = {1, Lenght};
        Wave_UVs[f + 1] = {0, Lenght};
        MarkWaveChanged(f);
        FlushChanges();
        return;
    }

    // The far end is reached: the groove runs out through the far end face.
    if (Wave.size() >= 5) {
        // The last four vertices drop to the floor at the far end: the wall becomes the final
        // stretch of floor, and the leftover surface shrinks to zero-area triangles.
        const size_t f = Wave.size() - 4;
        for (size_t i = 0; i < 4; ++i) {
            Wave[f + i].y = -d;
            Wave[f + i].z = LenghtMax;
            Wave_UVs[f + i] = {(i % 2 == 0) ? 1.0f : 0.0f, LenghtMax};
        }
        MarkWaveChanged(f);
        SetFaceDepth(Face2, d);
    }
    FlushChanges();
}

void DugWaveScript::SetFaceDepth(std::vector<Vector3>& Face, float Depth) {
    if (Face.size() < 4) return;
    Face[2].y = -Depth;
    Face[3].y = -Depth;
    // Faces are told apart by address, so a copy of Face1 passed here would change without
    // reaching the mesh.
    if (&Face == &Face1) m_Face1Dirty = true;
    if (&Face == &Face2) m_Face2Dirty = true;
}

void DugWaveScript::InsertBeforeLastFour(std::initializer_list<Vector3> rows,
                                         std::initializer_list<Vector2> uvs) {
    const size_t at = Wave.size() - 4;
    Wave.insert(Wave.begin() + ptrdiff_t(at), rows);
    Wave_UVs.insert(Wave_UVs.begin() + ptrdiff_t(at), uvs);
    MarkWaveChanged(at);
}

void DugWaveScript::MarkWaveChanged(size_t waveIndex) {
    // The minimum is kept because one dig marks several places: marks at 6 and 8 leave 6, and the
    // whole tail from there is refreshed.
    m_WaveDirtyFrom = std::min(m_WaveDirtyFrom, waveIndex);
}

void DugWaveScript::GenerateVertices() {
    Vertices.clear();
    Vertices.reserve(Face1.size() + Face2.size() + Wave.size());
    Vertices.insert(Vertices.end(), Face1.begin(), Face1.end());
    Vertices.insert(Vertices.end(), Face2.begin(), Face2.end());
    Vertices.insert(Vertices.end(), Wave.begin(), Wave.end());
}

void DugWaveScript::GenerateUVs() {
    UVs.clear();
    UVs.reserve(Face1_UVs.size() + Face2_UVs.size() + Wave_UVs.size());
    UVs.insert(UVs.end(), Face1_UVs.begin(), Face1_UVs.end());
    UVs.insert(UVs.end(), Face2_UVs.begin(), Face2_UVs.end());
    UVs.insert(UVs.end(), Wave_UVs.begin(), Wave_UVs.end());
}

// Must be called with k rising by one, since m_StripInner is filled by appending. Odd triangles
// list their corners in the other order so that the whole strip faces the same way. A dig of depth
// 0 lies at y = 0 and therefore goes to the outer list.
void DugWaveScript::AppendStripTriangle(size_t k) {
    const int32_t b = int32_t(kWaveBase + k);
    const bool inner = Wave[k].y != 0.0f; // a triangle takes its material from its first vertex
    std::vector<int32_t>& list = inner ? TrianglesMat2 : TrianglesMat1;
    if (k % 2 == 0)
        list.insert(list.end(), {b, b + 2, b + 1});
    else
        list.insert(list.end(), {b, b + 1, b + 2});
    m_StripInner.push_back(inner ? 1 : 0);
}

// The face triangles go first in the outer list; patching never drops them, because m_StripInner
// counts strip triangles alone.
void DugWaveScript::GenerateTriangles() {
    TrianglesMat1.assign(std::begin(kFaceTriangles), std::end(kFaceTriangles));
    TrianglesMat2.clear();
    m_StripInner.clear();
    for (size_t k = 0; k + 2 < Wave.size(); ++k)
        AppendStripTriangle(k);
}

bool DugWaveScript::FindMeshComponents() {
    if (!DugObjectMeshFilter) DugObjectMeshFilter = GetComponent<engine::MeshFilter>();
    if (!DugObjectMeshRenderer) DugObjectMeshRenderer = GetComponent<engine::MeshRenderer>();
    if (!DugObjectMeshFilter || !DugObjectMeshRenderer) {
        engine::Log::Error("You need to associate all Mesh Components in order to draw the Mesh");
        return false;
    }
    return true;
}

void DugWaveScript::GenerateMesh() {
    m_WaveDirtyFrom = SIZE_MAX;
    m_Face1Dirty = m_Face2Dirty = false;
    if (!FindMeshComponents()) return;
    if (!m_Mesh) {
        m_Mesh = std::make_shared<engine::Mesh>("Wave");
        m_Mesh->MarkDynamic();
    }
    // One mesh object is kept and refilled: its GPU buffers are reused instead of remade.
    m_Mesh->Clear();
    m_Mesh->SetVertices(Vertices);
    m_Mesh->SetSubMeshCount(2);
    m_Mesh->SetTriangles(std::vector<uint32_t>(TrianglesMat2.begin(), TrianglesMat2.end()), 0);
    m_Mesh->SetTriangles(std::vector<uint32_t>(TrianglesMat1.begin(), TrianglesMat1.end()), 1);
    m_Mesh->SetUVs(UVs);
    m_Mesh->RecalculateNormals();
    if (DugObjectMeshFilter->sharedMesh != m_Mesh) DugObjectMeshFilter->SetMesh(m_Mesh);
}

Vector3 DugWaveScript::WaveVertexNormal(size_t j) const {
    // Wave vertex j belongs to the strip triangles j - 2, j - 1 and j (those that exist).
    Vector3 sum;
    const size_t triangles = Wave.size() >= 2 ? Wave.size() - 2 : 0;
    // For j = 5 these are triangles 3, 4 and 5, for j = 0 just triangle 0. The corner order must
    // match AppendStripTriangle, or neighbouring triangles would cancel out in the sum.
    for (size_t k = (j >= 2 ? j - 2 : 0); k <= j && k < triangles; ++k) {
        const Vector3& a = Wave[k];
        if (k % 2 == 0)
            sum += FaceCross(a, Wave[k + 2], Wave[k + 1]);
        else
            sum += FaceCross(a, Wave[k + 1], Wave[k + 2]);
    }
    return Normalised(sum);
}

// Reads Vertices rather than Face1 or Face2, so the faces must have been copied there first.
// Corners 1 and 2 lie on the shared diagonal and take both triangles.
void DugWaveScript::FaceNormals(size_t first, Vector3 out[4]) const {
    // Triangles (0, 2, 1) and (1, 2, 3) of a face, as in GenerateTriangles.
    const Vector3* v = &Vertices[first];
    const Vector3 t0 = FaceCross(v[0], v[2], v[1]);
    const Vector3 t1 = FaceCross(v[1], v[2], v[3]);
    out[0] = Normalised(t0);
    out[1] = Normalised(t0 + t1);
    out[2] = Normalised(t0 + t1);
    out[3] = Normalised(t1);
}

// Take a dig that grows Wave from 10 to 12 vertices with 6 as the lowest changed index. Wave
// vertices 6 to 11 are uploaded as mesh vertices 14 to 19, strip triangles 4 to 7 are dropped and
// 4 to 9 appended, and the normals of Wave vertices 4 to 11 are recomputed.
void DugWaveScript::FlushChanges() {
    const size_t n = Wave.size();
    const bool waveDirty = m_WaveDirtyFrom != SIZE_MAX;
    if (!waveDirty && !m_Face1Dirty && !m_Face2Dirty) {
        // Nothing moved: a rebuild would give the same lists. Still report missing components.
        FindMeshComponents();
        return;
    }

    // 1. Vertices and uvs: the faces in place, the changed tail of Wave.
    if (m_Face1Dirty) std::copy(Face1.begin(), Face1.end(), Vertices.begin());
    if (m_Face2Dirty) std::copy(Face2.begin(), Face2.end(), Vertices.begin() + 4);
    const size_t w0 = waveDirty ? m_WaveDirtyFrom : n;
    if (waveDirty) {
        Vertices.resize(kWaveBase + n);
        UVs.resize(kWaveBase + n);
        std::copy(Wave.begin() + ptrdiff_t(w0), Wave.end(),
                  Vertices.begin() + ptrdiff_t(kWaveBase + w0));
        std::copy(Wave_UVs.begin() + ptrdiff_t(w0), Wave_UVs.end(),
                  UVs.begin() + ptrdiff_t(kWaveBase + w0));
    }

    // 2. Triangles: strip triangles k >= w0 - 2 use a changed vertex (or take their material
    // from one); they are the last ones of each list, since both lists are in strip order.
    size_t k0 = SIZE_MAX;
    if (waveDirty) {
        k0 = w0 >= 2 ? w0 - 2 : 0;
        k0 = std::min(k0, m_StripInner.size());
        size_t dropInner = 0, dropOuter = 0;
        for (size_t k = k0; k < m_StripInner.size(); ++k)
            (m_StripInner[k] ? dropInner : dropOuter) += 3;
        m_StripInner.resize(k0);
        TrianglesMat2.resize(TrianglesMat2.size() - dropInner);
        TrianglesMat1.resize(TrianglesMat1.size() - dropOuter);
    }
    // Lengths of the unchanged prefixes, so they must be taken after the dropping and before the
    // appending.
    const size_t keep2 = TrianglesMat2.size(), keep1 = TrianglesMat1.size();
    if (waveDirty)
        for (size_t k = k0; k + 2 < n; ++k)
            AppendStripTriangle(k);

    m_WaveDirtyFrom = SIZE_MAX;
    const bool face1 = m_Face1Dirty, face2 = m_Face2Dirty;
    m_Face1Dirty = m_Face2Dirty = false;

    // 3. The mesh: the same ranges, and the normals of every vertex of a changed triangle.
    if (!FindMeshComponents()) return;
    // Components that were missing during Init leave no mesh; the arrays are complete by now, so
    // one full upload catches up.
    if (!m_Mesh) {
        GenerateMesh();
        return;
    }
    engine::Mesh& mesh = *m_Mesh;
    if (mesh.vertexCount() > int(Vertices.size())) mesh.ResizeVertices(Vertices.size());
    if (face1) mesh.SetVertices(Vertices.data(), 0, 4);
    if (face2) mesh.SetVertices(Vertices.data() + 4, 4, 4);
    if (face1) mesh.SetUVs(UVs.data(), 0, 4);
    if (face2) mesh.SetUVs(UVs.data() + 4, 4, 4);
    if (waveDirty) {
        const size_t from = kWaveBase + w0, count = Vertices.size() - from;
        mesh.SetVertices(Vertices.data() + from, from, count);
        mesh.SetUVs(UVs.data() + from, from, count);
    }

    auto patchList = [this, &mesh](const std::vector<int32_t>& list, size_t keep, int subMesh) {
        std::vector<uint32_t>& tail = m_IndexScratch;
        tail.assign(list.begin() + ptrdiff_t(keep), list.end());
        mesh.SetTriangles(tail.data(), keep, tail.size(), subMesh);
        // A list can get shorter: closing a groove at depth 0.3 moves two triangles from outer to
        // inner, and without this the six old outer indices would linger in the mesh.
        mesh.ResizeTriangles(list.size(), subMesh);
    };
    if (waveDirty) {
        patchList(TrianglesMat2, keep2, 0);
        patchList(TrianglesMat1, keep1, 1);
    }

    Vector3 faceNormals[4];
    if (face1) {
        FaceNormals(0, faceNormals);
        mesh.SetNormals(faceNormals, 0, 4);
    }
    if (face2) {
        FaceNormals(4, faceNormals);
        mesh.SetNormals(faceNormals, 4, 4);
    }
    if (waveDirty) {
        // Normals start two vertices before the first moved one where possible, because the
        // rebuilt triangles from k0 on have their first corners there.
        const size_t j0 = std::min(k0, n);
        m_NormalScratch.resize(n - j0);
        for (size_t j = j0; j < n; ++j)
            m_NormalScratch[j - j0] = WaveVertexNormal(j);
        mesh.SetNormals(m_NormalScratch.data(), kWaveBase + j0, n - j0);
    }
}

void DugWaveScript::OnDestroy() {
    // The mesh belongs to this groove alone; it goes with it.
    if (DugObjectMeshFilter && DugObjectMeshFilter->sharedMesh == m_Mesh)
        DugObjectMeshFilter->SetMesh(nullptr);
    m_Mesh.reset();
}
