// The settings panel: the gear drops it and slides it back from wherever it got to, the toggles
// flip and store the sound and vibration settings under their keys, the sound icon is refreshed
// only on the menu, the consent screen closes the panel, and the screens close it as they go.
#include "ScreensWorld.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/VictoryView.h"
#include "game/ui/ViewGDPRButton.h"
#include "game/ui/ViewSettings.h"
#include "game/ui/ViewSoundButton.h"
#include "game/ui/ViewSubSettings.h"
#include "game/ui/ViewVibrationButton.h"

namespace {

using screentest::ScreensWorld;

class Settings : public ScreensWorld {
protected:
    void OpenMenu() {
        OpenAndSettle();
        m_Menu = m_Ui->GetView<MainMenuView>();
        m_Gear = m_Menu->GetViewComponent<ViewSettings>();
        ASSERT_NE(m_Gear, nullptr);
        ASSERT_NE(m_Gear->SubSettings(), nullptr);
    }
    float PanelBottom() const { return m_Gear->SubSettings()->Rect()->worldRect().y; }
    static const engine::Sprite* SpriteOf(const engine::Ref<engine::ui::Image>& image) {
        return image ? image->sprite.get() : nullptr;
    }
    template <class T> T* Toggle() const { return m_Menu->GetViewComponent<T>(); }

    MainMenuView* m_Menu = nullptr;
    ViewSettings* m_Gear = nullptr;
};

TEST_F(Settings, TheGearDropsThePanelAndTakesItBack) {
    OpenMenu();
    EXPECT_FALSE(m_Gear->IsSettingsOpened());
    EXPECT_GE(PanelBottom(), 960.0f); // parked above the screen
    TapWidget<ViewSettings>(*m_Menu);
    EXPECT_TRUE(m_Gear->IsSettingsOpened());
    Seconds(1.5f);
    EXPECT_LT(PanelBottom(), 960.0f * 0.8f);
    EXPECT_EQ(SpriteOf(m_Gear->m_Icon), m_Gear->m_ReturnIcon.get());
    TapWidget<ViewSettings>(*m_Menu);
    EXPECT_FALSE(m_Gear->IsSettingsOpened());
    Seconds(1.5f);
    EXPECT_GE(PanelBottom(), 960.0f * 1.1f - 1.0f); // above the top, a tenth higher still
    EXPECT_EQ(SpriteOf(m_Gear->m_Icon), m_Gear->m_SettingsIcon.get());
}

TEST_F(Settings, ASecondPressClosesFromWhereverTheOpeningGot) {
    OpenMenu();
    TapWidget<ViewSettings>(*m_Menu);
    Frames(6);
    const float halfway = PanelBottom();
    EXPECT_LT(halfway, 960.0f);
    m_Gear->OnButtonClicked();
    Frames(1);
    const float next = PanelBottom();
    EXPECT_GT(next, halfway); // going up from there, not from the open place
    EXPECT_LT(next, 960.0f + 200.0f);
}

TEST_F(Settings, NothingStoredShowsBothOnAndTogglesStoreTheirKeys) {
    OpenMenu();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameScript::c_SoundKey));
    auto* sound = Toggle<ViewSoundButton>();
    auto* vibration = Toggle<ViewVibrationButton>();
    ASSERT_TRUE(sound && vibration);
    EXPECT_EQ(SpriteOf(sound->m_Icon), sound->m_ActiveIcon.get());
    EXPECT_EQ(SpriteOf(vibration->m_Icon), vibration->m_ActiveIcon.get());
    m_Gear->OnButtonClicked();
    Seconds(1.5f);
    TapWidget<ViewSoundButton>(*m_Menu);
    Seconds(0.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameScript::c_SoundKey, -1), 0);
    EXPECT_FALSE(m_Game->Sound());
    EXPECT_EQ(SpriteOf(sound->m_Icon), sound->m_NotActiveIcon.get());
    TapWidget<ViewVibrationButton>(*m_Menu);
    Seconds(0.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameScript::c_VibrationKey, -1), 0);
    EXPECT_FALSE(m_Game->Vibration());
    TapWidget<ViewSoundButton>(*m_Menu);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameScript::c_SoundKey, -1), 1);
    // A press on a toggle is the UI's: the game never saw the pointer go down.
    EXPECT_TRUE(engine::Input::pointerClaimed());
}

TEST_F(Settings, TheSoundIconIsRefreshedOnOpeningOnlyOnTheMenu) {
    OpenMenu();
    auto* sound = Toggle<ViewSoundButton>();
    m_Game->SetSound(false); // changed behind the toggle's back
    Change(GameState::PLAY);
    Change(GameState::IDLE);
    Seconds(1.5f);
    m_Gear->OnButtonClicked(); // on the menu: refreshed
    Seconds(0.5f);
    EXPECT_EQ(SpriteOf(sound->m_Icon), sound->m_NotActiveIcon.get());
    m_Game->SetSound(true);
    Change(GameState::WIN);
    VictoryView* victory = m_Ui->GetView<VictoryView>();
    Seconds(3.0f);
    m_Game->SetSound(false);
    victory->GetViewComponent<ViewSettings>()->OnButtonClicked(); // elsewhere: not refreshed
    Seconds(0.5f);
    auto* victorySound = victory->GetViewComponent<ViewSoundButton>();
    // Still showing the value it was last switched to.
    EXPECT_EQ(SpriteOf(victorySound->m_Icon), victorySound->m_ActiveIcon.get());
}

TEST_F(Settings, TheConsentScreenAndLeavingTheScreenCloseThePanel) {
    OpenMenu();
    m_Gear->OnButtonClicked();
    Seconds(1.5f);
    ViewGDPRButton::OnGDPRDisplayed.Invoke();
    EXPECT_FALSE(m_Gear->IsSettingsOpened());
    Seconds(0.7f);
    EXPECT_GE(PanelBottom(), 960.0f);
    m_Gear->OnButtonClicked();
    Seconds(1.5f);
    Change(GameState::PLAY); // the menu hides: its panel goes up with it
    EXPECT_FALSE(m_Gear->IsSettingsOpened());
    Seconds(1.5f);
    EXPECT_GE(PanelBottom(), 960.0f);
}

} // namespace
