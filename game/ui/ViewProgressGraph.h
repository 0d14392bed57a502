#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/ui/Anchors.h"
#include "game/ui/ViewComponent.h"

#include <vector>

namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
class GraphScript;

// The defeat screen's chart of the last runs' scores (the stored "ScoreHistory"): the older
// runs at once, the run just lost joining in green a few seconds later.
class ViewProgressGraph : public ViewComponent {
public:
    static constexpr int c_HistoryLength = 20;
    static constexpr float c_NewPointDelay = 3.0f;
    static constexpr float c_NewPointSmoothTime = 0.5f;

    engine::Ref<engine::ui::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::ui::RectTransform> m_RectTransform;
    Orvane::Helper::Anchors m_ProgressAnchors;
    engine::Ref<GraphScript> m_GraphScript;
    std::vector<int> m_ScoreHistory;
    engine::Vector2 m_ChildSize;
    engine::Ref<engine::ui::RectTransform> m_ChildTransform;

    void Show();
    void Hide() {}
    void AddPointToGraph(engine::Vector2 point, engine::Color pointColor, engine::Color lineColor,
                         float smoothTime, float delay);

protected:
    void Awake() override;
};
