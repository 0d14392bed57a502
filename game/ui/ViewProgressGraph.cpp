/*
 * Feeds the stored scores to the graph. Awake caches the graph, its transform and the authored
 * anchors. Show stores the new score, reloads the history, draws all but the last entry at once
 * and leaves the last to a delayed point.
 */
#include "game/ui/ViewProgressGraph.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/ScoreManager.h"
#include "game/ui/AddGraphPointWithDelay.h"
#include "game/ui/GraphScript.h"
#include "game/utilities/MyLib.h"

void ViewProgressGraph::Awake() {
    ViewComponent::Awake();
    m_CanvasGroup = GetComponent<engine::ui::CanvasGroup>();
    m_RectTransform = Rect();
    // These anchors are built with `false`, unlike InitAnchors, which are built with `true` and
    // mapped into the safe area.
    if (engine::ui::RectTransform* rect = Rect())
        m_ProgressAnchors = Orvane::Helper::Anchors(rect->anchorMin(), rect->anchorMax(), false);
    m_GraphScript = GetComponentInChildren<GraphScript>(true);
    if (GraphScript* graph = m_GraphScript.get())
        m_ChildTransform = dynamic_cast<engine::ui::RectTransform*>(&graph->transform());
    // Depends on m_ProgressAnchors, so it has to come after they are read.
    m_ChildSize = MyLib::GetSizeDeltaFromAnchors(m_ProgressAnchors);
}

void ViewProgressGraph::Show() {
    const int score = ScoreManager::Instance() ? ScoreManager::Instance()->CurrentScore() : 0;
    // The score goes into the history before the list is read back, because the code below treats
    // the last entry as this run.
    MyLib::AddInScoreHistory(score, c_HistoryLength);
    // The chart only fades, so no tween brings it into the safe area as it does the widgets
    // that move: on a notched phone it would sit over the best score above it.
    if (engine::ui::RectTransform* rect = Rect())
        rect->SetAnchors(InitAnchors.Min, InitAnchors.Max);
    if (engine::ui::RectTransform* child = m_ChildTransform.get()) child->SetSizeDelta(m_ChildSize);
    m_ScoreHistory = MyLib::GetStoredList("ScoreHistory");
    GraphScript* graph = m_GraphScript.get();
    if (!graph) return;
    graph->ClearGraph();
    graph->Curve.clear();
    graph->DisplayCurve.clear();
    graph->Init();
    // With fewer than three scores the chart stays cleared: the initial curve would have less than
    // two points.
    if (m_ScoreHistory.size() < 3) return;
    // The last entry is left out. Scores 40, 70 and 55 give the points (0, 40) and (1, 70), and
    // the new point is then (2, 55).
    for (size_t i = 0; i + 1 < m_ScoreHistory.size(); ++i)
        graph->Curve.emplace_back(float(i), float(m_ScoreHistory[i]));
    graph->Refresh();
    const engine::Color green(0.3f, 0.85f, 0.35f, 1.0f);
    AddPointToGraph(engine::Vector2(float(m_ScoreHistory.size() - 1), float(score)), green, green,
                    c_NewPointSmoothTime, c_NewPointDelay);
}

void ViewProgressGraph::AddPointToGraph(engine::Vector2 point, engine::Color pointColor,
                                        engine::Color lineColor, float smoothTime, float delay) {
    GraphScript* graph = m_GraphScript.get();
    if (!graph) return;
    // Each call adds its own component, so every point carries its own delay and colours.
    graph->gameObject().AddComponent<AddGraphPointWithDelay>().SetPoint(
        point, pointColor, lineColor, smoothTime, delay);
}
