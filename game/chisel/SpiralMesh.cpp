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

    const size_t firstDrawnMat1 = hasPrevious ? m_DrawnKept : 0;
    const size_t firstDrawnMat2 = hasPrevious ? m_DrawnMat2.size() : 0;
    if (hasPrevious)
        AddDrawnJoint(Sections.size() - 2);
    else
        RebuildDrawnLists();

    PatchMesh(firstVertex, firstNormal, firstMat1, firstMat2, firstDrawnMat1, firstDrawnMat2);
}

namespace {

// The radial and width extents of a run of sections, and their largest angle step.
struct Extent {
    float maxInner = -1e30f, minInner = 1e30f, maxOuter = -1e30f, minOuter = 1e30f;
    float minWidth = 1e30f, maxWidth = -1e30f, maxStep = 0.0f;
};

Extent ExtentOf(const std::vector<SpiralMesh::Section>& sections, size_t a, size_t b) {
    Extent e;
    for (size_t c = a; c <= b; ++c) {
        const SpiralMesh::Section& s = sections[c];
        e.maxInner = std::max(e.maxInner, s.Radius - s.Thickness / 2.0f);
        e.minInner = std::min(e.minInner, s.Radius - s.Thickness / 2.0f);
        e.maxOuter = std::max(e.maxOuter, s.Radius + s.Thickness / 2.0f);
        e.minOuter = std::min(e.minOuter, s.Radius + s.Thickness / 2.0f);
        e.minWidth = std::min(e.minWidth, s.Width);
        e.maxWidth = std::max(e.maxWidth, s.Width);
        if (c > a) e.maxStep = std::max(e.maxStep, s.Angle - sections[c - 1].Angle);
    }
    return e;
}

// Sections a..b of [0, last] spanning the angles lo..hi: a the last at or before lo, b the
// first at or after hi. False when the sections do not reach that far on either side.
bool Span(const std::vector<SpiralMesh::Section>& sections, size_t last, float lo, float hi,
          size_t& a, size_t& b) {
    const auto begin = sections.begin(), end = sections.begin() + std::ptrdiff_t(last) + 1;
    const auto angleLess = [](float angle, const SpiralMesh::Section& s) {
        return angle < s.Angle;
    };
    const auto first = std::upper_bound(begin, end, lo, angleLess);
    if (first == begin) return false;
    const auto after = std::lower_bound(
        begin, end, hi, [](const SpiralMesh::Section& s, float angle) { return s.Angle < angle; });
    if (after == end) return false;
    a = size_t(first - begin) - 1;
    b = size_t(after - begin);
    return true;
}

// A face between two sections is a chord: at its middle it runs this fraction of its corners'
// radius from the axis, for sections `degrees` apart.
float Sag(float degrees) {
    return std::cos(degrees * 0.5f * 0.017453292f);
}

} // namespace

bool SpiralMesh::OuterFaceCovered(size_t joint, size_t last) const {
    const Section& s0 = Sections[joint];
    const Section& s1 = Sections[joint + 1];
    size_t a = 0, b = 0;
    if (!Span(Sections, last, s0.Angle + 360.0f, s1.Angle + 360.0f, a, b)) return false;
    const Extent cover = ExtentOf(Sections, a, b);
    const Extent face = ExtentOf(Sections, joint, joint + 1);
    // The face lies between the covering turn's inner and outer surfaces, and under its width.
    return cover.maxInner <= face.minOuter * Sag(face.maxStep) &&
           face.maxOuter <= cover.minOuter * Sag(cover.maxStep) && cover.minWidth >= face.maxWidth;
}

bool SpiralMesh::InnerFaceCovered(size_t joint) const {
    const Section& s0 = Sections[joint];
    const Section& s1 = Sections[joint + 1];
    size_t a = 0, b = 0;
    if (!Span(Sections, joint + 1, s0.Angle - 360.0f, s1.Angle - 360.0f, a, b)) return false;
    const Extent under = ExtentOf(Sections, a, b);
    const Extent face = ExtentOf(Sections, joint, joint + 1);
    return under.maxInner <= face.minInner * Sag(face.maxStep) &&
           face.maxInner <= under.minOuter * Sag(under.maxStep) && under.minWidth >= face.maxWidth;
}

void SpiralMesh::AddDrawnJoint(size_t joint) {
    const uint32_t p = uint32_t(4 + 8 * joint), c = p + 8;
    auto quad = [&](std::vector<uint32_t>& list, uint32_t j) {
        list.insert(list.end(), {p + j, p + j + 1, c + j, c + j + 1, c + j, p + j + 1});
    };
    m_DrawnMat1.resize(m_DrawnKept);
    quad(m_DrawnMat1, 2); // right side
    quad(m_DrawnMat1, 6); // left side
    // Outer faces whose covering turn is now carved either go (hidden) or stay for good.
    const float newest = Sections[joint + 1].Angle;
    while (m_WindowStart < joint && newest >= Sections[m_WindowStart + 1].Angle + 360.0f) {
        if (!OuterFaceCovered(m_WindowStart, joint + 1)) {
            const uint32_t wp = uint32_t(4 + 8 * m_WindowStart);
            m_DrawnMat1.insert(m_DrawnMat1.end(), {wp, wp + 1, wp + 8, wp + 9, wp + 8, wp + 1});
        }
        ++m_WindowStart;
    }
    m_DrawnKept = m_DrawnMat1.size();
    if (!InnerFaceCovered(joint)) quad(m_DrawnMat2, 4);
    AssembleDrawnMat1(joint + 1);
}

