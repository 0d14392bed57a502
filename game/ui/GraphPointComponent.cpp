/*
 * Positions, sizes and colours one chart point and the line that joins it to its predecessor. Init
 * caches the rects and images of both objects, and the setters then work on those cached refs,
 * doing nothing for one that is missing.
 */
#include "game/ui/GraphPointComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GraphScript.h"

#include <cmath>

using engine::Vector2;

// Line must be assigned before this call, because its rect and image are looked up here and not
// again.
void GraphPointComponent::Init(GraphScript& graph) {
    Graph = &graph;
    PointRect = dynamic_cast<engine::ui::RectTransform*>(&transform());
    PointImage = GetComponent<engine::ui::Image>();
    if (engine::GameObject* line = Line.get()) {
        LineRect = dynamic_cast<engine::ui::RectTransform*>(&line->transform());
        LineImage = line->GetComponent<engine::ui::Image>();
    }
}

void GraphPointComponent::SetPoint(Vector2 position) {
    Position = position;
    if (engine::ui::RectTransform* rect = PointRect.get()) rect->SetAnchoredPosition(position);
}

// Call SetPoint first, as the segment is measured from the stored Position. The line object is
// placed at the midpoint, rotated and stretched: from (0, 0) to (30, 40), L is 50, the angle about
// 53.13 degrees and the centre (15, 20). Equal ends give length 0. Despite its name, NextPosition
// receives the previous point.
void GraphPointComponent::SetPreviousPoint(Vector2 position) {
    NextPosition = position;
    engine::ui::RectTransform* rect = LineRect.get();
    if (!rect) return;
    const Vector2 d = position - Position;
    const float a = Vector2::SignedAngle(Vector2(1.0f, 0.0f), d);
    const float L = d.magnitude();
    const float r = a * engine::Mathf::Deg2Rad;
    rect->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, a));
    rect->SetAnchoredPosition(Position + Vector2(L / 2.0f * std::cos(r), L / 2.0f * std::sin(r)));
    // Only the length changes; the thickness set by SetLineWidth is kept.
    rect->SetSizeDelta(Vector2(L, rect->sizeDelta().y));
}

// Width starts at -1, so the first non-negative value differs and is applied; repeats on later
// redraws cost nothing.
void GraphPointComponent::SetLineWidth(float w) {
    if (w == Width) return;
    Width = w;
    if (engine::ui::RectTransform* rect = LineRect.get())
        rect->SetSizeDelta(Vector2(rect->sizeDelta().x, w));
}

void GraphPointComponent::SetPointSize(float s) {
    if (s == PointSize) return;
    PointSize = s;
    if (engine::ui::RectTransform* rect = PointRect.get()) rect->SetSizeDelta(Vector2(s, s));
}

void GraphPointComponent::ChangePointColor(engine::Color color) {
    if (engine::ui::Image* image = PointImage.get()) image->color = color;
}

void GraphPointComponent::ChangeLineColor(engine::Color color) {
    if (engine::ui::Image* image = LineImage.get()) image->color = color;
}

void GraphPointComponent::OnDestroy() {
    if (engine::GameObject* line = Line.get()) engine::Destroy(line);
}
