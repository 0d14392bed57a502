/*
 * Waits out a delay, then passes one stored point with its colours to the GraphScript on the same
 * object and destroys itself. SetPoint arms the countdown and Update runs it.
 */
#include "game/ui/AddGraphPointWithDelay.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/ui/GraphScript.h"

// Calling this again before the delay has passed replaces the stored point and restarts the wait
// from zero.
void AddGraphPointWithDelay::SetPoint(engine::Vector2 point, engine::Color pointColor,
                                      engine::Color lineColor, float smoothTime, float delay) {
    Point = point;
    PointColor = pointColor;
    LineColor = lineColor;
    SmoothTime = smoothTime;
    Delay = delay;
    Temps = 0.0f;
    Start = true;
}

void AddGraphPointWithDelay::Update() {
    if (!Start) return;
    Temps += engine::Time::deltaTime;
    if (Temps < Delay) return;
    Start = false;
    if (GraphScript* graph = GetComponent<GraphScript>()) {
        // Set before the point is added; it belongs to the graph, so it changes the easing of all
        // its moving points.
        graph->SmoothTime = SmoothTime;
        graph->AddPoint(Point.x, Point.y, PointColor, LineColor);
    }
    engine::Destroy(this);
}
