/*
 * Builds small scenes from game objects, renders them offscreen through the scene renderer and
 * compares single pixels with the expected colours. A test places a camera and cubes, draws a
 * frame, projects a known world point to find its pixel, and in some cases also checks the number
 * of draw calls. Unlit materials make the expected pixel equal to the material's colour, so only
 * the lighting tests need arithmetic. The last two tests apply scene settings from JSON without
 * drawing; they use no fixture and so reset the static settings themselves.
 */
#include "SceneFixture.h"

#include "engine/core/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"

using namespace engine;
using rendertest::SceneFixture;

namespace {

class SceneRendererTest : public SceneFixture {
protected:
    // The cube is one unit wide, so for a camera on the negative z side the visible face lies 0.5
    // in front of the position; tests therefore project points at z = -0.5. A null material leaves
    // the renderer with whatever it starts with.
    MeshRenderer& AddCube(Vector3 position, std::shared_ptr<Material> material,
                          const char* name = "Cube") {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        go.AddComponent<MeshFilter>().sharedMesh = Primitives::Shared(PrimitiveType::Cube);
        MeshRenderer& r = go.AddComponent<MeshRenderer>();
        if (material) r.SetSharedMaterial(std::move(material));
        return r;
    }

    // Makes a new material on every call, so two cubes share one only when a test passes the same
    // pointer twice.
    static std::shared_ptr<Material> Unlit(Color c) {
        auto m = std::make_shared<Material>("Unlit");
        m->SetColor(c);
        return m;
    }
};

} // namespace

TEST_F(SceneRendererTest, LitCubeSeenByTheMainCamera) {
    Camera& cam = AddCamera(Vector3(0, 0, -4), Vector3::zero());
    // Shines along +z, straight against the normal of the face the camera sees, so the diffuse
    // term is at its full 1.
    AddSun(Vector3(0, 0, 1));
    RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
    auto wood = std::make_shared<Material>("Lit");
    // Light adds up to 1.2, and these values stay below 1 after it: 0.8 x 1.2 = 0.96, or 245; 0.5
    // x 1.2 = 0.6, or 153; 0.25 x 1.2 = 0.3, or 77. A brighter colour would clip and hide errors.
    wood->SetColor(Color(0.8f, 0.5f, 0.25f, 1));
    AddCube(Vector3::zero(), wood);
    const Image image = RenderScene();
    const auto [x, y] = PixelOf(cam, Vector3(0, 0, -0.5f));
    // Ambient 0.2 + a head-on sun of 1.
    EXPECT_LE(Diff(image.At(x, y), 245, 153, 77), 3);
    EXPECT_LE(Diff(image.At(1, 1), 0, 0, 0), 1);
    EXPECT_EQ(SceneRenderer::stats().drawCalls, 1u);
}

// renderer.material is the renderer's own copy; sharedMaterial edits reach every user.
TEST_F(SceneRendererTest, OwnMaterialCopiesAndSharedEdits) {
    Camera& cam = AddCamera(Vector3(0, 0, -6), Vector3::zero());
    auto asset = Unlit(Color(0, 0, 1, 1));
    MeshRenderer& left = AddCube(Vector3(-1.2f, 0, 0), asset);
    MeshRenderer& right = AddCube(Vector3(1.2f, 0, 0), asset);
    // The first call to material() replaces the renderer's shared material with a copy, so from
    // here on edits to the asset no longer reach the left cube.
    left.material()->SetColor(Color(1, 0, 0, 1));
    EXPECT_NE(left.sharedMaterial(), asset);
    EXPECT_EQ(left.material(), left.sharedMaterial().get()); // one copy, made once
    EXPECT_EQ(asset->color(), Color(0, 0, 1, 1));
    // This edits the asset itself, as the right cube never asked for its own copy; the left one
    // must stay red.
    right.sharedMaterial()->SetColor(Color(0, 1, 0, 1));
    const Image image = RenderScene();
    const auto [lx, ly] = PixelOf(cam, Vector3(-1.2f, 0, -0.5f));
    const auto [rx, ry] = PixelOf(cam, Vector3(1.2f, 0, -0.5f));
    EXPECT_LE(Diff(image.At(lx, ly), 255, 0, 0), 1);
    EXPECT_LE(Diff(image.At(rx, ry), 0, 255, 0), 1);
    EXPECT_EQ(asset->color(), Color(0, 1, 0, 1));
}

