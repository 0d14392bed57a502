#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// A ribbon through a list of points that always turns its face to the camera. Width is
// widthMultiplier * widthCurve(t) and colour runs from startColor to endColor, t going 0..1
// along the length. With useWorldSpace the points are world positions, otherwise they are in
// the object's space.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool loop = false;
    float widthMultiplier = 0.1f;
    AnimationCurve widthCurve{Keyframe(0.0f, 1.0f)}; // an empty curve counts as 1
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& list) { positions = list; }

    Bounds bounds() const override;
    void Collect(DrawList& list, const CameraView& camera) override;

    // "Lines" with no texture.
    static const std::shared_ptr<Material>& DefaultMaterial();

private:
    Mesh m_Mesh{"Line"};
    std::vector<Vector3> m_Points; // world positions of this frame (closed for a loop)
    std::vector<Vector3> m_Vertices;
    std::vector<Vector2> m_Uv;
    std::vector<Color> m_Colors;
    size_t m_TriangleSegments = 0;
};

} // namespace engine
