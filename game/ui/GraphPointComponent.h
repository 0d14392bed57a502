#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui
class GraphScript;

// One drawn point of a chart with the segment that leads to it from the previous point. The
// segment lives on a sibling object, so it is destroyed with the point.
class GraphPointComponent : public engine::Component {
public:
    engine::Ref<GraphScript> Graph;
    engine::Ref<engine::GameObject> Line;
    engine::Ref<engine::ui::RectTransform> PointRect;
    engine::Ref<engine::ui::RectTransform> LineRect;
    engine::Ref<engine::ui::Image> PointImage;
    engine::Ref<engine::ui::Image> LineImage;
    engine::Vector2 Position;
    engine::Vector2 NextPosition;
    float Width = -1.0f;
    float PointSize = -1.0f;

    void Init(GraphScript& graph);
    void SetPoint(engine::Vector2 position);
    // The segment runs from this point to `position`.
    void SetPreviousPoint(engine::Vector2 position);
    void SetLineWidth(float w);
    void SetPointSize(float s);
    void ChangePointColor(engine::Color color);
    void ChangeLineColor(engine::Color color);

protected:
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }
};
