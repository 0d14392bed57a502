// What the track looks like under the game's lit shader and fog: bark outside, pale fresh wood
// where the chisel has carved. Renders offscreen, keeps the picture in
// build/render-test-output/track_look.png and probes a few places of it.
#include "TrackFixture.h"

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "game/track/DugWaveScript.h"
#include "support/OffscreenWindow.h"

#include <algorithm>
#include <filesystem>

using engine::Vector3;

namespace {

constexpr int kWidth = 540, kHeight = 960;

class TrackLookTest : public tracktest::TrackWorld {
public:
    static void SetUpTestSuite() { testsupport::OffscreenWindow::Get(); }

protected:
    void SetUp() override {
        tracktest::TrackWorld::SetUp();
        if (!testsupport::OffscreenWindow::Get())
            GTEST_SKIP() << "no GL context: " << testsupport::OffscreenWindow::Error();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::RenderSettings::Reset();
        engine::RenderSettings::fog = true;
        engine::RenderSettings::fogColor = engine::Color(0.78f, 0.88f, 0.96f, 1.0f);
        engine::RenderSettings::fogStartDistance = 25.0f;
        engine::RenderSettings::fogEndDistance = 110.0f;
    }
    void TearDown() override {
        engine::Screen::Reset();
        engine::RenderSettings::Reset();
        tracktest::TrackWorld::TearDown();
    }

    static int Luminance(engine::Image::Pixel p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

    engine::Image::Pixel At(const engine::Image& image, const engine::Camera& camera,
                            Vector3 world) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        const int x = std::clamp(int(screen.x), 0, kWidth - 1);
        const int y = std::clamp(int(screen.y), 0, kHeight - 1);
        return image.AtScreen(x, y);
    }
};

} // namespace

TEST_F(TrackLookTest, BarkOutsideFreshWoodInTheGroove) {
    // The camera sits behind and above the blade, as in play.
    engine::Camera& camera = m_Camera->gameObject().AddComponent<engine::Camera>();
    camera.fieldOfView = 62.0f;
    camera.backgroundColor = engine::RenderSettings::fogColor;
    m_Camera->SetPosition({0, 5.5f, -7});
    m_Camera->LookAt(Vector3(0, 0, 9));
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.AddComponent<engine::Light>().intensity = 1.0f;
    sun.transform().SetEulerAngles({50, -30, 0});

    SetLevel(4);
    PathScript& track = MakeTrack();
    track.Init(Template("LevelSections/LevelSections")->GetComponent<LevelSections>());
    Play();
    Frames(90); // filled and flown in

    // A groove down the middle of the opening section, lifted out half way.
    SectionScript& section = *track.GetFirstSection();
    const Vector3 origin = section.transform().position();
    for (float z = 0.2f; z < 16.0f; z += 0.1f)
        section.AddDigPoint(origin + Vector3(0, -std::min(0.35f, 0.1f + z * 0.05f), z));
    section.AddDigPoint(origin + Vector3(0, 10, 16.0f));

    engine::RenderTarget target;
    ASSERT_TRUE(target.Ensure(kWidth, kHeight));
    engine::SceneRenderer::Render(kWidth, kHeight, &target);
    const engine::Image image = target.ReadPixels();
    ASSERT_FALSE(image.empty());
    const std::filesystem::path dir =
        std::filesystem::path(WOODCURL_BIN_DIR) / ".." / "render-test-output";
    std::filesystem::create_directories(dir);
    engine::PngWriter::Write((dir / "track_look.png").string(), image);

    const engine::Image::Pixel groove = At(image, camera, origin + Vector3(0.2f, -0.35f, 9));
    const engine::Image::Pixel surface = At(image, camera, origin + Vector3(0.2f, 0, 22));
    const engine::Image::Pixel log = At(image, camera, origin + Vector3(-0.95f, -0.7f, 9));
    // Fresh wood: light and warm (red over blue).
    EXPECT_GT(Luminance(groove), 170);
    EXPECT_GT(groove.r, groove.b + 30);
    // Bark: clearly darker, brown.
    EXPECT_LT(Luminance(surface), Luminance(groove) - 50);
    EXPECT_LT(Luminance(log), Luminance(groove) - 50);
    EXPECT_GT(log.r, log.b);
    // Far away the fog takes over: the sky colour at the end of the visible track.
    const engine::Image::Pixel far = At(image, camera, origin + Vector3(0, 0, 140));
    EXPECT_LT(std::abs(far.b - 245), 25);
}
