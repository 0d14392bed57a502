#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// The boot scene's loading bar: a left part that fills, a right part that empties and a marker
// between them. It follows the load's progress a step a frame so that a load that jumps still
// reads as a bar filling, and never shows less than a quarter nor a finished bar before Main.
class LoadingCustomSlider : public engine::Component {
public:
    static constexpr float c_Min = 0.23f;
    static constexpr float c_Max = 0.95f;
    // A gap at least this wide is closed one step a frame.
    static constexpr float c_FollowGap = 0.1f;
    static constexpr float c_Step = 0.01f;

    engine::Ref<engine::ui::RectTransform> m_LoadingRight;
    engine::Ref<engine::ui::RectTransform> m_LoadingLeft;
    engine::Ref<engine::ui::RectTransform> m_LoadingCenter;

    void SetProgressAt(float progress);
    void SetLoadingBarAt(float value);

    float CurrentProgress() const { return m_CurrentProgress; }
    float DesiredProgress() const { return m_DesiredProgress; }

protected:
    void Awake() override;
    void Update() override;

private:
    float m_CurrentProgress = c_Min;
    float m_DesiredProgress = c_Min;
};
