#pragma once

#include "engine/core/Component.h"

#include <vector>

// Walks the older menu of its object through its four states, a few seconds each, with a
// score, coins and a level that change between them, so that one run shows the whole menu.
class MyMenuShowcase : public engine::Component {
public:
    float StateSeconds = 2.5f;
    // Scores put in an empty history at the start, so that the first game over has a chart.
    std::vector<int> EarlierRuns;

protected:
    void Start() override;
    void Update() override;

private:
    void Enter(int step);
    float m_Elapsed = 0;
    int m_Step = 0;
    int m_Round = 0;
};
