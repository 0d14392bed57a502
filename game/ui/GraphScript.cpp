/*
 * Draws a line chart inside its own rect and eases it towards new data. Curve holds the target
 * values, DisplayCurve the values on screen, and Velocitys the easing speed of each point.
 * AddPoint extends both curves, Update moves the displayed one towards its target, and PlotCurve
 * turns it into point and line objects kept in ListPoints. Since the scale comes from the
 * displayed minimum and maximum, each redraw places every point afresh.
 */
#include "game/ui/GraphScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GraphPointComponent.h"

#include <algorithm>

using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// The object is created with a RectTransform, which is what makes the static_cast here and in
// Place valid.
engine::GameObject& UiObject(const char* name, engine::Transform& parent) {
    engine::GameObject& object =
        engine::GameObject::Create(name, std::make_unique<RectTransform>(), &parent);
    auto& rect = static_cast<RectTransform&>(object.transform());
    // Centred on the frame's pivot so anchored positions are frame coordinates.
    rect.SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    rect.SetLocalScale(engine::Vector3::one());
    return object;
}

engine::ui::Image& AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                            engine::Color color) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // The chart's images do not catch pointer events, so they cannot block controls beneath them.
    image.raycastTarget = false;
    return image;
}

void Place(engine::GameObject& object, Vector2 position, Vector2 size, float angle) {
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    rect.SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
}

} // namespace

void GraphScript::Start() {
    Init();
}

// Runs once, from Start or from an earlier AddPoint or Refresh, so points can be added before
// Start. The axes are laid out only here, from the frame size at that moment.
void GraphScript::Init() {
    if (IsInit) return;
    IsInit = true;
    CadreRect = dynamic_cast<RectTransform*>(&transform());
    PlotAxis();
}

// Jumps straight to the target values without easing.
void GraphScript::Refresh() {
    Init();
    DisplayCurve = Curve;
    PlotCurve(DisplayCurve);
}

// Removes the drawn objects only. Both curves keep their values, so the next PlotCurve builds the
// points again.
void GraphScript::ClearGraph() {
    for (engine::Ref<GraphPointComponent>& point : ListPoints)
        if (GraphPointComponent* p = point.get()) engine::DestroyImmediate(&p->gameObject());
    ListPoints.clear();
}

void GraphScript::AddPoint(float x, float y) {
    Init();
    Curve.emplace_back(x, y);
    // The new point starts where the last displayed one is and then slides to its own value. After
    // (0, 10) and (1, 20) have settled, adding (2, 15) shows the third point at (1, 20) first.
    DisplayCurve.push_back(DisplayCurve.empty() ? Vector2(x, y) : DisplayCurve.back());
    PlotCurve(DisplayCurve);
}

void GraphScript::AddPoint(float x, float y, engine::Color PointColor, engine::Color LineColor) {
    // This call redraws at once, so the last entry of ListPoints is already the new point when the
    // colours are applied.
    AddPoint(x, y);
    if (ListPoints.empty()) return;
    if (GraphPointComponent* last = ListPoints.back().get()) {
        last->ChangePointColor(PointColor);
        last->ChangeLineColor(LineColor);
    }
}

void GraphScript::ChangePointColor(engine::Color color) {
    for (engine::Ref<GraphPointComponent>& point : ListPoints)
        if (GraphPointComponent* p = point.get()) p->ChangePointColor(color);
}

void GraphScript::ChangeLineColor(engine::Color color) {
    for (engine::Ref<GraphPointComponent>& point : ListPoints)
        if (GraphPointComponent* p = point.get()) p->ChangeLineColor(color);
}

// Valid IDs run from 0 to the size minus one; others log a warning and give null. A valid ID also
// gives null if its point has been destroyed.
GraphPointComponent* GraphScript::PointAt(int ID) {
    if (ID >= static_cast<int>(ListPoints.size())) {
        engine::Log::Warning("Invalid ID (> List.count)");
        return nullptr;
    }
    if (ID < 0) {
        engine::Log::Warning("Invalid ID (< 0)");
        return nullptr;
    }
    return ListPoints[static_cast<size_t>(ID)].get();
}

void GraphScript::ChangePointColor(int ID, engine::Color color) {
    if (GraphPointComponent* p = PointAt(ID)) p->ChangePointColor(color);
}

