/*
 * Draws small scenes into an off-screen image and compares single pixels with colours worked out
 * from the lighting, fog and blending rules. A typical test fills a DrawList with meshes,
 * materials and model matrices, passes it with a camera to the fixture's Draw, and samples the
 * picture; some also read the pipeline's counters for the frame just drawn. Lights belong to the
 * fixture, while RenderSettings and PostProcess are global and must be set before the Draw they
 * are meant for.
 */
#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::RenderFixture;

class MeshDraw : public RenderFixture {};

TEST_F(MeshDraw, UnlitCubeCoversTheCentre) {
    auto cube = Primitives::Shared(PrimitiveType::Cube);
    Material red("Unlit");
    red.SetColor(Color(1, 0, 0, 1));
    DrawList list;
    list.Add(*cube, 0, red, Matrix4x4::identity());
    const Image image = Draw(LookAt(Vector3(0, 0, -3), Vector3::zero()), list);
    Keep(image, "unlit_cube");
    EXPECT_LE(Diff(image.At(64, 64), 255, 0, 0), 2);
    EXPECT_LE(Diff(image.At(2, 2), 0, 0, 0), 2);
    EXPECT_EQ(pipeline.stats().drawCalls, 1u);
}

// Every primitive, lit, in a grid: each must show its lit front at its centre (a primitive
// with inverted winding would be culled and show the background).
TEST_F(MeshDraw, EveryPrimitiveShowsItsFront) {
    // The order matters: the loop uses the index for the grid cell, and the final check uses it
    // again for the name of the failing primitive.
    const PrimitiveType types[] = {
        PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
        PrimitiveType::Cone, PrimitiveType::Plane,  PrimitiveType::Quad,     PrimitiveType::Torus};
    Material lit("Lit");
    lit.SetColor(Color(1.0f, 0.55f, 0.2f, 1));
    RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.4f, 1);
    lights.direction = Vector3(0.4f, -0.6f, 0.7f).normalized();
    DrawList list;
    std::vector<Vector3> centres;
    for (int i = 0; i < 8; ++i) {
        // Two columns and four rows, 2.4 apart. Integer division picks the row: i = 5 gives x =
        // 1.2 and y = 3.6 - 2 * 2.4 = -1.2.
        const Vector3 at(float(i % 2) * 2.4f - 1.2f, 3.6f - float(i / 2) * 2.4f, 0);
        Quaternion rot = Quaternion::Euler(-25, 30, 0);
        Vector3 scale = Vector3::one();
        if (types[i] == PrimitiveType::Plane) {
            rot = Quaternion::Euler(-60, 0, 0); // tilt its +y face toward the camera
            scale = Vector3(0.15f, 0.15f, 0.15f);
        }
        if (types[i] == PrimitiveType::Cylinder || types[i] == PrimitiveType::Capsule) {
            scale = Vector3(1, 0.5f, 1);
        }
        const Matrix4x4 model = Matrix4x4::TRS(at, rot, scale);
        list.Add(*Primitives::Shared(types[i]), 0, lit, model);
        // The torus has a hole in the middle: probe its ring instead.
        const Vector3 probe = types[i] == PrimitiveType::Torus ? Vector3(0, 0, -0.35f) : Vector3();
        // The probe goes through the model matrix too, so it stays on the surface's centre line,
        // or on the torus ring, after rotation and scaling.
        centres.push_back(model.MultiplyPoint3x4(probe));
    }
    // The aspect must match the 270 by 480 image below, or the projected probe positions would
    // belong to a stretched picture.
    const CameraView camera = LookAt(Vector3(0, 0, -10), Vector3::zero(), 270.0f / 480.0f);
    const Image image = Draw(camera, list, 270, 480);
    Keep(image, "primitives");
    // The view matrix is applied first, then the projection, the same chain that places the meshes
    // in the image.
    const Matrix4x4 viewProj = camera.projection * camera.view;
    for (size_t i = 0; i < centres.size(); ++i) {
        const Vector3 ndc = viewProj.MultiplyPoint(centres[i]);
        // Maps -1..1 to pixels, so 0 becomes column 135. The y computed next grows upward from the
        // bottom edge, hence AtScreen instead of At, which counts rows from the top.
        const int x = int((ndc.x * 0.5f + 0.5f) * 270.0f);
        const int y = int((ndc.y * 0.5f + 0.5f) * 480.0f);
        const Image::Pixel p = image.AtScreen(x, y);
        SCOPED_TRACE(Primitives::Name(types[i]));
        // Lit orange: clearly red over blue and brighter than the ambient-only side.
        EXPECT_GT(p.r, 130);
        EXPECT_GT(p.r, p.b + 60);
    }
}

