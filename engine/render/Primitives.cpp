/*
 * Generates simple meshes from formulas, centred on the origin. Each shape fills a local Builder,
 * mostly through Grid, which asks a lambda for the position and normal at a row and column, with
 * Disc adding flat caps; Build then turns the arrays into a Mesh. Winding depends on the grid's
 * direction: columns must run to the outside viewer's right and rows upward, or the faces turn
 * inside out. Create makes a new mesh on each call, while Shared keeps one per type.
 */
#include "engine/render/Primitives.h"

#include "engine/math/Mathf.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects the arrays of a mesh under construction.
struct Builder {
    // Entry k of positions, normals and uv describes one vertex. Add grows the three together, so
    // they stay the same length and the index it returns is good for all of them.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return uint32_t(positions.size() - 1);
    }

    // bl..tr are the corners as a viewer outside sees them; front faces wind clockwise.
    void Quad(uint32_t bl, uint32_t br, uint32_t tl, uint32_t tr) {
        // Two triangles split along the bl-tr diagonal, both clockwise: left side up, across the
        // top, then back down the right side.
        indices.insert(indices.end(), {bl, tl, tr, bl, tr, br});
    }

    // A (rows + 1) x (cols + 1) vertex grid whose column index runs to the viewer's right and
    // row index upward when seen from outside. `at(i, j, normal)` gives the position.
    template <class F> void Grid(int rows, int cols, F&& at) {
        // Indices count from the vertices already collected, so a part can be added after others
        // in the same mesh.
        const uint32_t base = uint32_t(positions.size());
        for (int i = 0; i <= rows; ++i) {
            for (int j = 0; j <= cols; ++j) {
                Vector3 n;
                const Vector3 p = at(i, j, n);
                // Both ends of a row get a vertex, so on a closed shape the last column repeats
                // the first one's position with u = 1 instead of 0. Sharing them would squeeze the
                // whole texture backwards into the last cell. The divisions need rows and cols of
                // at least 1, which the callers' clamps ensure.
                Add(p, n, Vector2(float(j) / float(cols), float(i) / float(rows)));
            }
        }
        const uint32_t stride = uint32_t(cols + 1);
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j) {
                // With cols = 3 the stride is 4, so the first cell has corners 0, 1, 4 and 5 and
                // gives the triangles 0, 4, 5 and 0, 5, 1.
                const uint32_t bl = base + uint32_t(i) * stride + uint32_t(j);
                Quad(bl, bl + 1, bl + stride, bl + stride + 1);
            }
        }
    }

    // A flat disc at height y facing up (+y) or down, as a fan.
    void Disc(float y, float radius, int segments, bool up) {
        // The cap has its own rim vertices even where a side wall already has some at the same
        // place, because its normal points straight up or down and the edge must stay sharp.
        const Vector3 n = up ? Vector3::up() : Vector3::down();
        const uint32_t centre = Add(Vector3(0, y, 0), n, Vector2(0.5f, 0.5f));
        const uint32_t first = uint32_t(positions.size());
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * kPi * float(j) / float(segments);
            const float c = std::cos(phi), s = std::sin(phi);
            Add(Vector3(c * radius, y, s * radius), n, Vector2(0.5f + 0.5f * c, 0.5f + 0.5f * s));
        }
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = first + uint32_t(j), b = a + 1;
            // The angle grows counter-clockwise seen from above, so the top winds b before a.
            if (up) {
                indices.insert(indices.end(), {centre, b, a});
            } else {
                indices.insert(indices.end(), {centre, a, b});
            }
        }
    }

    // Moves the arrays out, so the builder is spent afterwards. The triangles all go into submesh
    // 0.
    Mesh Build(const char* name) {
        Mesh mesh(name);
        mesh.SetVertices(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUVs(std::move(uv));
        mesh.SetTriangles(std::move(indices), 0);
        return mesh;
    }
};

} // namespace

Mesh Primitives::Create(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        return Sphere();
    case PrimitiveType::Capsule:
        return Capsule();
    case PrimitiveType::Cylinder:
        return Cylinder();
    case PrimitiveType::Cube:
        return Cube();
    case PrimitiveType::Plane:
        return Plane();
    case PrimitiveType::Quad:
        return Quad();
    case PrimitiveType::Cone:
        return Cone();
    case PrimitiveType::Torus:
        return Torus();
    }
    // A value that matches no case yields a cube, whereas Shared returns null for one beyond its
    // cache.
    return Cube();
}

