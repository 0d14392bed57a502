#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/ui/ViewComponent.h"

#include <functional>
#include <memory>

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

// What the sound and vibration toggles share: a button flipping one of the game controller's
// settings and an icon showing it (active / not active), swapped behind a bump.
class ViewSettingToggle : public ViewComponent {
public:
    engine::Ref<engine::ui::Image> m_Icon;
    std::shared_ptr<engine::Sprite> m_ActiveIcon;
    std::shared_ptr<engine::Sprite> m_NotActiveIcon;

    void OnClick();
    void SwitchIcon(bool value);
    void BumpIcon(std::function<void()> OnIconSmall);

protected:
    virtual bool Setting() const = 0;
    virtual void SetSetting(bool value) const = 0;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Button> m_Button;
    engine::SequencePtr m_BumpIcon;
};
