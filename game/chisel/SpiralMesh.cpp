#include "game/chisel/SpiralMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kMissingComponents =
    "You need to associate all Mesh Components in order to draw the spiral";

// Vertices of one section, first the outer corners then the inner ones.
struct Corners {
    Vector3 OL, OR, IR, IL;
};

Corners CornersOf(const SpiralMesh::Section& s) {
    const float theta = s.Angle * 0.017453292f;
    const float sn = std::sin(theta), cs = std::cos(theta);
    const float ro = s.Radius + s.Thickness / 2.0f;
    const float ri = s.Radius - s.Thickness / 2.0f;
    const float w = s.Width / 2.0f;
    return {{-w, sn * ro, cs * ro},
            {w, sn * ro, cs * ro},
            {w, sn * ri, cs * ri},
            {-w, sn * ri, cs * ri}};
}

} // namespace

void SpiralMesh::AddSection(float Angle, float Radius, float Width, float Thickness) {
    const bool hasPrevious = !Sections.empty();
    const Vector2 previousPosition = hasPrevious ? Sections.back().Position : Vector2();

    Section section;
    section.Angle = Angle - 90.0f;
    section.Radius = Radius;
    section.Width = Width;
    section.Thickness = Thickness;
    const float theta = section.Angle * 0.017453292f;
    section.Position = Vector2(std::cos(theta) * Radius, std::sin(theta) * Radius);
    if (hasPrevious) TotalLenght += Vector2::Distance(section.Position, previousPosition);
    section.Lenght = TotalLenght;
    Sections.push_back(section);
    const Corners k = CornersOf(section);
    KeepHullCorners(section);

    if (!hasPrevious) {
        Vertices.insert(Vertices.end(), {k.OL, k.OR, k.IR, k.IL});
        const uint32_t s = uint32_t(Vertices.size());
        TriangleMat1.insert(TriangleMat1.end(), {s - 4, s - 2, s - 3, s - 4, s - 1, s - 2});
    } else {
        Vertices.resize(Vertices.size() - 4);
        TriangleMat1.resize(TriangleMat1.size() - 6);
    }
    // Everything from here on is new or rewritten: the old end cap's slots are reused.
    const size_t firstVertex = hasPrevious ? Vertices.size() : 0;
    const size_t firstMat1 = hasPrevious ? TriangleMat1.size() : 0;
    const size_t firstMat2 = TriangleMat2.size();

    Vertices.insert(Vertices.end(), {k.OL, k.OR, k.OR, k.IR, k.IR, k.IL, k.IL, k.OL});
    const uint32_t N = uint32_t(Vertices.size());
    if (hasPrevious) {
        const uint32_t p = N - 16, c = N - 8;
        auto quad = [&](std::vector<uint32_t>& list, uint32_t j) {
            list.insert(list.end(), {p + j, p + j + 1, c + j, c + j + 1, c + j, p + j + 1});
        };
        quad(TriangleMat1, 0); // outer face
        quad(TriangleMat1, 2); // right side
        quad(TriangleMat2, 4); // inner face
        quad(TriangleMat1, 6); // left side
    }
    // End cap: copies of the last section's OL, OR, IR and IL.
    Vertices.insert(Vertices.end(),
                    {Vertices[N - 8], Vertices[N - 6], Vertices[N - 4], Vertices[N - 2]});
    const uint32_t c = uint32_t(Vertices.size());
    TriangleMat1.insert(TriangleMat1.end(), {c - 4, c - 3, c - 2, c - 4, c - 2, c - 1});

    // Normals: the previous section's vertices gain the faces of the new joint.
    const size_t firstNormal = hasPrevious ? size_t(N) - 16 : 0;
    m_NormalSums.resize(firstVertex);
    m_NormalSums.resize(Vertices.size(), Vector3::zero());
    AccumulateFaces(TriangleMat1, firstMat1);
    AccumulateFaces(TriangleMat2, firstMat2);
    NormalizeInto(firstNormal);
    AppendUVs(Sections.size() - 1);

    PatchMesh(firstVertex, firstNormal, firstMat1, firstMat2);
}

const SpiralMesh::Section* SpiralMesh::GetPreviousSection() const {
    return Sections.empty() ? nullptr : &Sections.back();
}

std::vector<Vector2> SpiralMesh::ComputeUVs() const {
    std::vector<Vector2> uvs(Vertices.size(), Vector2());
    for (size_t k = 0; k < Sections.size(); ++k) {
        const size_t b = 8 * k;
        const float v = Sections[k].Lenght;
        if (b + 9 >= uvs.size()) break;
        uvs[b + 4] = Vector2(0.0f, v);
        uvs[b + 5] = Vector2(1.0f, v);
        uvs[b + 8] = Vector2(0.0f, v);
        uvs[b + 9] = Vector2(1.0f, v);
    }
    return uvs;
}

void SpiralMesh::GenerateMesh() {
    if (!FindMeshComponents()) {
        engine::Log::Error(kMissingComponents);
        return;
    }
    const std::vector<Vector2> uvs = ComputeUVs();
    // The previous mesh goes now, not when the last draw lets go of it.
    SpiralMeshFilter->SetMesh(nullptr);
    m_Mesh.reset();

    auto mesh = std::make_shared<engine::Mesh>("Spiral");
    mesh->MarkDynamic();
    mesh->SetSubMeshCount(2);
    mesh->SetVertices(Vertices);
    mesh->SetTriangles(TriangleMat1, 0);
    mesh->SetTriangles(TriangleMat2, 1);
    mesh->SetUVs(uvs);
    mesh->RecalculateNormals();
    SpiralMeshFilter->SetMesh(mesh);
    m_Mesh = std::move(mesh);

    // The patch state follows the rebuilt mesh.
    m_UVs = uvs;
    m_NormalSums.assign(Vertices.size(), Vector3::zero());
    AccumulateFaces(TriangleMat1, 0);
    AccumulateFaces(TriangleMat2, 0);
    m_Normals = m_Mesh->normals();
}

