/*
 * Opens and closes the settings panel. Awake finds the button and the panel, and Start calls Init,
 * which parks the panel above the screen. From then on clicks alternate between Show and Hide.
 * Each of them kills the running slide, builds a new one and updates m_IsSettingsOpened, which
 * decides what the next click does. Displaying the privacy settings also closes the panel.
 */
#include "game/ui/ViewSettings.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/TweenHelper.h"
#include "game/ui/ViewGDPRButton.h"
#include "game/ui/ViewSoundButton.h"
#include "game/ui/ViewSubSettings.h"
#include "game/ui/ViewToggleIcon.h"

using Orvane::Helper::Anchors;
using Orvane::Helper::Edge;
using Orvane::Helper::TweenHelper;

void ViewSettings::Awake() {
    ViewComponent::Awake();
    ViewGDPRButton::OnGDPRDisplayed.Add(this, [this] { Hide(0.6f); });
    m_Button = GetComponentInChildren<engine::ui::Button>(true);
    // The panel is searched for from the parent because it need not be below this widget. If none
    // is found, Show and Hide still change the flag and the icon.
    if (engine::Transform* parent = transform().parent())
        m_ViewSubSettings = parent->gameObject().GetComponentInChildren<ViewSubSettings>(true);
}

void ViewSettings::OnDestroy() {
    // This listener and the button's both capture a plain `this`, so both are removed here.
    ViewGDPRButton::OnGDPRDisplayed.Remove(this);
    if (m_Sequence) m_Sequence->Kill();
    if (m_BumpIcon) m_BumpIcon->Kill();
    if (engine::ui::Button* button = m_Button.get()) button->onClick.RemoveListener(this);
}

void ViewSettings::Start() {
    Init();
}

void ViewSettings::Init() {
    m_BumpIcon = engine::Tweens::Sequence();
    m_Sequence = engine::Tweens::Sequence();
    if (engine::ui::Button* button = m_Button.get()) {
        // Removing first keeps a single listener if Init runs again; with two, one click would
        // open the panel and close it at once.
        button->onClick.RemoveListener(this);
        button->onClick.AddListener(this, [this] { OnButtonClicked(); });
    }
    // A zero duration parks the panel without a visible slide and sets the closed state and icon.
    Hide(0.0f);
}

void ViewSettings::Show(float value) {
    if (m_Sequence) m_Sequence->Kill();
    m_Sequence = engine::Tweens::Sequence();
    if (ViewSubSettings* panel = m_ViewSubSettings.get(); panel && panel->Rect()) {
        const Anchors& a = panel->InitAnchors;
        // Start anchors are given, so the panel comes in from above the screen even when Show
        // interrupts a Hide. Hide gives only a target.
        TweenHelper::TranslateAnchors(*m_Sequence, *panel->Rect(), value, a,
                                      a.GetOffScreenAnchors(Edge::UP), 0.0f, engine::Ease::OutExpo);
    }
    SetIsSettingsOpened(true);
}

void ViewSettings::Hide(float value) {
    if (m_Sequence) m_Sequence->Kill();
    m_Sequence = engine::Tweens::Sequence();
    if (ViewSubSettings* panel = m_ViewSubSettings.get(); panel && panel->Rect()) {
        Anchors parked = panel->InitAnchors.GetOffScreenAnchors(Edge::UP);
        // Raised a tenth of the screen further, so that the panel's shadow is out of sight too.
        parked.Min.y += 0.1f;
        // Both edges rise by the same amount, which keeps the panel's height.
        parked.Max.y += 0.1f;
        TweenHelper::TranslateAnchors(*m_Sequence, *panel->Rect(), value, parked, 0.0f,
                                      engine::Ease::OutExpo);
    }
    // The state changes when the slide starts, not when it ends, so a click during the slide
    // reverses it.
    SetIsSettingsOpened(false);
}

void ViewSettings::SetIsSettingsOpened(bool value) {
    m_IsSettingsOpened = value;
    SwitchIcon(value);
}

void ViewSettings::OnButtonClicked() {
    if (m_IsSettingsOpened) {
        Hide(1.0f);
        return;
    }
    Show(1.0f);
    GameStateManager* states = GameStateManager::Instance();
    // When the panel is opened in IDLE, the sound icon is set again from the game's current
    // setting.
    if (states && states->CurrentState() == GameState::IDLE)
        if (ViewSoundButton* sound = SoundButton.get())
            if (GameScript* game = GameScript::Instance()) sound->SwitchIcon(game->Sound());
}

void ViewSettings::SwitchIcon(bool value) {
    // The swap can run later, during the bump, so it reaches the widget through a Ref that it
    // checks first.
    engine::Ref<ViewSettings> self = this;
    BumpIcon([self, value] {
        if (ViewSettings* settings = self.get())
            if (engine::ui::Image* icon = settings->m_Icon.get())
                icon->sprite = value ? settings->m_ReturnIcon : settings->m_SettingsIcon;
    });
}

void ViewSettings::BumpIcon(std::function<void()> OnIconSmall) {
    engine::ui::Image* icon = m_Icon.get();
    ViewToggleIcon::Bump(m_BumpIcon, icon ? &icon->transform() : nullptr, std::move(OnIconSmall));
}
