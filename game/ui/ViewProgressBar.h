#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

namespace engine {
class Transform;
}

// The in-game level progress bar: the bar image's horizontal scale is the fill.
class ViewProgressBar : public ViewComponent {
public:
    // The last progress the level manager reported (read by the rank teaser).
    static inline float ProgressValue = 0.0f;

    engine::Ref<engine::Transform> m_ProgressImage;

    float Progress() const { return m_Progress; }
    void SetProgress(float value);
    void OnProgress(float x);
    void DisplayProgress(float x);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float m_Progress = 0.0f;
};
