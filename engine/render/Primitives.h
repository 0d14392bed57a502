#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

enum class PrimitiveType : int32_t {
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5,
    Cone = 6,
    Torus = 7,
};

// Procedural meshes in the usual sizes, centred on the origin:
//   Cube      1 x 1 x 1, a 0..1 uv square per face
//   Sphere    diameter 1 (24 x 16), u around from +x toward +z, v from the bottom pole
//   Cylinder  height 2 along y, radius 0.5 (24 sides), flat caps
//   Capsule   height 2 along y, radius 0.5 (two hemispheres joined by a 1-unit cylinder)
//   Cone      height 1 along y (base at y = -0.5, tip at 0.5), base radius 0.5, base cap
//   Plane     10 x 10 on XZ facing +y, 10 x 10 cells
//   Quad      1 x 1 on XY facing -z (toward a camera looking +z)
//   Torus     lying on XZ around the y axis, ring radius 0.35, tube radius 0.15 (outer size 1)
class Primitives {
public:
    static Mesh Create(PrimitiveType type);
    // One mesh per type shared by everyone who draws it unchanged.
    static std::shared_ptr<Mesh> Shared(PrimitiveType type);

    static Mesh Cube();
    static Mesh Sphere(int longitudeSegments = 24, int latitudeSegments = 16);
    static Mesh Cylinder(int segments = 24);
    static Mesh Capsule(int segments = 24, int latitudeSegments = 16);
    static Mesh Cone(int segments = 24);
    static Mesh Plane(int cells = 10);
    static Mesh Quad();
    static Mesh Torus(int ringSegments = 24, int tubeSegments = 12);

    static const char* Name(PrimitiveType type);
    // "Cube", "Sphere", ... as Name gives them.
    static std::optional<PrimitiveType> FromName(std::string_view name);
};

} // namespace engine