namespace {

struct LambertCase {
    const char* name;
    Vector3 direction; // where the light travels
    float intensity;
    bool enabled;
    // The cosine counts as 0 once the light comes from behind, which leaves the ambient part
    // alone.
    float expectedLight; // ambient + intensity * cos(angle)
};

} // namespace

TEST_F(MeshDraw, LitFaceFollowsLambert) {
    // The visible face looks toward -z, so light travelling along +z meets it head on. At 45
    // degrees the cosine is 0.70711, and with the ambient 0.2 the face receives 0.90711.
    const LambertCase cases[] = {
        {"head on", {0, 0, 1}, 1.0f, true, 1.2f},
        {"from behind", {0, 0, -1}, 1.0f, true, 0.2f},
        {"at 45 degrees", Vector3(1, 0, 1).normalized(), 1.0f, true, 0.2f + 0.70711f},
        {"half intensity", {0, 0, 1}, 0.5f, true, 0.7f},
        {"switched off", {0, 0, 1}, 1.0f, false, 0.2f},
    };
    auto cube = Primitives::Shared(PrimitiveType::Cube);
    Material lit("Lit");
    const Color albedo(0.8f, 0.6f, 0.4f, 1);
    lit.SetColor(albedo);
    RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
    for (const LambertCase& c : cases) {
        SCOPED_TRACE(c.name);
        lights.direction = c.direction;
        lights.intensity = c.intensity;
        // Turning the light off here must win over the direction and intensity just set, leaving
        // 0.2.
        lights.hasDirectional = c.enabled;
        DrawList list;
        list.Add(*cube, 0, lit, Matrix4x4::identity());
        const Image image = Draw(LookAt(Vector3(0, 0, -3), Vector3::zero()), list, 32, 32);
        // Scales the surface colour by the light, caps it at 1 and converts to a byte. Head on,
        // red is 0.8 * 1.2 = 0.96, which becomes 245.
        const auto expect = [&](float channel) {
            return int(std::lround(std::min(1.0f, channel * c.expectedLight) * 255.0f));
        };
        EXPECT_LE(Diff(image.At(16, 16), expect(albedo.r), expect(albedo.g), expect(albedo.b)), 3);
    }
}

// A mirrored object must still show its outside (the winding flips) and be lit from the right
// side (the normal matrix flips with it).
TEST_F(MeshDraw, MirroredObjectShowsItsOutside) {
    auto cube = Primitives::Shared(PrimitiveType::Cube);
    Material lit("Lit");
    // With no ambient light, a white face can come from the directional light alone, so a normal
    // pointing the wrong way would show as black.
    RenderSettings::ambientLight = Color(0, 0, 0, 1);
    lights.direction = Vector3(0, 0, 1);
    DrawList list;
    // A single negative axis reverses the order of the triangle corners on screen. If culling did
    // not allow for that, the near face would vanish.
    list.Add(*cube, 0, lit, Matrix4x4::Scale(Vector3(-1, 1, 1)));
    const Image image = Draw(LookAt(Vector3(0, 0, -3), Vector3::zero()), list, 32, 32);
    EXPECT_LE(Diff(image.At(16, 16), 255, 255, 255), 3);
}

namespace {

struct FogCase {
    float frontDepth; // distance from the camera to the cube's front face
    float fogAmount;  // 0 clear, 1 all fog colour
};

} // namespace

TEST_F(MeshDraw, LinearFogBlendsWithDistance) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0, 0, 1, 1);
    RenderSettings::fogStartDistance = 5.0f;
    RenderSettings::fogEndDistance = 15.0f;
    // Fog grows linearly from 5 to 15: at 12.5 it is (12.5 - 5) / 10 = 0.75. Depths 2.5 and 19.5
    // are outside the range and check that the amount is held at 0 and 1.
    const FogCase cases[] = {
        {2.5f, 0.0f}, {5.0f, 0.0f}, {10.0f, 0.5f}, {12.5f, 0.75f}, {19.5f, 1.0f}};
    auto cube = Primitives::Shared(PrimitiveType::Cube);
    Material white("Unlit");
    for (const FogCase& c : cases) {
        SCOPED_TRACE(c.frontDepth);
        DrawList list;
        // The cube is scaled to a size of 2, so its front face is 1 nearer than its centre; adding
        // 1 puts that face at frontDepth.
        list.Add(*cube, 0, white,
                 Matrix4x4::TRS(Vector3(0, 0, c.frontDepth + 1.0f), Quaternion::identity(),
                                Vector3(2, 2, 2)));
        const Image image = Draw(LookAt(Vector3::zero(), Vector3::forward()), list, 32, 32);
        // Blending white toward blue leaves blue at 255 and lowers red and green alike. An amount
        // of 0.75 leaves 64.
        const int clear = int(std::lround((1.0f - c.fogAmount) * 255.0f));
        EXPECT_LE(Diff(image.At(16, 16), clear, clear, 255), 3);
    }
    // At this distance full fog would turn the cube blue, so white proves that the switch takes
    // effect.
    RenderSettings::fog = false;
    DrawList list;
    list.Add(*cube, 0, white, Matrix4x4::Translate(Vector3(0, 0, 20)));
    const Image image = Draw(LookAt(Vector3::zero(), Vector3::forward()), list, 32, 32);
    EXPECT_LE(Diff(image.At(16, 16), 255, 255, 255), 2);
}