void SpiralMesh::OnDestroy() {
    if (SpiralMeshFilter && m_Mesh && SpiralMeshFilter->sharedMesh == m_Mesh)
        SpiralMeshFilter->SetMesh(nullptr);
    m_Mesh.reset();
}

bool SpiralMesh::FindMeshComponents() {
    if (!SpiralMeshFilter) SpiralMeshFilter = GetComponent<engine::MeshFilter>();
    if (!SpiralMeshRenderer) SpiralMeshRenderer = GetComponent<engine::MeshRenderer>();
    return SpiralMeshFilter && SpiralMeshRenderer;
}

void SpiralMesh::PatchMesh(size_t firstVertex, size_t firstNormal, size_t firstMat1,
                           size_t firstMat2) {
    if (!FindMeshComponents()) {
        engine::Log::Error(kMissingComponents);
        return;
    }
    // A first section, or a filter that no longer shows our mesh: build it whole once.
    if (!m_Mesh || SpiralMeshFilter->sharedMesh != m_Mesh) {
        GenerateMesh();
        return;
    }
    engine::Mesh& mesh = *m_Mesh;
    const size_t n = Vertices.size();
    mesh.SetVertices(Vertices.data() + firstVertex, firstVertex, n - firstVertex);
    mesh.SetUVs(m_UVs.data() + firstVertex, firstVertex, n - firstVertex);
    mesh.SetNormals(m_Normals.data() + firstNormal, firstNormal, n - firstNormal);
    mesh.SetTriangles(TriangleMat1.data() + firstMat1, firstMat1, TriangleMat1.size() - firstMat1,
                      0);
    if (TriangleMat2.size() > firstMat2)
        mesh.SetTriangles(TriangleMat2.data() + firstMat2, firstMat2,
                          TriangleMat2.size() - firstMat2, 1);
}

void SpiralMesh::AccumulateFaces(const std::vector<uint32_t>& triangles, size_t first) {
    // The same sum, in the same order, as Mesh::RecalculateNormals: a patch gives the very
    // normals a full rebuild would.
    const size_t n = Vertices.size();
    for (size_t t = first; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        const Vector3 face = Vector3::Cross(Vertices[b] - Vertices[a], Vertices[c] - Vertices[a]);
        m_NormalSums[a] += face;
        m_NormalSums[b] += face;
        m_NormalSums[c] += face;
    }
}

void SpiralMesh::NormalizeInto(size_t first) {
    m_Normals.resize(m_NormalSums.size());
    for (size_t i = first; i < m_NormalSums.size(); ++i) {
        const Vector3 v = m_NormalSums[i];
        const float len = v.magnitude();
        m_Normals[i] = len > 1e-12f ? v / len : Vector3::up();
    }
}

void SpiralMesh::KeepHullCorners(const Section& section) {
    const float turn = engine::Mathf::Repeat(section.Angle, 360.0f) / 360.0f;
    const int index = std::clamp(int(turn * float(kHullSectors)), 0, kHullSectors - 1);
    HullSector& sector = m_HullSectors[size_t(index)];
    const float outer = section.Radius + section.Thickness / 2.0f;
    const float inner = section.Radius - section.Thickness / 2.0f;
    if (outer <= sector.outer && inner >= sector.inner) return;
    const Corners k = CornersOf(section);
    if (outer > sector.outer) {
        sector.outer = outer;
        sector.OL = k.OL;
        sector.OR = k.OR;
    }
    if (inner < sector.inner) {
        sector.inner = inner;
        sector.IL = k.IL;
        sector.IR = k.IR;
    }
}

std::shared_ptr<engine::Mesh> SpiralMesh::BuildHullMesh() const {
    // Once every sector has a section the outer corners go round the axis, and each inner
    // corner lies between the axis and the outer corner of its own section: inside their hull.
    bool fullTurn = true;
    for (const HullSector& sector : m_HullSectors)
        fullTurn = fullTurn && sector.outer >= sector.inner;
    std::vector<Vector3> points;
    points.reserve(4 * kHullSectors + 8);
    for (const HullSector& sector : m_HullSectors) {
        if (sector.outer < sector.inner) continue; // no section in this sector
        points.insert(points.end(), {sector.OL, sector.OR});
        if (!fullTurn) points.insert(points.end(), {sector.IL, sector.IR});
    }
    // The ends of the ribbon: where the curl is open these reach beyond their sectors' best.
    if (!fullTurn && !Sections.empty()) {
        for (const Section* end : {&Sections.front(), &Sections.back()}) {
            const Corners k = CornersOf(*end);
            points.insert(points.end(), {k.OL, k.OR, k.IR, k.IL});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("SpiralHull");
    mesh->SetVertices(std::move(points));
    return mesh;
}

void SpiralMesh::AppendUVs(size_t sectionIndex) {
    // The section's 8 vertices and the end cap's 4 are the last ones; the old cap's go.
    const size_t base = 4 + 8 * sectionIndex;
    m_UVs.resize(base);
    m_UVs.resize(Vertices.size(), Vector2());
    const float v = Sections[sectionIndex].Lenght;
    m_UVs[base + 0] = Vector2(0.0f, v);
    m_UVs[base + 1] = Vector2(1.0f, v);
    m_UVs[base + 4] = Vector2(0.0f, v);
    m_UVs[base + 5] = Vector2(1.0f, v);
}