TEST_F(SceneRendererTest, MaterialsFollowSubMeshes) {
    Camera& cam = AddCamera(Vector3(0, 0, -2), Vector3::zero());
    auto mesh = std::make_shared<Mesh>("Three strips");
    std::vector<Vector3> v;
    for (int s = 0; s < 3; ++s) {
        // The strips cover x from -1.5 to -0.5, -0.5 to 0.5 and 0.5 to 1.5, so their centres are
        // the -1, 0 and 1 sampled below.
        const float x0 = -1.5f + float(s), x1 = x0 + 1.0f;
        v.insert(v.end(), {{x0, -1, 0}, {x1, -1, 0}, {x0, 1, 0}, {x1, 1, 0}});
    }
    mesh->SetVertices(v);
    for (uint32_t s = 0; s < 3; ++s) {
        const uint32_t b = s * 4;
        // The corners are lower left, lower right, upper left, upper right. Both triangles run
        // clockwise as seen from the camera at negative z, which makes them front faces.
        mesh->SetTriangles({b, b + 2, b + 3, b, b + 3, b + 1}, int(s));
    }
    GameObject& go = GameObject::Create("Strips");
    go.AddComponent<MeshFilter>().SetMesh(mesh);
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    // Two materials for three sub-meshes: the third is not drawn.
    r.SetSharedMaterials({Unlit(Color(1, 0, 0, 1)), Unlit(Color(0, 1, 0, 1))});
    const Image image = RenderScene();
    const auto at = [&](float x) {
        const auto [px, py] = PixelOf(cam, Vector3(x, 0, 0));
        return image.At(px, py);
    };
    EXPECT_LE(Diff(at(-1.0f), 255, 0, 0), 1);
    EXPECT_LE(Diff(at(0.0f), 0, 255, 0), 1);
    EXPECT_LE(Diff(at(1.0f), 0, 0, 0), 1);
}