// Two half-transparent quads in front of an opaque one, handed over nearest first: the sort
// must draw the far one first for the near colour to dominate.
TEST_F(MeshDraw, TransparentDrawsBackToFrontOverOpaque) {
    auto quad = Primitives::Shared(PrimitiveType::Quad);
    Material red("Unlit"), green("Unlit"), blue("Unlit");
    red.SetColor(Color(1, 0, 0, 0.5f));
    green.SetColor(Color(0, 1, 0, 0.5f));
    blue.SetColor(Color(0, 0, 1, 1));
    red.SetBlendMode(BlendMode::Alpha);
    green.SetBlendMode(BlendMode::Alpha);
    const Vector3 big(3, 3, 1);
    DrawList list;
    list.Add(*quad, 0, red, Matrix4x4::TRS(Vector3(0, 0, 2), Quaternion::identity(), big));
    list.Add(*quad, 0, green, Matrix4x4::TRS(Vector3(0, 0, 3), Quaternion::identity(), big));
    list.Add(*quad, 0, blue, Matrix4x4::TRS(Vector3(0, 0, 5), Quaternion::identity(), big * 3));
    const Image image = Draw(LookAt(Vector3::zero(), Vector3::forward()), list, 32, 32);
    Keep(image, "transparency");
    // Green over blue gives (0, 0.5, 0.5), then red over that gives (0.5, 0.25, 0.25), or 128, 64,
    // 64. The opposite order would give (0.25, 0.5, 0.25).
    EXPECT_LE(Diff(image.At(16, 16), 128, 64, 64), 3);
    EXPECT_EQ(image.At(16, 16).a, 255); // blended pixels stay opaque in screenshots
}

TEST_F(MeshDraw, AdditiveParticlesAddLight) {
    auto quad = Primitives::Shared(PrimitiveType::Quad);
    Material blue("Unlit"), glow("Particles/Additive");
    blue.SetColor(Color(0, 0, 1, 1));
    glow.SetColor("_TintColor", Color(0.5f, 0.25f, 0.5f, 0.5f)); // doubled: (1, 0.5, 1, 1)
    glow.SetMainTexture(Texture2D::White()); // not the soft disc particles default to
    DrawList list;
    // Listed before the opaque quad although it has to be drawn after it; in list order the glow
    // would have nothing behind it to add to.
    list.Add(*quad, 0, glow, Matrix4x4::TRS(Vector3(0, 0, 2), Quaternion::identity(), {3, 3, 1}));
    list.Add(*quad, 0, blue, Matrix4x4::TRS(Vector3(0, 0, 5), Quaternion::identity(), {9, 9, 1}));
    const Image image = Draw(LookAt(Vector3::zero(), Vector3::forward()), list, 32, 32);
    // The doubled tint (1, 0.5, 1) plus blue (0, 0, 1) is (1, 0.5, 2), and the last channel is
    // capped at 1.
    EXPECT_LE(Diff(image.At(16, 16), 255, 128, 255), 3);
}

