/*
 * Flips a setting that the subclass reads and writes, and shows it as an icon. Start displays the
 * current value; a click changes it and displays it again. SwitchIcon does not swap the sprite
 * itself but hands the swap to the bump animation as a callback.
 */
#include "game/ui/ViewSettingToggle.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/ViewToggleIcon.h"

void ViewSettingToggle::Awake() {
    ViewComponent::Awake();
    m_Button = GetComponentInChildren<engine::ui::Button>(true);
    if (engine::ui::Button* button = m_Button.get())
        button->onClick.AddListener(this, [this] { OnClick(); });
}

void ViewSettingToggle::OnDestroy() {
    // Stops the bump so that it does not go on animating the icon after the toggle is destroyed.
    if (m_BumpIcon) m_BumpIcon->Kill();
    if (engine::ui::Button* button = m_Button.get()) button->onClick.RemoveListener(this);
}

void ViewSettingToggle::Start() {
    SwitchIcon(Setting());
}

void ViewSettingToggle::OnClick() {
    SetSetting(!Setting());
    // Reads the setting back instead of reusing the negated value, so the icon shows what was
    // actually kept.
    SwitchIcon(Setting());
}

void ViewSettingToggle::SwitchIcon(bool value) {
    // The callback can run after this call returns, hence the Ref and the checks inside.
    engine::Ref<ViewSettingToggle> self = this;
    BumpIcon([self, value] {
        if (ViewSettingToggle* toggle = self.get())
            if (engine::ui::Image* icon = toggle->m_Icon.get())
                icon->sprite = value ? toggle->m_ActiveIcon : toggle->m_NotActiveIcon;
    });
}

void ViewSettingToggle::BumpIcon(std::function<void()> OnIconSmall) {
    engine::ui::Image* icon = m_Icon.get();
    ViewToggleIcon::Bump(m_BumpIcon, icon ? &icon->transform() : nullptr, std::move(OnIconSmall));
}