TEST_F(SceneRendererTest, HiddenRenderersAreNotDrawn) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets both
        // the cube and the camera, as the mask case changes the camera.
        void (*hide)(MeshRenderer&, Camera&);
    };
    const Case cases[] = {
        {"renderer disabled", [](MeshRenderer& r, Camera&) { r.SetEnabled(false); }},
        {"object inactive", [](MeshRenderer& r, Camera&) { r.gameObject().SetActive(false); }},
        {"parent inactive",
         [](MeshRenderer& r, Camera&) {
             // The cube itself stays active here; only its parent is switched off.
             GameObject& parent = GameObject::Create("Parent");
             r.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
        {"layer not in the culling mask",
         [](MeshRenderer& r, Camera& c) {
             r.gameObject().layer = 9;
             // Clears bit 9 alone, so the other layers would still be drawn.
             c.cullingMask = ~(1 << 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning directly would construct the new world while the old one still exists; the
        // reset makes sure that the two never overlap.
        world.reset();
        world = std::make_unique<World>();
        Camera& cam = AddCamera(Vector3(0, 0, -4), Vector3::zero());
        MeshRenderer& r = AddCube(Vector3::zero(), Unlit(Color(1, 1, 1, 1)));
        c.hide(r, cam);
        const Image image = RenderScene();
        // The count shows that the cube was skipped, not merely drawn somewhere out of sight.
        EXPECT_EQ(SceneRenderer::stats().drawCalls, 0u);
        EXPECT_LE(Diff(image.At(width / 2, height / 2), 0, 0, 0), 1);
    }
}

// A second camera of higher depth that clears only depth draws its own layer on top.
TEST_F(SceneRendererTest, CamerasDrawInDepthOrder) {
    Camera& back = AddCamera(Vector3(0, 0, -4), Vector3::zero());
    back.backgroundColor = Color(0, 0, 1, 1);
    // The two masks are complements, so each cube is drawn by exactly one camera, which gives the
    // two draw calls checked at the end.
    back.cullingMask = ~(1 << 8);
    back.depth = 0;
    Camera& front = AddCamera(Vector3(0, 0, -4), Vector3::zero());
    // AddCamera tags both cameras MainCamera; this leaves the tag on the back one only.
    front.gameObject().tag = "Untagged";
    // Keeps the colours drawn so far but drops their depth. Without that the overlay cube at z = 3
    // would fail the depth test against the red one at z = 0.
    front.clearFlags = CameraClearFlags::Depth;
    front.cullingMask = 1 << 8;
    front.depth = 1;
    AddCube(Vector3(0, 0, 0), Unlit(Color(1, 0, 0, 1)), "Scene cube");
    // Smaller and farther away, yet on top: the overlay camera draws after the scene's.
    MeshRenderer& overlay = AddCube(Vector3(0, 0, 3), Unlit(Color(0, 1, 0, 1)), "Overlay");
    overlay.gameObject().layer = 8;
    const Image image = RenderScene();
    EXPECT_LE(Diff(image.At(width / 2, height / 2), 0, 255, 0), 1);
    EXPECT_LE(Diff(image.At(2, 2), 0, 0, 255), 1);
    // From the camera at z = -4 this point lies at 0.45 / 3.5 = 0.129 off the axis. The red face
    // reaches 0.5 / 3.5 = 0.143 and the overlay only 0.5 / 6.5 = 0.077, so the pixel is red and
    // clear of the overlay.
    const auto [x, y] = PixelOf(back, Vector3(0.45f, 0.45f, -0.5f));
    EXPECT_LE(Diff(image.At(x, y), 255, 0, 0), 1); // corner of the red cube, beside the overlay
    EXPECT_EQ(SceneRenderer::stats().drawCalls, 2u);
}

TEST_F(SceneRendererTest, NoCameraGivesBlack) {
    Camera& cam = AddCamera(Vector3(0, 0, -4), Vector3::zero());
    // White, so that a frame left over from the first render cannot pass for the black expected in
    // the second.
    cam.backgroundColor = Color(1, 1, 1, 1);
    AddCube(Vector3::zero(), Unlit(Color(1, 0, 0, 1)));
    ASSERT_LE(Diff(RenderScene().At(1, 1), 255, 255, 255), 1);
    // Last frame's picture must not stay on screen once nothing looks at the scene.
    DestroyImmediate(cam.gameObject());
    const Image image = RenderScene();
    EXPECT_LE(Diff(image.At(width / 2, height / 2), 0, 0, 0), 1);
    EXPECT_LE(Diff(image.At(1, 1), 0, 0, 0), 1);
}

TEST_F(SceneRendererTest, PointLightComponentLightsNearbyFaces) {
    Camera& cam = AddCamera(Vector3(0, 0, -4), Vector3::zero());
    RenderSettings::ambientLight = Color(0, 0, 0, 1);
    AddCube(Vector3::zero(), std::make_shared<Material>("Lit"));
    GameObject& bulb = GameObject::Create("Box light");
    // The bulb is 0.7 in front of the lit face, well within its range of 4. With ambient at zero
    // and no sun it is the only light, so switching it off must give black.
    bulb.transform().SetPosition(Vector3(0, 0, -1.2f));
    Light& light = bulb.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color(1, 0.8f, 0.2f, 1);
    light.intensity = 3.0f;
    light.range = 4.0f;
    const auto [x, y] = PixelOf(cam, Vector3(0, 0, -0.5f));
    Image image = RenderScene();
    EXPECT_GT(image.At(x, y).r, 100);
    EXPECT_GT(image.At(x, y).r, image.At(x, y).b * 2);
    light.SetEnabled(false);
    image = RenderScene();
    EXPECT_LE(Diff(image.At(x, y), 0, 0, 0), 1);
}

TEST_F(SceneRendererTest, PostProcessVolumeTurnsThePassOn) {
    AddCamera(Vector3(0, 0, -4), Vector3::zero());
    AddCube(Vector3::zero(), Unlit(Color(1, 0, 0, 1)));
    GameObject& go = GameObject::Create("Volume");
    PostProcessVolume& volume = go.AddComponent<PostProcessVolume>();
    volume.desaturation = 1.0f;
    Image image = RenderScene();
    // Full desaturation turns pure red into a grey of about 0.3 x 255, the weight of red in the
    // brightness.
    EXPECT_LE(Diff(image.At(width / 2, height / 2), 76, 76, 76), 2);
    // No settings are reset by hand before the second frame: a disabled volume must stop affecting
    // the picture by itself.
    volume.SetEnabled(false);
    image = RenderScene();
    EXPECT_LE(Diff(image.At(width / 2, height / 2), 255, 0, 0), 1);
}

TEST(SceneSettings, FogAmbientAndPostProcessFromTheSceneFile) {
    RenderSettings::Reset();
    PostProcess::settings = {};
    std::string error;
    // The "physics" block belongs to another part of the engine and must be passed over without an
    // error, whereas an unknown name inside "fog" is refused in the next test.
    ASSERT_TRUE(SceneRenderer::ApplySceneSettings(
        R"({"ambient": "#808080", "fog": {"enabled": true, "color": [0.5, 0.6, 0.7],
            "start": 30, "end": 120}, "postProcess": {"enabled": true, "vignette": 0.4},
            "physics": {"gravity": [0, -9.81, 0]}})",
        "Main", &error))
        << error;
    EXPECT_NEAR(RenderSettings::ambientLight.r, 128 / 255.0f, 1e-6f);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor, Color(0.5f, 0.6f, 0.7f, 1));
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 30);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 120);
    EXPECT_TRUE(PostProcess::settings.enabled);
    EXPECT_FLOAT_EQ(PostProcess::settings.vignette, 0.4f);
    RenderSettings::Reset();
    PostProcess::settings = {};
}