TEST_F(MeshDraw, EachSubMeshUsesItsOwnMaterial) {
    // The two vertices on the middle line are stored twice, so vertices 0 to 3 belong to the left
    // half and 4 to 7 to the right.
    Mesh mesh("Halves");
    mesh.SetVertices({{-1, -1, 0},
                      {0, -1, 0},
                      {-1, 1, 0},
                      {0, 1, 0},
                      {0, -1, 0},
                      {1, -1, 0},
                      {0, 1, 0},
                      {1, 1, 0}});
    // The corners run clockwise as seen from the camera at -z, which makes this the front side;
    // the other half follows the same order.
    mesh.SetTriangles({0, 2, 3, 0, 3, 1}, 0);
    mesh.SetTriangles({4, 6, 7, 4, 7, 5}, 1);
    Material left("Unlit"), right("Unlit");
    left.SetColor(Color(1, 0, 0, 1));
    right.SetColor(Color(0, 1, 0, 1));
    DrawList list;
    list.Add(mesh, 0, left, Matrix4x4::identity());
    list.Add(mesh, 1, right, Matrix4x4::identity());
    const Image image = Draw(LookAt(Vector3(0, 0, -2), Vector3::zero()), list, 32, 32);
    // Columns 10 and 22 are on either side of the middle of the 32 pixel image, one in each half
    // of the mesh.
    EXPECT_LE(Diff(image.At(10, 16), 255, 0, 0), 2);
    EXPECT_LE(Diff(image.At(22, 16), 0, 255, 0), 2);
    // The halves share a mesh but not a material, so each sub-mesh costs a draw call.
    EXPECT_EQ(pipeline.stats().drawCalls, 2u);
}

TEST_F(MeshDraw, CulledWhenOutOfViewOrLayer) {
    struct Case {
        const char* name;
        Vector3 position;
        int layer;
        // One bit for each layer: -1 shows all of them, ~(1 << 5) hides layer 5 alone, and 1 << 5
        // shows nothing else.
        int cameraMask;
        bool drawn;
    };
    const Case cases[] = {
        {"in view", {0, 0, 5}, 0, -1, true},
        {"behind the camera", {0, 0, -5}, 0, -1, false},
        {"far to the side", {50, 0, 5}, 0, -1, false},
        {"beyond the far plane", {0, 0, 1200}, 0, -1, false},
        {"layer not shown", {0, 0, 5}, 5, ~(1 << 5), false},
        {"layer shown", {0, 0, 5}, 5, 1 << 5, true},
    };
    auto cube = Primitives::Shared(PrimitiveType::Cube);
    Material white("Unlit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraView camera = LookAt(Vector3::zero(), Vector3::forward());
        camera.cullingMask = c.cameraMask;
        DrawList list;
        list.Add(*cube, 0, white, Matrix4x4::Translate(c.position), c.layer);
        Draw(camera, list, 16, 16);
        // The list holds one object, so exactly one of the two counters must be 1. Checking both
        // catches an object that is skipped without being counted.
        EXPECT_EQ(pipeline.stats().drawCalls, c.drawn ? 1u : 0u);
        EXPECT_EQ(pipeline.stats().culled, c.drawn ? 0u : 1u);
    }
}

TEST_F(MeshDraw, PointLightReachesOnlyWithinItsRange) {
    auto cube = Primitives::Shared(PrimitiveType::Cube);
    Material grey("Lit");
    // With the directional light off and the ambient black, whatever brightness appears comes from
    // the point light.
    lights.hasDirectional = false;
    RenderSettings::ambientLight = Color(0, 0, 0, 1);
    // The front of the first cube is 1 unit from the light. The second cube begins at x = 3, which
    // is 4.5 units away sideways alone, farther than either number given here.
    lights.points.push_back({Vector3(-1.5f, 0, -1.5f), Color(1, 0.2f, 0.2f, 1), 2.0f, 3.0f});
    DrawList list;
    list.Add(*cube, 0, grey, Matrix4x4::Translate(Vector3(-1.5f, 0, 0)));
    list.Add(*cube, 0, grey, Matrix4x4::Translate(Vector3(3.5f, 0, 0)));
    const Image image = Draw(LookAt(Vector3(0, 0, -8), Vector3::zero(), 2.0f), list, 64, 32);
    Keep(image, "point_light");
    // Columns left and right of the middle column 32, where the cubes at x = -1.5 and x = 3.5
    // appear.
    const int near = 27, far = 44;
    EXPECT_GT(image.At(near, 16).r, 60);
    // The light's green is a fifth of its red, so red must clearly dominate on the lit cube.
    EXPECT_GT(image.At(near, 16).r, image.At(near, 16).g * 2);
    EXPECT_LE(Diff(image.At(far, 16), 0, 0, 0), 1);
}

