#include "SceneFixture.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

#include <filesystem>

using namespace engine;
using rendertest::SceneFixture;

namespace {

class Showcase : public SceneFixture {
protected:
    void SetUp() override {
        width = 540;
        height = 960;
        SceneFixture::SetUp();
        Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                             std::filesystem::path(WOODCURL_BIN_DIR) / "generated"});
    }
    void TearDown() override {
        SceneFixture::TearDown();
        RenderSettings::Reset();
        PostProcess::settings = {};
    }

    Image::Pixel At(const Image& image, const char* object, Vector3 offset = {}) {
        GameObject* go = GameObject::Find(object);
        EXPECT_NE(go, nullptr) << object;
        if (!go) return {};
        const auto [x, y] = PixelOf(*Camera::main(), go->transform().TransformPoint(offset));
        return image.At(x, y);
    }
};

} // namespace

// Every renderer kind of the showcase loads from content and shows where it stands, in the
// colours its materials give it.
TEST_F(Showcase, EveryRendererKindShows) {
    LogCapture capture;
    ASSERT_NE(SceneManager::LoadSceneNow("Showcase"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(FindObjectsOfType<MeshRenderer>().size(), 8u + 8u + 1u + 3u + 16u);
    ASSERT_NE(FindObjectOfType<ParticleSystem>(), nullptr);
    // Let the emitter fill up, as 30 frames of the game would.
    for (int i = 0; i < 30; ++i)
        world->Frame(1.0f / 60.0f);
    const Image image = RenderScene();
    Keep(image, "showcase");
    ASSERT_EQ(image.width(), 540);
    ASSERT_EQ(image.height(), 960);

    // Unlit primitives show their colour (#FFA94D), only darkened by the vignette.
    const Image::Pixel unlitSphere = At(image, "Unlit primitives/Unlit Sphere");
    EXPECT_GT(unlitSphere.r, 200);
    EXPECT_NEAR(float(unlitSphere.g) / float(unlitSphere.r), 0xA9 / 255.0f, 0.03f);
    EXPECT_NEAR(float(unlitSphere.b) / float(unlitSphere.r), 0x4D / 255.0f, 0.03f);
    // Lit ones keep their hue (coral: red well above green and blue).
    const Image::Pixel litCube = At(image, "Lit primitives/Lit Cube");
    EXPECT_GT(litCube.r, litCube.g + 50);
    EXPECT_GT(litCube.r, 150);
    // The wood texture: warm and light.
    const Image::Pixel wood = At(image, "Wood sign");
    EXPECT_GT(wood.r, wood.b + 40);
    // Glass over the orange pillar: a paler, bluer orange than the pillar alone.
    const Image::Pixel behindGlass = At(image, "Pillar", Vector3(0, 0.2f, -0.5f));
    EXPECT_GT(behindGlass.b, 120);
    EXPECT_GT(behindGlass.r, behindGlass.b);
    // The star sprite is yellow; the line ring at its right-most point is a pink-blue mix.
    const Image::Pixel star = At(image, "Star");
    EXPECT_GT(star.r, 200);
    EXPECT_GT(star.g, 160);
    EXPECT_LT(star.b, 120);
    const Image::Pixel ring = At(image, "Ring", Vector3(0, 1.05f, 0));
    EXPECT_GT(ring.r + ring.b, 250);
    // Fog: the farthest tree fades almost into the sky colour.
    const Image::Pixel farTree = At(image, "Forest/Tree 7/Crown");
    EXPECT_LE(Diff(farTree, 0xA5, 0xD8, 0xFF), 40);
    const Image::Pixel nearTree = At(image, "Forest/Tree 0/Crown");
    EXPECT_GT(Diff(nearTree, 0xA5, 0xD8, 0xFF), 60);
    // Text: dark ink in the title's middle row.
    int ink = 0;
    GameObject* title = GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    const auto [tx, ty] = PixelOf(*Camera::main(), title->transform().position());
    for (int x = 0; x < 540; ++x) {
        const Image::Pixel p = image.At(x, ty);
        if (p.r < 90 && p.g < 110 && p.b < 140) ++ink;
    }
    EXPECT_GT(ink, 40);
    EXPECT_GT(SceneRenderer::stats().drawCalls, 30u);
}
