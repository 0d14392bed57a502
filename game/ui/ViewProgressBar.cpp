/*
 * Turns progress reports into the bar's horizontal scale. OnProgress keeps the raw value for the
 * rank teaser, then SetProgress clamps the remainder to 0..1 and DisplayProgress draws it.
 */
#include "game/ui/ViewProgressBar.h"

#include "engine/core/Transform.h"
#include "game/flow/LevelManagerScript.h"

#include <algorithm>

void ViewProgressBar::Awake() {
    ViewComponent::Awake();
    LevelManagerScript::OnProgress.Add(this, [this](float x) { OnProgress(x); });
}

void ViewProgressBar::OnDestroy() {
    LevelManagerScript::OnProgress.Remove(this);
}

void ViewProgressBar::OnProgress(float x) {
    ProgressValue = x;
    // The bar shows what is left: a progress of 0.25 gives a scale of 0.75, and 1 empties it.
    SetProgress(1.0f - x);
}

void ViewProgressBar::SetProgress(float value) {
    m_Progress = std::clamp(value, 0.0f, 1.0f);
    DisplayProgress(m_Progress);
}

void ViewProgressBar::DisplayProgress(float x) {
    if (engine::Transform* bar = m_ProgressImage.get()) {
        engine::Vector3 scale = bar->localScale();
        scale.x = x;
        bar->SetLocalScale(scale);
    }
}