void SpiralMesh::AssembleDrawnMat1(size_t joints) {
    m_DrawnMat1.resize(m_DrawnKept);
    for (size_t j = m_WindowStart; j < joints; ++j) {
        const uint32_t p = uint32_t(4 + 8 * j);
        m_DrawnMat1.insert(m_DrawnMat1.end(), {p, p + 1, p + 8, p + 9, p + 8, p + 1});
    }
    // The end cap is the exact list's last triangle pair.
    if (TriangleMat1.size() >= 12)
        m_DrawnMat1.insert(m_DrawnMat1.end(), TriangleMat1.end() - 6, TriangleMat1.end());
}

void SpiralMesh::RebuildDrawnLists() {
    m_DrawnMat1.clear();
    m_DrawnMat2.clear();
    m_WindowStart = 0;
    if (TriangleMat1.size() >= 6)
        m_DrawnMat1.assign(TriangleMat1.begin(), TriangleMat1.begin() + 6); // start cap
    m_DrawnKept = m_DrawnMat1.size();
    if (Sections.empty()) return;
    for (size_t joint = 0; joint + 1 < Sections.size(); ++joint)
        AddDrawnJoint(joint);
    AssembleDrawnMat1(Sections.size() - 1);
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
    m_Mesh = std::move(mesh);

    RebuildDrawnLists();
    m_DrawnMesh.reset();
    auto drawn = std::make_shared<engine::Mesh>("Spiral");
    drawn->MarkDynamic();
    drawn->SetSubMeshCount(2);
    drawn->SetVertices(Vertices);
    drawn->SetTriangles(m_DrawnMat1, 0);
    drawn->SetTriangles(m_DrawnMat2, 1);
    drawn->SetUVs(uvs);
    drawn->SetNormals(m_Mesh->normals());
    SpiralMeshFilter->SetMesh(drawn);
    m_DrawnMesh = std::move(drawn);

    // The patch state follows the rebuilt mesh.
    m_UVs = uvs;
    m_NormalSums.assign(Vertices.size(), Vector3::zero());
    AccumulateFaces(TriangleMat1, 0);
    AccumulateFaces(TriangleMat2, 0);
    m_Normals = m_Mesh->normals();
}

void SpiralMesh::OnDestroy() {
    if (SpiralMeshFilter && m_DrawnMesh && SpiralMeshFilter->sharedMesh == m_DrawnMesh)
        SpiralMeshFilter->SetMesh(nullptr);
    m_Mesh.reset();
    m_DrawnMesh.reset();
}

bool SpiralMesh::FindMeshComponents() {
    if (!SpiralMeshFilter) SpiralMeshFilter = GetComponent<engine::MeshFilter>();
    if (!SpiralMeshRenderer) SpiralMeshRenderer = GetComponent<engine::MeshRenderer>();
    return SpiralMeshFilter && SpiralMeshRenderer;
}

void SpiralMesh::PatchMesh(size_t firstVertex, size_t firstNormal, size_t firstMat1,
                           size_t firstMat2, size_t firstDrawnMat1, size_t firstDrawnMat2) {
    if (!FindMeshComponents()) {
        engine::Log::Error(kMissingComponents);
        return;
    }
    // A first section, or a filter that no longer shows our mesh: build it whole once.
    if (!m_Mesh || !m_DrawnMesh || SpiralMeshFilter->sharedMesh != m_DrawnMesh) {
        GenerateMesh();
        return;
    }
    const size_t n = Vertices.size();
    for (engine::Mesh* mesh : {m_Mesh.get(), m_DrawnMesh.get()}) {
        mesh->SetVertices(Vertices.data() + firstVertex, firstVertex, n - firstVertex);
        mesh->SetUVs(m_UVs.data() + firstVertex, firstVertex, n - firstVertex);
        mesh->SetNormals(m_Normals.data() + firstNormal, firstNormal, n - firstNormal);
    }
    m_Mesh->SetTriangles(TriangleMat1.data() + firstMat1, firstMat1,
                         TriangleMat1.size() - firstMat1, 0);
    if (TriangleMat2.size() > firstMat2)
        m_Mesh->SetTriangles(TriangleMat2.data() + firstMat2, firstMat2,
                             TriangleMat2.size() - firstMat2, 1);
    // Hiding an outer face shortens the drawn list.
    m_DrawnMesh->ResizeTriangles(m_DrawnMat1.size(), 0);
    if (m_DrawnMat1.size() > firstDrawnMat1)
        m_DrawnMesh->SetTriangles(m_DrawnMat1.data() + firstDrawnMat1, firstDrawnMat1,
                                  m_DrawnMat1.size() - firstDrawnMat1, 0);
    if (m_DrawnMat2.size() > firstDrawnMat2)
        m_DrawnMesh->SetTriangles(m_DrawnMat2.data() + firstDrawnMat2, firstDrawnMat2,
                                  m_DrawnMat2.size() - firstDrawnMat2, 1);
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
