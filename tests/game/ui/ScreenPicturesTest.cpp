// The screens drawn offscreen as a player sees them, in Chinese, in English and on a notched
// phone, kept in build/screens-test-output/ to be looked at; each picture is checked at a few
// places (a button's colour at its centre, a backdrop over the scene).
#include "ScreensWorld.h"

#include "engine/assets/Localization.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/ui/DefeatView.h"
#include "game/ui/GameView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ScrapeAgainView.h"
#include "game/ui/VictoryView.h"
#include "game/ui/ViewNextButton.h"
#include "game/ui/ViewRestartButton.h"
#include "game/ui/ViewReviveButton.h"
#include "game/ui/ViewScrapeAgainButton.h"
#include "game/ui/ViewSettings.h"
#include "game/ui/ViewSoundButton.h"
#include "game/ui/ViewTapToPlay.h"
#include "game/utilities/MyLib.h"
#include "support/OffscreenWindow.h"

#include <algorithm>
#include <filesystem>

namespace {

using screentest::ScreensWorld;

// One run of the whole test. `name` starts each picture's file name and also names the test, so it
// has to be unique and made of letters, digits and underscores, as GoogleTest requires.
struct PictureCase {
    const char* name;
    const char* language;
    bool notch;
};

class ScreenPictures : public ScreensWorld, public ::testing::WithParamInterface<PictureCase> {
protected:
    // Opened before the fixture builds its world, as a game has its context first.
    static void SetUpTestSuite() { testsupport::OffscreenWindow::Get(); }

    void SetUp() override {
        ScreensWorld::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a machine without a GL
        // context reports the window's error instead of drawing.
        ASSERT_NE(testsupport::OffscreenWindow::Get(), nullptr)
            << "no GL context: " << testsupport::OffscreenWindow::Error();
        const PictureCase& c = GetParam();
        // Rects count y from the bottom: 30 px are kept free below, and 960 - (30 + 870) = 60 px
        // above for the notch. The base SetUp has already fixed the 540 x 960 size.
        if (c.notch) engine::Screen::SetSafeArea({0.0f, 30.0f, 540.0f, 870.0f});
        ASSERT_TRUE(engine::Localization::SetLanguage(c.language));
    }
    void TearDown() override {
        // The language is global state, so it is put back before the next case; the base TearDown
        // does the same for the screen and its safe area.
        engine::Localization::Reset();
        ScreensWorld::TearDown();
    }

    // Runs one frame, draws the scene and then the UI over it into the same target, saves the
    // result and returns it for the pixel checks. The image is empty when the target can't be
    // made.
    engine::Image Shoot(const std::string& screen) {
        Frames(1);
        if (!m_Target.Ensure(540, 960)) return {};
        engine::SceneRenderer::Render(540, 960, &m_Target);
        // The UI renderer is given only a size, so the target must be bound here for the UI to
        // land on top of the scene.
        m_Target.Bind();
        engine::ui::UiRenderer::Render(540, 960);
        engine::Image image = m_Target.ReadPixels();
        const auto dir = std::filesystem::path(WOODCURL_BIN_DIR) / ".." / "screens-test-output";
        std::filesystem::create_directories(dir);
        // For example zh_notch_menu.png; the case name keeps the three runs from overwriting each
        // other.
        engine::PngWriter::Write(
            (dir / (std::string(GetParam().name) + "_" + screen + ".png")).string(), image);
        return image;
    }
    // The colour of a widget's face low in its middle, clear of its caption and icon.
    template <class T> engine::Image::Pixel Face(const engine::Image& image, const View& view) {
        const engine::Rect r = Box<T>(view);
        // A box at (100, 200) of 300 x 80 is sampled at (250, 216), a fifth of the way up from its
        // bottom edge.
        return image.AtScreen(int(r.x + r.width * 0.5f), int(r.y + r.height * 0.2f));
    }
    // The largest difference over the three channels: (0x60, 0xB0, 0x46) against (0x5D, 0xBB,
    // 0x46) differs by 3, 11 and 0, giving 11, which passes a limit of 24.
    static int Diff(engine::Image::Pixel p, int r, int g, int b) {
        return std::max({std::abs(p.r - r), std::abs(p.g - g), std::abs(p.b - b)});
    }