// Builds a type's mesh the first time it is asked for and keeps it for the rest of the program.
// Callers hold the same Mesh, so a change made through one pointer shows everywhere; use Create
// for a mesh to edit.
std::shared_ptr<Mesh> Primitives::Shared(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 8> cache;
    const size_t i = size_t(type);
    if (i >= cache.size()) return nullptr;
    if (!cache[i]) cache[i] = std::make_shared<Mesh>(Create(type));
    return cache[i];
}

Mesh Primitives::Cube() {
    Builder b;
    // Each face: outward normal and the direction that is "up" for a viewer facing it.
    const std::array<std::pair<Vector3, Vector3>, 6> faces = {{
        {Vector3::right(), Vector3::up()},
        {Vector3::left(), Vector3::up()},
        {Vector3::up(), Vector3::forward()},
        {Vector3::down(), Vector3::back()},
        {Vector3::forward(), Vector3::up()},
        {Vector3::back(), Vector3::up()},
    }};
    // Faces share no vertices: a cube corner belongs to three faces with different normals, so the
    // mesh has 24 vertices rather than 8.
    for (const auto& [n, up] : faces) {
        const Vector3 right = Vector3::Cross(up, -n); // left-handed: right = up x forward
        const Vector3 c = n * 0.5f;
        const uint32_t bl = b.Add(c - right * 0.5f - up * 0.5f, n, Vector2(0, 0));
        const uint32_t br = b.Add(c + right * 0.5f - up * 0.5f, n, Vector2(1, 0));
        const uint32_t tl = b.Add(c - right * 0.5f + up * 0.5f, n, Vector2(0, 1));
        const uint32_t tr = b.Add(c + right * 0.5f + up * 0.5f, n, Vector2(1, 1));
        b.Quad(bl, br, tl, tr);
    }
    return b.Build("Cube");
}

Mesh Primitives::Sphere(int longitudeSegments, int latitudeSegments) {
    const int cols = std::max(3, longitudeSegments), rows = std::max(2, latitudeSegments);
    Builder b;
    b.Grid(rows, cols, [&](int i, int j, Vector3& n) {
        // Theta runs from 0 to pi, so rows climb from y = -0.5 to y = 0.5. A pole row is a full
        // row of vertices at one point, each with its own u; one triangle of every cell touching
        // it has no area.
        const float theta = kPi * float(i) / float(rows); // 0 at the bottom pole
        const float phi = 2.0f * kPi * float(j) / float(cols);
        n = Vector3(std::sin(theta) * std::cos(phi), -std::cos(theta),
                    std::sin(theta) * std::sin(phi));
        return n * 0.5f;
    });
    return b.Build("Sphere");
}

// Radius 0.5 and height 2, from y = -1 to y = 1. The wall is a single row of cells with horizontal
// normals, closed by two discs.
Mesh Primitives::Cylinder(int segments) {
    const int cols = std::max(3, segments);
    Builder b;
    b.Grid(1, cols, [&](int i, int j, Vector3& n) {
        const float phi = 2.0f * kPi * float(j) / float(cols);
        n = Vector3(std::cos(phi), 0, std::sin(phi));
        return Vector3(n.x * 0.5f, i == 0 ? -1.0f : 1.0f, n.z * 0.5f);
    });
    b.Disc(1.0f, 0.5f, cols, true);
    b.Disc(-1.0f, 0.5f, cols, false);
    return b.Build("Cylinder");
}

Mesh Primitives::Capsule(int segments, int latitudeSegments) {
    const int cols = std::max(3, segments);
    // An odd latitude count is rounded down to an even one, so that both hemispheres get the same
    // number of rows.
    const int half = std::max(1, latitudeSegments / 2);
    // Rows 0..half are the lower hemisphere, half+1..2*half+1 the upper one; the band between
    // rows half and half+1 is the straight part.
    const int rows = 2 * half + 1;
    Builder b;
    b.Grid(rows, cols, [&](int i, int j, Vector3& n) {
        const bool upper = i > half;
        // The upper half steps back one row so that the equator occurs twice. With half = 4, rows
        // 4 and 5 both give theta = pi / 2, but sit at y = -0.5 and y = 0.5, and the cells between
        // them form the straight wall.
        const float theta = kPi * float(upper ? i - 1 : i) / float(2 * half);
        const float phi = 2.0f * kPi * float(j) / float(cols);
        n = Vector3(std::sin(theta) * std::cos(phi), -std::cos(theta),
                    std::sin(theta) * std::sin(phi));
        return n * 0.5f + Vector3(0, upper ? 0.5f : -0.5f, 0);
    });
    // Grid gave v by row; capsules map v by height like a cylinder wrap.
    Mesh mesh = b.Build("Capsule");
    // Heights run from -1 to 1, so v = (y + 1) / 2: the straight part, y = -0.5 to 0.5, takes v
    // from 0.25 to 0.75.
    std::vector<Vector2> uv = mesh.uv();
    for (size_t k = 0; k < uv.size(); ++k)
        uv[k].y = (mesh.vertices()[k].y + 1.0f) * 0.5f;
    mesh.SetUVs(std::move(uv));
    return mesh;
}

