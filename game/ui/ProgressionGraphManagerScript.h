#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class GraphScript;

// The older feeder of a chart, keeping its own scores under "Graph" + index. The current
// screens use the score history instead; the legacy menu keeps this one.
class ProgressionGraphManagerScript : public engine::Component {
public:
    static inline engine::Ref<ProgressionGraphManagerScript> Instance;

    int NbrDeScore = 10;
    float SmoothTime = 0.3f;
    engine::Ref<GraphScript> Graph;
    bool SmoothRefresh = false;
    engine::Vector2 Target;
    engine::Vector2 Velocity1;
    float Retard = 0.0f;
    float Temps = 0.0f;

    void AddScore(int Score, float RetardAffichage);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