void GraphScript::ChangeLineColor(int ID, engine::Color color) {
    if (GraphPointComponent* p = PointAt(ID)) p->ChangeLineColor(color);
}

void GraphScript::ChangeAxisColor(engine::Color color) {
    AxisColor = color;
    // The list holds the addresses of the four refs; parts not created yet are skipped.
    for (engine::Ref<engine::GameObject>* part : {&ArrowX, &ArrowY, &AxisX, &AxisY})
        if (engine::GameObject* object = part->get())
            if (auto* image = object->GetComponent<engine::ui::Image>()) image->color = color;
}

Vector2 GraphScript::GetCadreSize() const {
    const RectTransform* rect = CadreRect.get();
    // Before Init the cached rect is empty, so the size is read from the transform directly.
    if (!rect) rect = dynamic_cast<const RectTransform*>(&transform());
    return rect ? rect->rect().size() : Vector2::zero();
}

Vector2 GraphScript::GetOriginCadre() const {
    return GetCadreSize() * -0.5f;
}

// The offsets are margins on both sides. A 400 by 200 frame with offsets 20 and 10 leaves a plot
// of 360 by 180, whose lower left corner is (-180, -90) in GetOriginGraph.
Vector2 GraphScript::GetGraphSize() const {
    return GetCadreSize() - Vector2(OffsetX, OffsetY) * 2.0f;
}

Vector2 GraphScript::GetOriginGraph() const {
    return GetCadreSize() * -0.5f + Vector2(OffsetX, OffsetY);
}

// An empty list gives zero rather than reading a first element that does not exist; GetMaxValues
// does the same.
Vector2 GraphScript::GetMinValues(const std::vector<Vector2>& points) {
    if (points.empty()) return Vector2::zero();
    Vector2 min = points.front();
    for (const Vector2& p : points)
        min = Vector2(std::min(min.x, p.x), std::min(min.y, p.y));
    return min;
}

Vector2 GraphScript::GetMaxValues(const std::vector<Vector2>& points) {
    if (points.empty()) return Vector2::zero();
    Vector2 max = points.front();
    for (const Vector2& p : points)
        max = Vector2(std::max(max.x, p.x), std::max(max.y, p.y));
    return max;
}

// Scales a value linearly into the plot, measured from its lower left. With min (0, 10), max (4,
// 30) and size (400, 200), the value (1, 20) lands at (100, 100). An axis with no spread gives 0
// instead of dividing by zero, so a single point sits in the corner and a flat curve lies along
// the bottom.
Vector2 GraphScript::TransformPointToPosition(Vector2 p, Vector2 min, Vector2 max, Vector2 size) {
    const float rx = max.x - min.x, ry = max.y - min.y;
    return Vector2(rx == 0.0f ? 0.0f : (p.x - min.x) / rx * size.x,
                   ry == 0.0f ? 0.0f : (p.y - min.y) / ry * size.y);
}

engine::GameObject& GraphScript::AxisPart(engine::Ref<engine::GameObject>& part, const char* name,
                                          const std::shared_ptr<engine::Sprite>& sprite) {
    // An existing part is reused, so plotting the axes again moves it rather than adding a second
    // one.
    if (engine::GameObject* existing = part.get()) return *existing;
    engine::GameObject& object = UiObject(name, transform());
    AddImage(object, sprite, AxisColor);
    part = &object;
    return object;
}

void GraphScript::PlotAxis() {
    const Vector2 size = GetCadreSize();
    const float W = size.x, H = size.y, A = ArrowSize, T = AxisWidth;
    const Vector2 O = GetOriginCadre();
    Place(AxisPart(ArrowX, "ArrowX", SpriteArrow), O + Vector2(W - A / 2, A / 2), Vector2(A, A),
          -90.0f);
    Place(AxisPart(ArrowY, "ArrowY", SpriteArrow), O + Vector2(A / 2, H - A / 2), Vector2(A, A),
          0.0f);
    // The bar runs from the outer edge of the other axis to the base of the arrow. With W 400, A
    // 20 and T 4, Lx is 372 and the centre is at 194, so it spans 8 to 380. The vertical bar is
    // worked out the same way from H.
    const float Lx = W - A - A / 2 + T / 2;
    Place(AxisPart(AxisX, "AxisX", SpriteLine), O + Vector2(Lx / 2 + A / 2 - T / 2, A / 2),
          Vector2(Lx, T), 0.0f);
    const float Ly = H - A - A / 2 + T / 2;
    Place(AxisPart(AxisY, "AxisY", SpriteLine), O + Vector2(A / 2, Ly / 2 + A / 2 - T / 2),
          Vector2(T, Ly), 0.0f);
    // A reused part keeps its old colour in AxisPart, so the current one is applied to all four
    // here.
    ChangeAxisColor(AxisColor);
}