Mesh Primitives::Cone(int segments) {
    const int cols = std::max(3, segments);
    const float radius = 0.5f, height = 1.0f;
    Builder b;
    b.Grid(1, cols, [&](int i, int j, Vector3& n) {
        // The tip has one vertex per side so each side keeps its own slope normal.
        const float phi = 2.0f * kPi * float(j) / float(cols);
        // The side falls 1 while moving out 0.5, so its perpendicular goes out by the height and
        // up by the radius: (1, 0.5) before normalizing, about (0.89, 0.45).
        n = Vector3(std::cos(phi) * height, radius, std::sin(phi) * height).normalized();
        if (i == 1) return Vector3(0, height * 0.5f, 0);
        return Vector3(std::cos(phi) * radius, -height * 0.5f, std::sin(phi) * radius);
    });
    b.Disc(-height * 0.5f, radius, cols, false);
    return b.Build("Cone");
}

// Always 10 x 10 units, whatever the cell count; ten cells would put the vertices 1 unit apart.
// Rows run along +z, which is up for a viewer looking down, so the faces point to +y.
Mesh Primitives::Plane(int cells) {
    const int n = std::max(1, cells);
    Builder b;
    b.Grid(n, n, [&](int i, int j, Vector3& normal) {
        normal = Vector3::up();
        return Vector3(-5.0f + 10.0f * float(j) / float(n), 0, -5.0f + 10.0f * float(i) / float(n));
    });
    return b.Build("Plane");
}

// Visible from the -z side only: that viewer looks along +z and has +x on the right, which makes
// the winding clockwise.
Mesh Primitives::Quad() {
    Builder b;
    const Vector3 n = Vector3::back();
    const uint32_t bl = b.Add(Vector3(-0.5f, -0.5f, 0), n, Vector2(0, 0));
    const uint32_t br = b.Add(Vector3(0.5f, -0.5f, 0), n, Vector2(1, 0));
    const uint32_t tl = b.Add(Vector3(-0.5f, 0.5f, 0), n, Vector2(0, 1));
    const uint32_t tr = b.Add(Vector3(0.5f, 0.5f, 0), n, Vector2(1, 1));
    b.Quad(bl, br, tl, tr);
    return b.Build("Quad");
}

Mesh Primitives::Torus(int ringSegments, int tubeSegments) {
    const int cols = std::max(3, ringSegments), rows = std::max(3, tubeSegments);
    const float ring = 0.35f, tube = 0.15f;
    Builder b;
    b.Grid(rows, cols, [&](int i, int j, Vector3& n) {
        // Psi goes round the tube, starting at the outer edge, and phi goes round the ring. On the
        // wall of the hole both directions appear reversed to the viewer, a half turn that leaves
        // the winding clockwise.
        const float psi = 2.0f * kPi * float(i) / float(rows);
        const float phi = 2.0f * kPi * float(j) / float(cols);
        n = Vector3(std::cos(psi) * std::cos(phi), std::sin(psi), std::cos(psi) * std::sin(phi));
        // Distance from the y axis: 0.35 + 0.15 = 0.5 at the outer edge and 0.35 - 0.15 = 0.2 at
        // the hole.
        const float r = ring + tube * std::cos(psi);
        return Vector3(r * std::cos(phi), tube * std::sin(psi), r * std::sin(phi));
    });
    return b.Build("Torus");
}

const char* Primitives::Name(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        return "Sphere";
    case PrimitiveType::Capsule:
        return "Capsule";
    case PrimitiveType::Cylinder:
        return "Cylinder";
    case PrimitiveType::Cube:
        return "Cube";
    case PrimitiveType::Plane:
        return "Plane";
    case PrimitiveType::Quad:
        return "Quad";
    case PrimitiveType::Cone:
        return "Cone";
    case PrimitiveType::Torus:
        return "Torus";
    }
    return "Unknown";
}

std::optional<PrimitiveType> Primitives::FromName(std::string_view name) {
    // Tries each value from 0 to Torus against Name, so the match is exact and case-sensitive. A
    // type numbered after Torus would not be found until this bound is moved.
    for (int i = 0; i <= int(PrimitiveType::Torus); ++i) {
        if (name == Name(PrimitiveType(i))) return PrimitiveType(i);
    }
    return std::nullopt;
}

} // namespace engine