TEST(SceneSettings, BadValuesNameThePathAndChangeNothing) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Besides wrong types and unknown names, a fog end nearer than its start is refused and
    // reported at the end value. A root that is not an object is reported as plain "settings".
    const Case cases[] = {
        {R"({"ambient": "grey"})", "settings/ambient"},
        {R"({"fog": {"enabled": "yes"}})", "settings/fog/enabled"},
        {R"({"fog": {"start": 50, "end": 10}})", "settings/fog/end"},
        {R"({"fog": {"colour": "#FFFFFF"}})", "settings/fog/colour"},
        {R"({"fog": [1, 2]})", "settings/fog"},
        {R"({"postProcess": {"blur": "strong"}})", "settings/postProcess/blur"},
        {R"([1, 2, 3])", "settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        RenderSettings::Reset();
        // Set by hand after the reset, so a failed call that switched fog off would be noticed.
        // The ambient colour compared below is the one Reset leaves.
        RenderSettings::fog = true;
        std::string error;
        EXPECT_FALSE(SceneRenderer::ApplySceneSettings(c.json, "Broken", &error));
        EXPECT_NE(error.find("scene Broken"), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_TRUE(RenderSettings::fog); // untouched
        EXPECT_EQ(RenderSettings::ambientLight, Color(0.45f, 0.45f, 0.5f, 1.0f));
    }
    RenderSettings::Reset();
}