void GraphScript::PlotCurve(const std::vector<Vector2>& points) {
    const Vector2 min = GetMinValues(points), max = GetMaxValues(points);
    const Vector2 origin = GetOriginGraph(), size = GetGraphSize();
    for (size_t i = 0; i < points.size(); ++i) {
        // Objects are created only when the curve outgrows the list; otherwise the existing ones
        // are moved.
        if (ListPoints.size() < i + 1) {
            engine::GameObject& pointObject = UiObject("Point", transform());
            pointObject.transform().SetAsFirstSibling();
            AddImage(pointObject, SpritePoint, PointsColor);
            engine::GameObject& line = UiObject("Line", transform());
            // Moved to the front after its point, the line comes before it among the siblings and
            // is drawn behind it. It also lies behind the earlier points, so both ends of a
            // segment are covered by their points.
            line.transform().SetAsFirstSibling();
            AddImage(line, SpriteLine, LinesColor);
            auto& point = pointObject.AddComponent<GraphPointComponent>();
            // Assigned before Init, which reads it to cache the line's rect and image.
            point.Line = &line;
            point.Init(*this);
            ListPoints.emplace_back(&point);
        }
        GraphPointComponent* point = ListPoints[i].get();
        // A destroyed point keeps its slot, so the indexes of the others still match the curve.
        if (!point) continue;
        point->SetLineWidth(Width);
        point->SetPointSize(PointSize);
        point->SetPoint(origin + TransformPointToPosition(points[i], min, max, size));
        // The first point has no predecessor and uses itself, which gives its line zero length.
        const Vector2 previous = points[i == 0 ? 0 : i - 1];
        point->SetPreviousPoint(origin + TransformPointToPosition(previous, min, max, size));
    }
    // Drops surplus points from the end; each takes its line with it in OnDestroy.
    while (ListPoints.size() > points.size()) {
        if (GraphPointComponent* p = ListPoints.back().get())
            engine::DestroyImmediate(&p->gameObject());
        ListPoints.pop_back();
    }
}

void GraphScript::Update() {
    // Sizes are matched before the loop, because it indexes Curve, DisplayCurve and Velocitys with
    // the same i. Entries written straight into Curve appear at their value without sliding,
    // unlike those from AddPoint.
    bool changed = DisplayCurve.size() != Curve.size();
    if (DisplayCurve.size() > Curve.size()) DisplayCurve.resize(Curve.size());
    while (DisplayCurve.size() < Curve.size())
        DisplayCurve.push_back(Curve[DisplayCurve.size()]);
    if (Velocitys.size() > DisplayCurve.size()) Velocitys.resize(DisplayCurve.size());
    // A new point inherits the speed of the last one, so it carries on that motion instead of
    // starting from rest.
    while (Velocitys.size() < DisplayCurve.size())
        Velocitys.push_back(Velocitys.empty() ? Vector2::zero() : Velocitys.back());
    const float dt = engine::Time::deltaTime;
    for (size_t i = 0; i < DisplayCurve.size(); ++i) {
        if ((DisplayCurve[i] - Curve[i]).sqrMagnitude() == 0.0f) continue;
        changed = true;
        // The speed of each point is carried from frame to frame, which keeps the easing smooth
        // when the target changes midway.
        DisplayCurve[i] =
            Vector2::SmoothDamp(DisplayCurve[i], Curve[i], Velocitys[i], SmoothTime, dt);
        // Settled points stop costing a redraw every frame.
        if ((DisplayCurve[i] - Curve[i]).sqrMagnitude() < c_SettleDistance * c_SettleDistance) {
            // Snapping makes the difference exactly zero, so the test at the top of the loop skips
            // this point from the next frame on.
            DisplayCurve[i] = Curve[i];
            Velocitys[i] = Vector2::zero();
        }
    }
    // Once every point has settled and the sizes agree, nothing is redrawn.
    if (changed) PlotCurve(DisplayCurve);
}
