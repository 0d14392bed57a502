/*
 * Moves a shown progress value toward a requested one and lays out the bar's three parts from it.
 * SetProgressAt only records the target, and Update does the moving.
 */
#include "game/flow/LoadingCustomSlider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

void LoadingCustomSlider::Awake() {
    SetLoadingBarAt(m_CurrentProgress);
}

void LoadingCustomSlider::SetProgressAt(float progress) {
    m_DesiredProgress = std::clamp(progress, c_Min, c_Max);
}

void LoadingCustomSlider::Update() {
    // A forward gap under a tenth stays open: with a target of 0.95 the bar climbs from 0.23 to
    // about 0.86 and rests. A drop of a step or more is taken at once.
    const float gap = m_DesiredProgress - m_CurrentProgress;
    // The small tolerance keeps a gap of exactly one step size (0.1 in decimal) from being lost
    // to float rounding.
    if (gap >= c_FollowGap - 1e-5f)
        m_CurrentProgress += c_Step;
    else if (gap <= -c_Step + 1e-5f)
        m_CurrentProgress = m_DesiredProgress;
    else
        return;
    SetLoadingBarAt(m_CurrentProgress);
}

void LoadingCustomSlider::SetLoadingBarAt(float value) {
    const float b = std::clamp(value, c_Min, c_Max);
    if (engine::ui::RectTransform* left = m_LoadingLeft.get()) left->SetLocalScale({b, 1.0f, 1.0f});
    if (engine::ui::RectTransform* right = m_LoadingRight.get())
        right->SetLocalScale({1.0f - b, 1.0f, 1.0f});
    if (engine::ui::RectTransform* centre = m_LoadingCenter.get()) {
        engine::Vector2 min = centre->anchorMin(), max = centre->anchorMax();
        min.x = b;
        max.x = b;
        centre->SetAnchors(min, max);
    }
}