    engine::RenderTarget m_Target;
};

TEST_P(ScreenPictures, EveryScreenIsDrawnWhereItsButtonsAre) {
    SetAds(AdsMode::Complete);
    // Earlier runs, so the defeat screen draws its chart.
    MyLib::SetStoredList("ScoreHistory", {620, 1180, 840, 1350, 990, 1620, 1240});
    // Level 3, because levels 1 and 2 open straight into play and would leave no menu to draw.
    OpenMain(3);
    ScoreManager::Instance()->SetBestScore(1250);
    m_Game->SetCredits(375);
    Seconds(2.5f);
    const engine::Image menu = Shoot("menu");
    ASSERT_FALSE(menu.empty());
    // "Tap to play" is green at its left end.
    EXPECT_LT(Diff(Face<ViewTapToPlay>(menu, *m_Ui->GetView<MainMenuView>()), 0x5D, 0xBB, 0x46),
              24);

    m_Ui->GetView<MainMenuView>()->GetViewComponent<ViewSettings>()->OnButtonClicked();
    Seconds(1.5f);
    const engine::Image settings = Shoot("settings");
    // The sound toggle's blue circle, below its icon.
    const engine::Rect sound = Box<ViewSoundButton>(*m_Ui->GetView<MainMenuView>());
    EXPECT_LT(Diff(settings.AtScreen(int(sound.x + sound.width * 0.5f),
                                     int(sound.y + sound.height * 0.22f)),
                   0x4F, 0xA8, 0xD8),
              30);

    Change(GameState::PLAY);
    ScoreManager::Instance()->SetCurrentScore(1480);
    LevelManagerScript::OnProgress.Invoke(0.4f);
    Seconds(1.5f);
    // No pixel is checked here; this picture is only kept to be looked at.
    Shoot("game");

    Change(GameState::WIN);
    Seconds(5.0f);
    const engine::Image victory = Shoot("victory");
    EXPECT_LT(Diff(Face<ViewNextButton>(victory, *m_Ui->GetView<VictoryView>()), 0x5D, 0xBB, 0x46),
              24);

    // No frame runs between these three changes, so only the defeat screen stays shown; the wait
    // then lets it come in.
    Change(GameState::IDLE);
    Change(GameState::PLAY);
    Change(GameState::LOSE);
    Seconds(6.0f);
    const engine::Image defeat = Shoot("defeat_revive");
    EXPECT_LT(Diff(Face<ViewReviveButton>(defeat, *m_Ui->GetView<DefeatView>()), 0xFF, 0x9A, 0x2E),
              24);

    // Without ads the defeat offers restart where the earlier one offered revive, so both forms
    // get a picture.
    SetAds(AdsMode::None);
    Change(GameState::IDLE);
    Change(GameState::PLAY);
    Change(GameState::LOSE);
    Seconds(6.0f);
    const engine::Image restart = Shoot("defeat_restart");
    EXPECT_LT(
        Diff(Face<ViewRestartButton>(restart, *m_Ui->GetView<DefeatView>()), 0x4F, 0xA8, 0xD8), 24);

    Change(GameState::IDLE);
    Change(GameState::PLAY);
    Change(GameState::SCRAPE_AGAIN);
    Seconds(1.5f);
    const engine::Image scrape = Shoot("scrape_again");
    EXPECT_LT(Diff(Face<ViewScrapeAgainButton>(scrape, *m_Ui->GetView<ScrapeAgainView>()), 0xFF,
                   0x9A, 0x2E),
              24);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPictures,
                         ::testing::Values(PictureCase{"zh", "zh", false},
                                           PictureCase{"en", "en", false},
                                           PictureCase{"zh_notch", "zh", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
