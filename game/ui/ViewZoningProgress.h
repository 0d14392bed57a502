#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Image;
}
class BackgroundLoop;
class ProgressUnit;

// The victory screen's row of segments: how many levels of the current background zone are
// behind the player, between the pictures of this zone and the next.
class ViewZoningProgress : public ViewComponent {
public:
    static constexpr float c_FillDuration = 0.7f;

    engine::Ref<engine::Transform> m_ProgressContainer;
    engine::Ref<engine::GameObject> m_ProgressUnitPrefab;
    engine::Ref<engine::ui::Image> m_CurrentPreview;
    engine::Ref<engine::ui::Image> m_NextPreview;
    std::vector<engine::Ref<ProgressUnit>> m_ProgressUnits;
    engine::Ref<BackgroundLoop> m_BackgroundLoop;

    void SetProgress(int progress);
    void GenerateProgressBar(int count);
    void ClearProgressBar();

protected:
    void Awake() override;
};
