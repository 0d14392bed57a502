#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine
namespace engine::ui {
class RectTransform;
}
class GraphPointComponent;

// A small line chart on a UI rectangle (the frame): two axes with arrow heads, a point per value
// and a segment between neighbours, scaled to the frame less its margins. The points shown
// (DisplayCurve) glide toward the data (Curve), so a new point grows out of the previous one.
class GraphScript : public engine::Component {
public:
    // In data units: a shown point this close to its value is put on it.
    static constexpr float c_SettleDistance = 1e-3f;

    float Width = 4.0f;
    float PointSize = 12.0f;
    float SmoothTime = 0.3f;
    engine::Color PointsColor = engine::Color::white();
    engine::Color LinesColor = engine::Color::white();
    float OffsetX = 20.0f;
    float OffsetY = 20.0f;
    float ArrowSize = 20.0f;
    float AxisWidth = 4.0f;
    engine::Color AxisColor = engine::Color::white();
    std::shared_ptr<engine::Sprite> SpriteLine;
    std::shared_ptr<engine::Sprite> SpritePoint;
    std::shared_ptr<engine::Sprite> SpriteArrow;
    std::vector<engine::Vector2> Curve;
    std::vector<engine::Vector2> Velocitys;
    std::vector<engine::Vector2> DisplayCurve;
    std::vector<engine::Ref<GraphPointComponent>> ListPoints;
    engine::Ref<engine::ui::RectTransform> CadreRect;
    engine::Ref<engine::GameObject> ArrowX, ArrowY, AxisX, AxisY;
    bool IsInit = false;

    void Init();
    void Refresh();
    void ClearGraph();
    void AddPoint(float x, float y);
    void AddPoint(float x, float y, engine::Color PointColor, engine::Color LineColor);
    void ChangePointColor(engine::Color color);
    void ChangeLineColor(engine::Color color);
    void ChangePointColor(int ID, engine::Color color);
    void ChangeLineColor(int ID, engine::Color color);
    void ChangeAxisColor(engine::Color color);

    engine::Vector2 GetCadreSize() const;
    engine::Vector2 GetOriginCadre() const;
    engine::Vector2 GetGraphSize() const;
    engine::Vector2 GetOriginGraph() const;
    static engine::Vector2 GetMinValues(const std::vector<engine::Vector2>& points);
    static engine::Vector2 GetMaxValues(const std::vector<engine::Vector2>& points);
    static engine::Vector2 TransformPointToPosition(engine::Vector2 p, engine::Vector2 min,
                                                    engine::Vector2 max, engine::Vector2 size);

protected:
    void Start() override;
    void Update() override;

private:
    void PlotAxis();
    void PlotCurve(const std::vector<engine::Vector2>& points);
    engine::GameObject& AxisPart(engine::Ref<engine::GameObject>& part, const char* name,
                                 const std::shared_ptr<engine::Sprite>& sprite);
    // Null with a log line when ID is out of range.
    GraphPointComponent* PointAt(int ID);
};