TEST_F(MeshDraw, CameraClearsOnlyItsViewport) {
    CameraView left = LookAt(Vector3(0, 0, -3), Vector3::zero());
    left.background = Color(1, 0, 0, 1);
    CameraView right = left;
    // Half of a 32 pixel target, so this camera owns columns 16 to 31.
    right.viewport = Rect(0.5f, 0, 0.5f, 1);
    right.background = Color(0, 0, 1, 1);
    DrawList empty;
    target.Ensure(32, 32);
    // Both cameras have to share one frame, so the pipeline is driven by hand: size the target,
    // begin, render in order, end, and then read the pixels.
    pipeline.BeginFrame(32, 32, &target);
    pipeline.Render(left, empty, lights);
    pipeline.Render(right, empty, lights);
    pipeline.EndFrame();
    const Image image = target.ReadPixels();
    // Column 4 was cleared red by the first camera; a second clear that ignored its viewport would
    // have turned it blue.
    EXPECT_LE(Diff(image.At(4, 16), 255, 0, 0), 1);
    EXPECT_LE(Diff(image.At(28, 16), 0, 0, 255), 1);
}

// The sample picture's top-left pixel must land at the top-left of a quad seen from the front.
TEST_F(MeshDraw, TexturedQuadShowsThePictureUpright) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Point filtering keeps the four texels unmixed, so the exact colours can be expected.
    texture->filterMode = FilterMode::Point;
    // Texture rows count from the bottom, so y = 1 is the upper row, whereas rows of the rendered
    // image count from the top.
    texture->SetPixel(0, 1, Color(1, 0, 0, 1)); // top left
    texture->SetPixel(1, 1, Color(0, 1, 0, 1)); // top right
    texture->SetPixel(0, 0, Color(0, 0, 1, 1)); // bottom left
    texture->SetPixel(1, 0, Color(1, 1, 1, 1)); // bottom right
    Material unlit("Unlit");
    unlit.SetMainTexture(texture);
    DrawList list;
    list.Add(*Primitives::Shared(PrimitiveType::Quad), 0, unlit,
             Matrix4x4::Scale(Vector3(4, 4, 1)));
    const Image image = Draw(LookAt(Vector3(0, 0, -2), Vector3::zero()), list, 32, 32);
    // The quad is centred in the view, so its four colours meet in the middle of the image and the
    // samples at 8 and 24 fall into one quarter each.
    EXPECT_LE(Diff(image.At(8, 8), 255, 0, 0), 1);
    EXPECT_LE(Diff(image.At(24, 8), 0, 255, 0), 1);
    EXPECT_LE(Diff(image.At(8, 24), 0, 0, 255), 1);
    EXPECT_LE(Diff(image.At(24, 24), 255, 255, 255), 1);
}

TEST_F(MeshDraw, PostProcessPassChangesThePicture) {
    auto cube = Primitives::Shared(PrimitiveType::Cube);
    Material red("Unlit");
    red.SetColor(Color(1, 0, 0, 1));
    DrawList list;
    list.Add(*cube, 0, red, Matrix4x4::identity());
    CameraView camera = LookAt(Vector3(0, 0, -3), Vector3::zero());
    // A white background gives the darkened corners and the blurred edge something to stand out
    // against.
    camera.background = Color(1, 1, 1, 1);

    PostProcess::settings = {true, 1.0f, 0.0f, 0.0f};
    Image image = Draw(camera, list, 64, 64);
    // Red contributes 0.299 to the usual luma, and 0.299 * 255 is about 76.
    EXPECT_LE(Diff(image.At(32, 32), 76, 76, 76), 2); // the grey of pure red

    PostProcess::settings = {true, 0.0f, 1.0f, 0.0f};
    image = Draw(camera, list, 64, 64);
    EXPECT_LE(Diff(image.At(32, 32), 255, 0, 0), 2); // the centre keeps its colour
    EXPECT_LT(image.At(0, 0).r, 120);                // corners darken

    PostProcess::settings = {true, 0.0f, 0.0f, 6.0f};
    image = Draw(camera, list, 64, 64);
    int softEdge = 0; // pixels between red and white: the blur mixed them
    for (int x = 0; x < 64; ++x) {
        const Image::Pixel p = image.At(x, 32);
        // Red and white both have full red, so a mixture shows in green alone. Requiring high red
        // leaves out pixels that are merely dark.
        if (p.g > 40 && p.g < 215 && p.r > 200) softEdge++;
    }
    EXPECT_GE(softEdge, 4);

    // The settings are global and persist between draws, so the pass has to be switched off
    // explicitly. The same scene must then come out with its plain colours.
    PostProcess::settings.enabled = false;
    image = Draw(camera, list, 64, 64);
    EXPECT_LE(Diff(image.At(32, 32), 255, 0, 0), 1);
    EXPECT_LE(Diff(image.At(0, 0), 255, 255, 255), 1);
}
