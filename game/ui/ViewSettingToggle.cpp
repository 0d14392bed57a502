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
    if (engine::ui::Button* button = m_Button.get()) button->onClick.RemoveListener(this);
}

void ViewSettingToggle::Start() {
    SwitchIcon(Setting());
}

void ViewSettingToggle::OnClick() {
    SetSetting(!Setting());
    SwitchIcon(Setting());
}

void ViewSettingToggle::SwitchIcon(bool value) {
    BumpIcon([this, value] {
        if (engine::ui::Image* icon = m_Icon.get())
            icon->sprite = value ? m_ActiveIcon : m_NotActiveIcon;
    });
}

void ViewSettingToggle::BumpIcon(std::function<void()> OnIconSmall) {
    engine::ui::Image* icon = m_Icon.get();
    ViewToggleIcon::Bump(m_BumpIcon, icon ? &icon->transform() : nullptr, std::move(OnIconSmall));
}
