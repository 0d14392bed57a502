/*
 * Turns a list of points into a camera-facing ribbon and queues it as one draw. Collect rebuilds
 * the vertices on each call: it moves the points to world space, closes a loop, measures the
 * length, places two vertices per point, one on either side, and hands mesh and bounds to the
 * DrawList. The work vectors and the mesh are members so that their storage is reused. The
 * camera's position shapes the vertices, so they suit only the camera they were collected for.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::shared_ptr<Material>& LineRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Lines");
        m->name = "Default-Line";
        return m;
    }();
    return material;
}

void LineRenderer::SetPositionCount(int count) {
    positions.resize(size_t(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer.SetPosition: index ", index, " out of ", positionCount());
        return;
    }
    positions[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions[size_t(index)];
}

Bounds LineRenderer::bounds() const {
    // Without points, a zero-size box at the object's position.
    if (positions.empty()) return Bounds(transform().position(), Vector3::zero());
    const Matrix4x4& m = transform().localToWorldMatrix();
    auto world = [&](Vector3 p) { return useWorldSpace ? p : m.MultiplyPoint3x4(p); };
    Bounds b(world(positions[0]), Vector3::zero());
    for (const Vector3& p : positions)
        b.Encapsulate(world(p));
    b.Expand(std::fabs(widthMultiplier));
    return b;
}

void LineRenderer::Collect(DrawList& list, const CameraView& camera) {
    if (positions.size() < 2) return;
    const Matrix4x4& model = transform().localToWorldMatrix();
    m_Points.clear();
    for (const Vector3& p : positions)
        m_Points.push_back(useWorldSpace ? p : model.MultiplyPoint3x4(p));
    // The first point is repeated at the end, so n is one more than the points given and the last
    // segment leads back to the start.
    if (loop) m_Points.push_back(m_Points.front());
    const size_t n = m_Points.size();

    float total = 0.0f;
    for (size_t i = 1; i < n; ++i)
        total += (m_Points[i] - m_Points[i - 1]).magnitude();
    // All points coincide: t below would divide by zero.
    if (total <= 0.0f) return;

    m_Vertices.resize(n * 2);
    m_Uv.resize(n * 2);
    m_Colors.resize(n * 2);
    Bounds b(m_Points[0], Vector3::zero());
    float along = 0.0f;
    Vector3 lastSide = Vector3::up();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += (m_Points[i] - m_Points[i - 1]).magnitude();
        // Three points spaced 1 and then 3 apart get t = 0, 0.25 and 1.
        const float t = along / total;
        // Direction through the point: the average of its two segments (a closed loop wraps).
        Vector3 in, out;
        if (i > 0) in = (m_Points[i] - m_Points[i - 1]).normalized();
        if (i + 1 < n) out = (m_Points[i + 1] - m_Points[i]).normalized();
        // The last entry repeats point 0, so the point before the seam is n - 2.
        if (loop && i == 0) in = (m_Points[0] - m_Points[n - 2]).normalized();
        if (loop && i + 1 == n) out = (m_Points[1] - m_Points[0]).normalized();
        if (i == 0 && !loop) in = out;
        if (i + 1 == n && !loop) out = in;
        Vector3 tangent = (in + out).normalized();
        // A full reversal cancels out, so the outgoing direction stands in.
        if (tangent == Vector3::zero()) tangent = out;
        const Vector3 toCamera = (camera.position - m_Points[i]).normalized();
        Vector3 side = Vector3::Cross(tangent, toCamera).normalized();
        // Here the line runs straight towards or away from the camera and has no side of its own;
        // the previous one keeps the ribbon from collapsing.
        if (side == Vector3::zero()) side = lastSide;
        lastSide = side;
        // Mitre: keep the ribbon's width across a bend (capped at twice the width).
        const float bend = std::max(0.5f, Vector3::Dot(tangent, out == Vector3::zero() ? in : out));
        const float curve = widthCurve.keys.empty() ? 1.0f : widthCurve.Evaluate(t);
        // At a right-angle bend the dot product is about 0.707, so a width of 0.1 gives a half of
        // 0.071 instead of 0.05.
        const float half = 0.5f * widthMultiplier * curve / bend;
        const Color c = Color::LerpUnclamped(startColor, endColor, t);
        m_Vertices[i * 2] = m_Points[i] - side * half;
        m_Vertices[i * 2 + 1] = m_Points[i] + side * half;
        m_Uv[i * 2] = Vector2(t, 0.0f);
        m_Uv[i * 2 + 1] = Vector2(t, 1.0f);
        m_Colors[i * 2] = m_Colors[i * 2 + 1] = c;
        b.Encapsulate(m_Vertices[i * 2]);
        b.Encapsulate(m_Vertices[i * 2 + 1]);
    }
    m_Mesh.MarkDynamic();
    m_Mesh.ResizeVertices(m_Vertices.size());
    m_Mesh.SetVertices(m_Vertices.data(), 0, m_Vertices.size());
    m_Mesh.SetUVs(m_Uv.data(), 0, m_Uv.size());
    m_Mesh.SetColors(m_Colors.data(), 0, m_Colors.size());
    m_Mesh.SetBounds(b);
    // The indices depend only on the segment count, so a line that merely moves keeps its
    // triangles.
    if (m_TriangleSegments != n - 1) {
        std::vector<uint32_t> tris;
        tris.reserve((n - 1) * 6);
        for (uint32_t i = 0; i + 1 < uint32_t(n); ++i) {
            const uint32_t a = i * 2;
            // Segment 0 becomes the triangles 0, 1, 3 and 0, 3, 2.
            tris.insert(tris.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
        m_Mesh.SetTriangles(std::move(tris), 0);
        m_TriangleSegments = n - 1;
    }
    Material* m = MaterialAt(0, DefaultMaterial().get());
    if (!m) return;
    // Identity, as the vertices are already in world space.
    DrawCommand& cmd = list.Add(m_Mesh, 0, *m, Matrix4x4::identity(), b, gameObject().layer);
    cmd.sortingOrder = sortingOrder;
}

} // namespace engine
