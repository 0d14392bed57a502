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

class ViewSubSettings;
class ViewSoundButton;

// The gear button: drops the settings panel from the top and slides it back up, swapping its
// icon between the gear and "return".
class ViewSettings : public ViewComponent {
public:
    engine::Ref<ViewSoundButton> SoundButton;
    engine::Ref<engine::ui::Image> m_Icon;
    std::shared_ptr<engine::Sprite> m_SettingsIcon;
    std::shared_ptr<engine::Sprite> m_ReturnIcon;

    // Open / close the panel; value = slide duration in seconds.
    void Show(float value);
    void Hide(float value);
    void OnButtonClicked();
    void SwitchIcon(bool value);
    void BumpIcon(std::function<void()> OnIconSmall);
    void Init();

    bool IsSettingsOpened() const { return m_IsSettingsOpened; }
    void SetIsSettingsOpened(bool value);
    ViewSubSettings* SubSettings() const { return m_ViewSubSettings.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<ViewSubSettings> m_ViewSubSettings;
    engine::Ref<engine::ui::Button> m_Button;
    engine::SequencePtr m_Sequence;
    engine::SequencePtr m_BumpIcon;
    bool m_IsSettingsOpened = false;
};
