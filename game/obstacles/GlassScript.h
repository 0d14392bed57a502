#pragma once

#include "engine/core/Ref.h"
#include "game/obstacles/BreakableObstacle.h"

namespace engine {
class Collider;
}
class GlassVisual;

// A pane of glass (ice in the test cohorts) that any spiral shatters; the chisel outside fever
// crashes on it. The shards burst away from what broke it, which bounces back.
class GlassScript : public BreakableObstacle {
public:
    GlassScript() : BreakableObstacle(1) {}

    bool m_IsIce = false;
    engine::Ref<GlassVisual> m_Glass;
    engine::Ref<GlassVisual> m_Ice;
    engine::Ref<engine::Collider> m_Collider;

    void Break(Breaker& _Breaker) override;
    GlassVisual* VisualInUse() const;

    // The layer a breaker moves to once it has broken glass.
    static constexpr int c_BrokeGlassLayer = 19;

protected:
    void Start() override;
};
