/*
 * Builds the primitive shapes and checks their meshes as plain data, without drawing them. One
 * table holds the expected size and ideal volume of each shape, and four of the five tests loop
 * over it, so a new row is picked up by the size, volume, normal and name checks together. Rows
 * with volume 0 drop out of the volume check; a separate test fixes which way those flat shapes
 * face.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Shape {
    PrimitiveType type;
    Vector3 size;
    // Worked out from the size: the capsule, 1 wide and 2 high, is a cylinder of radius 0.5 and
    // length 1 plus one full sphere of radius 0.5. The torus has a tube radius of 0.15 and a ring
    // radius of 0.35.
    float volume; // of the ideal solid; 0 for the open, flat ones
};

// The tessellation loses a little volume to its flat facets.
const Shape kShapes[] = {
    {PrimitiveType::Cube, {1, 1, 1}, 1.0f},
    {PrimitiveType::Sphere, {1, 1, 1}, 4.0f / 3.0f * 3.14159265f * 0.125f},
    {PrimitiveType::Cylinder, {1, 2, 1}, 3.14159265f * 0.25f * 2.0f},
    {PrimitiveType::Capsule, {1, 2, 1}, 3.14159265f * 0.25f + 4.0f / 3.0f * 3.14159265f * 0.125f},
    {PrimitiveType::Cone, {1, 1, 1}, 3.14159265f * 0.25f / 3.0f},
    {PrimitiveType::Torus, {1, 0.3f, 1}, 2.0f * 3.14159265f * 3.14159265f * 0.35f * 0.0225f},
    {PrimitiveType::Plane, {10, 0, 10}, 0.0f},
    {PrimitiveType::Quad, {1, 1, 0}, 0.0f},
};

} // namespace

TEST(Primitives, SizesAreTheUsualOnes) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(Primitives::Name(s.type));
        const Mesh mesh = Primitives::Create(s.type);
        EXPECT_NEAR(mesh.bounds().size().x, s.size.x, 1e-4f);
        EXPECT_NEAR(mesh.bounds().size().y, s.size.y, 1e-4f);
        EXPECT_NEAR(mesh.bounds().size().z, s.size.z, 1e-4f);
        // The size alone would also pass for a mesh shifted away from the origin.
        EXPECT_NEAR(mesh.bounds().center.magnitude(), 0.0f, 1e-4f);
    }
}

// Closed shapes: the signed volume is positive only when every face winds outward, and it
// matches the solid only when no part (a cap, a hemisphere) is missing.
TEST(Primitives, ClosedShapesWindOutwardAndEncloseTheirVolume) {
    for (const Shape& s : kShapes) {
        if (s.volume == 0.0f) continue;
        SCOPED_TRACE(Primitives::Name(s.type));
        const Mesh mesh = Primitives::Create(s.type);
        const auto& v = mesh.vertices();
        const auto& t = mesh.GetTriangles(0);
        double volume = 0.0;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6.
            // The parts outside the solid cancel in the sum, so a closed mesh yields its exact
            // volume.
            volume += Vector3::Dot(v[t[i]], Vector3::Cross(v[t[i + 1]], v[t[i + 2]])) / 6.0;
        }
        // The sphere's ideal 0.5236 needs at least 0.4817 here; the upper limit leaves room only
        // for rounding.
        EXPECT_GT(volume, s.volume * 0.92);
        EXPECT_LT(volume, s.volume * 1.001);
    }
}

// Vertex normals point the way the faces wind, have unit length, and uvs stay in 0..1.
TEST(Primitives, NormalsAgreeWithWindingAndUvsAreInRange) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(Primitives::Name(s.type));
        const Mesh mesh = Primitives::Create(s.type);
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uv();
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(uv.size(), v.size());
        const auto& t = mesh.GetTriangles(0);
        ASSERT_GT(t.size(), 0u);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // Its length is twice the triangle's area, so for a sliver the direction is mostly
            // rounding error.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (face.magnitude() < 1e-7f) continue; // the cone's tip makes slivers
            for (int k = 0; k < 3; ++k) {
                ASSERT_GT(Vector3::Dot(face, n[t[i + k]]), 0.0f) << "triangle " << i / 3;
            }
        }
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(n[i].magnitude(), 1.0f, 1e-4f);
            EXPECT_GE(uv[i].x, 0.0f);
            EXPECT_LE(uv[i].x, 1.0f);
            EXPECT_GE(uv[i].y, 0.0f);
            EXPECT_LE(uv[i].y, 1.0f);
        }
    }
}

TEST(Primitives, FlatShapesFaceTheirSide) {
    const Mesh quad = Primitives::Quad();
    for (const Vector3& n : quad.normals())
        EXPECT_EQ(n, Vector3::back());
    const Mesh plane = Primitives::Plane();
    EXPECT_EQ(plane.vertexCount(), 121);
    for (const Vector3& n : plane.normals())
        EXPECT_EQ(n, Vector3::up());
}

TEST(Primitives, NamesRoundTrip) {
    for (const Shape& s : kShapes) {
        EXPECT_EQ(Primitives::FromName(Primitives::Name(s.type)), s.type);
    }
    EXPECT_FALSE(Primitives::FromName("Teapot").has_value());
}
