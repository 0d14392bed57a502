// The spiral draws its mesh without the faces buried between its turns: the picture is the one
// the exact mesh gives (the same pixels within a sliver of edge pixels), from the angles the
// game's camera sees spirals at, for a curl of under a turn, a few turns and a fat roll, and a
// long roll draws far fewer triangles.
#include "RenderFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/chisel/SpiralMesh.h"

#include <cmath>
#include <string>

using namespace engine;

namespace {

class SpiralDraw : public rendertest::RenderFixture {
protected:
    // The spiral template's curve; the depth of the cut wanders between 0.1 and 0.3.
    static float RadiusAt(float angle) {
        const float keys[][2] = {
            {0, 0.22f}, {720, 0.5f}, {2160, 0.98f}, {5040, 1.6f}, {10800, 2.3f}};
        for (int i = 1; i < 5; ++i)
            if (angle <= keys[i][0])
                return Mathf::Lerp(keys[i - 1][1], keys[i][1],
                                   (angle - keys[i - 1][0]) / (keys[i][0] - keys[i - 1][0]));
        return keys[4][1];
    }

    SpiralMesh& Curl(int sections, float step = 9.0f) {
        GameObject& go = GameObject::Create("Spiral");
        go.AddComponent<MeshFilter>();
        go.AddComponent<MeshRenderer>();
        SpiralMesh& spiral = go.AddComponent<SpiralMesh>();
        for (int i = 0; i < sections; ++i) {
            const float angle = step * float(i);
            spiral.AddSection(angle, RadiusAt(angle), 1.0f, 0.2f + 0.1f * std::sin(0.37f * i));
        }
        return spiral;
    }

    Image Picture(Mesh& mesh, Vector3 eye) {
        const float size = mesh.bounds().extents.magnitude();
        DrawList list;
        list.Add(mesh, 0, m_Wood, Matrix4x4::identity());
        list.Add(mesh, 1, m_Bark, Matrix4x4::identity());
        CameraView view = LookAt(eye * (size * 3.0f), Vector3::zero(), 540.0f / 960.0f);
        view.background = Color(0.5f, 0.8f, 1.0f, 1.0f);
        return Draw(view, list, 540, 960);
    }

    World m_World;
    Material m_Wood{"Lit"}, m_Bark{"Lit"};
};

TEST_F(SpiralDraw, TheDrawnSpiralCoversTheSamePixelsAsTheExactMesh) {
    m_Wood.SetColor("_Color", Color(0.95f, 0.85f, 0.6f, 1.0f));
    m_Bark.SetColor("_Color", Color(0.45f, 0.3f, 0.2f, 1.0f));
    m_Wood.SetFloat("_FlatShading", 1.0f);
    m_Bark.SetFloat("_FlatShading", 1.0f);
    // The game's menu and play views (from the side and above, 20 degrees off the roll axis),
    // end on, and from below.
    const Vector3 eyes[] = {
        Vector3(-0.34f, 0.42f, -0.84f).normalized(), Vector3(-0.94f, 0.2f, -0.2f).normalized(),
        Vector3(0.3f, 0.9f, 0.3f).normalized(), Vector3(0.2f, -0.6f, 0.77f).normalized()};
    for (int sections : {30, 200, 1600}) {
        SpiralMesh& spiral = Curl(sections);
        ASSERT_TRUE(spiral.drawnMesh());
        for (int e = 0; e < 4; ++e) {
            const Image exact = Picture(*spiral.mesh(), eyes[e]);
            const Image drawn = Picture(*spiral.drawnMesh(), eyes[e]);
            int covered = 0, differ = 0;
            for (int y = 0; y < exact.height(); ++y)
                for (int x = 0; x < exact.width(); ++x) {
                    const Image::Pixel a = exact.At(x, y), b = drawn.At(x, y);
                    covered += Diff(a, 128, 204, 255) > 8;
                    differ += Diff(a, b.r, b.g, b.b) > 24;
                }
            ASSERT_GT(covered, 2000) << "the spiral fills a good part of the picture";
            EXPECT_LE(differ, covered / 200) << sections << " sections, view " << e;
            if (sections == 1600 && e == 0) {
                Keep(exact, "spiral_exact");
                Keep(drawn, "spiral_drawn");
            }
        }
        const size_t all = spiral.mesh()->triangleCount();
        const size_t shown = spiral.drawnMesh()->triangleCount();
        if (sections == 1600) EXPECT_LT(shown, all * 3 / 4) << "the buried faces are left out";
        if (sections == 30) EXPECT_EQ(shown, all) << "nothing covers a curl of under a turn";
        DestroyImmediate(spiral.gameObject());
    }
}

} // namespace
