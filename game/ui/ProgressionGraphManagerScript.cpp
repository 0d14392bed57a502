/*
 * Keeps a sliding window of scores in PlayerPrefs and animates the newest one onto a graph. Start
 * rebuilds the curve from the stored slots, AddScore shifts them and arms the glide, and Update
 * moves the curve's last point once the delay has passed.
 */
#include "game/ui/ProgressionGraphManagerScript.h"

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/GraphScript.h"

#include <string>

namespace {
constexpr float c_GlideDuration = 2.0f;

std::string Key(int i) {
    return "Graph" + std::to_string(i);
}
} // namespace

void ProgressionGraphManagerScript::Awake() {
    Instance = this;
}

void ProgressionGraphManagerScript::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void ProgressionGraphManagerScript::Start() {
    GraphScript* graph = Graph.get();
    if (!graph) return;
    graph->Curve.clear();
    for (int i = 1; i < NbrDeScore; ++i) {
        const int value = engine::PlayerPrefs::GetInt(Key(i), 0);
        // Zero stands for an empty slot, so it leaves a gap in the curve.
        if (value != 0) graph->Curve.emplace_back(float(i), float(value));
    }
    graph->Refresh();
}

void ProgressionGraphManagerScript::AddScore(int Score, float RetardAffichage) {
    // Ascending order matters: each slot takes its neighbour's value before that neighbour is
    // overwritten. The last slot reads past the window and is replaced by Score just below.
    for (int i = 0; i < NbrDeScore; ++i)
        engine::PlayerPrefs::SetInt(Key(i), engine::PlayerPrefs::GetInt(Key(i + 1), 0));
    engine::PlayerPrefs::SetInt(Key(NbrDeScore - 1), Score);
    GraphScript* graph = Graph.get();
    if (!graph || graph->Curve.empty()) return;
    // With ten slots the new point starts at (9, previous score) and glides to (10, Score).
    graph->Curve.emplace_back(float(NbrDeScore - 1),
                              float(engine::PlayerPrefs::GetInt(Key(NbrDeScore - 2), 0)));
    Target = engine::Vector2(float(NbrDeScore), float(Score));
    graph->Refresh();
    Retard = RetardAffichage;
    Temps = 0.0f;
    Velocity1 = engine::Vector2::zero();
    SmoothRefresh = true;
}

void ProgressionGraphManagerScript::Update() {
    if (!SmoothRefresh) return;
    Temps += engine::Time::deltaTime;
    if (Temps < Retard) return;
    GraphScript* graph = Graph.get();
    // Temps counts from AddScore, so a delay of 1 s ends the glide after 3 s.
    if (!graph || graph->Curve.empty() || Temps > Retard + c_GlideDuration) {
        SmoothRefresh = false;
        return;
    }
    engine::Vector2& last = graph->Curve.back();
    last =
        engine::Vector2::SmoothDamp(last, Target, Velocity1, SmoothTime, engine::Time::deltaTime);
    graph->Refresh();
}
