/*
 * Builds a convex hull shape from a mesh's vertices and measures its mass properties. CreateShape
 * scales the points, computes the exact hull in chunks, hands it to MeasureHull, then shrinks it
 * to make room for Bullet's collision margin. It also records which mesh and vertices version it
 * used, and SourceChanged compares that record with the current mesh to tell when a rebuild is
 * due.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/render/Mesh.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Hulls keep Bullet's usual rounding margin, carved out of the hull so that the outer size
// stays that of the mesh (thin hulls get a thinner margin).
constexpr float kHullMargin = 0.04f;
// Limits the margin to this share of the hull's inner radius: an inner radius of 0.1 allows at
// most 0.025.
constexpr float kHullMarginClamp = 0.25f;

struct HullVolume {
    double volume = 0.0;
    btVector3 centroid{0, 0, 0};
    btMatrix3x3 inertia{0, 0, 0, 0, 0, 0, 0, 0, 0}; // about the centroid, density 1
};

// Volume, centroid and inertia of a closed convex hull, summing the tetrahedra its faces make
// with the origin. A flat or degenerate hull gets those of its (slightly thickened) box.
HullVolume MeasureHull(const btConvexHullComputer& hull) {
    HullVolume out;
    double volume = 0.0;
    btVector3 moment(0, 0, 0);
    double c[3][3] = {}; // second moments about the origin
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* start = &hull.edges[hull.faces[f]];
        const btVector3& a = hull.vertices[start->getSourceVertex()];
        const btConvexHullComputer::Edge* e = start->getNextEdgeOfFace();
        // Splits the face into a fan of triangles around its first vertex; a face with five
        // vertices gives three.
        while (e->getTargetVertex() != start->getSourceVertex()) {
            const btVector3& b = hull.vertices[e->getSourceVertex()];
            const btVector3& d = hull.vertices[e->getTargetVertex()];
            // Six times the signed volume of the tetrahedron. Those facing away from the origin
            // cancel the excess of the others, so the origin may lie outside the hull.
            const double det = a.dot(b.cross(d));
            volume += det / 6.0;
            const btVector3 s = a + b + d;
            // The tetrahedron's centroid is s / 4, as its fourth corner is the origin; times det /
            // 6 this makes det / 24.
            moment += s * btScalar(det / 24.0);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    c[i][j] += det / 120.0 *
                               (double(a[i]) * a[j] + double(b[i]) * b[j] + double(d[i]) * d[j] +
                                double(s[i]) * s[j]);
            e = e->getNextEdgeOfFace();
        }
    }
    if (volume < 0.0) { // faces wound the other way round
        volume = -volume;
        moment = -moment;
        for (auto& row : c)
            for (double& v : row)
                v = -v;
    }
    if (hull.vertices.size() >= 4 && volume > 1e-9) {
        out.volume = volume;
        out.centroid = moment / btScalar(volume);
        const btVector3& m = out.centroid;
        double cc[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                cc[i][j] = c[i][j] - volume * double(m[i]) * m[j];
        const double trace = cc[0][0] + cc[1][1] + cc[2][2];
        btMatrix3x3 inertia;
        // Inertia is the trace on the diagonal minus the second moments, so xx becomes cc[1][1] +
        // cc[2][2].
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                inertia[i][j] = btScalar((i == j ? trace : 0.0) - cc[i][j]);
        out.inertia = inertia;
        return out;
    }
    // Starts inside out, so that the first vertex sets both corners.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int i = 0; i < hull.vertices.size(); ++i) {
        lo.setMin(hull.vertices[i]);
        hi.setMax(hull.vertices[i]);
    }
    // Must come before the box is measured, since without vertices the corners are still inside
    // out. The result stays all zero.
    if (hull.vertices.size() == 0) return out;
    // The extra 1e-3 gives a flat hull some volume: a 2 by 2 sheet has half extents 1.001, 1.001
    // and 0.001, and a volume of about 0.008.
    const btVector3 half = ((hi - lo) * 0.5f).absolute() + btVector3(1e-3f, 1e-3f, 1e-3f);
    out.volume = 8.0 * half.x() * half.y() * half.z();
    out.centroid = (lo + hi) * 0.5f;
    const btScalar v = btScalar(out.volume) / 3.0f;
    out.inertia.setValue(v * (half.y() * half.y() + half.z() * half.z()), 0, 0, 0,
                         v * (half.x() * half.x() + half.z() * half.z()), 0, 0, 0,
                         v * (half.x() * half.x() + half.y() * half.y()));
    return out;
}

} // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_Mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    m_Convex = value;
    ShapeChanged();
}

MeshCollider::Signature MeshCollider::Read() const {
    if (!m_Mesh) return {};
    return {m_Mesh.get(), m_Mesh->verticesVersion()};
}

bool MeshCollider::SourceChanged() {
    return !(Read() == m_Built);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale, ShapeMass& mass) {
    // Recorded before the early return below, so a missing or empty mesh is not reported as
    // changed again every step.
    m_Built = Read();
    if (!m_Convex && !m_WarnedConcave) {
        m_WarnedConcave = true;
        Log::Warning("MeshCollider on ", gameObject().name,
                     ": only convex mesh colliders are simulated; using the convex hull");
    }
    if (!m_Mesh || m_Mesh->vertices().empty()) return nullptr;

    std::vector<float> points;
    points.reserve(m_Mesh->vertices().size() * 3);
    // The scale goes into the points themselves, so the hull, its volume and its inertia all come
    // out at the scaled size.
    for (const Vector3& v : m_Mesh->vertices()) {
        points.push_back(v.x * scale.x);
        points.push_back(v.y * scale.y);
        points.push_back(v.z * scale.z);
    }
    const int count = int(points.size() / 3);

    // The hull of a union is the hull of the parts' hulls: going a chunk at a time keeps the
    // scratch memory of a mesh of thousands of vertices (a long, finely built shape) to a chunk's.
    constexpr int kChunk = 256;
    btConvexHullComputer exact;
    std::vector<float> batch;
    // Each pass takes the hull so far plus the next 256 vertices; 600 vertices need three passes.
    // The old hull is copied into the batch first because compute() replaces it.
    for (int start = 0; start < count; start += kChunk) {
        const int end = std::min(count, start + kChunk);
        batch.clear();
        for (int v = 0; v < exact.vertices.size(); ++v)
            batch.insert(batch.end(),
                         {exact.vertices[v].x(), exact.vertices[v].y(), exact.vertices[v].z()});
        batch.insert(batch.end(), points.begin() + 3 * start, points.begin() + 3 * end);
        exact.compute(batch.data(), 3 * sizeof(float), int(batch.size() / 3), 0.0f, 0.0f);
    }
    // Measured on the exact hull, before shrinking, so the margin does not reduce the mass.
    const HullVolume measured = MeasureHull(exact);
    mass.volume = float(measured.volume);
    mass.centroid = bullet::FromBt(measured.centroid);
    const btMatrix3x3& i = measured.inertia;
    const float tensor[6] = {i[0][0], i[1][1], i[2][2], i[0][1], i[0][2], i[1][2]};
    std::copy(std::begin(tensor), std::end(tensor), mass.inertia);

    btConvexHullComputer shrunk;
    // compute() returns the distance by which it really moved the faces inwards. Fewer than four
    // vertices enclose no volume and are left unshrunk. The stride is sizeof(btVector3) because
    // each vertex carries a fourth, unused component.
    const float shrink = exact.vertices.size() >= 4
                             ? shrunk.compute(&exact.vertices[0][0], sizeof(btVector3),
                                              exact.vertices.size(), kHullMargin, kHullMarginClamp)
                             : 0.0f;
    auto shape = std::make_unique<btConvexHullShape>();
    const btConvexHullComputer& used = shrink > 1e-5f ? shrunk : exact;
    // Passing false puts off the bounds update until all points are in; recalcLocalAabb() below
    // then does it once.
    for (int i = 0; i < used.vertices.size(); ++i)
        shape->addPoint(used.vertices[i], false);
    // If the hull has no vertices, the scaled mesh points are used directly so that the shape is
    // not empty.
    if (used.vertices.size() == 0)
        for (int i = 0; i < count; ++i)
            shape->addPoint(btVector3(points[3 * i], points[3 * i + 1], points[3 * i + 2]), false);
    // The margin equals the distance shrunk, which puts the faces back at the mesh's size. It must
    // be set before recalcLocalAabb(), which includes it in the bounds.
    shape->setMargin(shrink > 1e-5f ? shrink : 0.001f);
    shape->recalcLocalAabb();
    return shape;
}

} // namespace engine
