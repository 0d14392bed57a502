#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/shop/Curve.h"
#include "game/shop/Timer.h"

#include <memory>

namespace OrvanePackages::Tool::Collectible {

// One icon's flight: its local position and scale move linearly from start to end with the
// elapsed fraction of a timer of the time package (so it stands still at time scale 0).
class TranslationFx {
public:
    float duration = 0.0f;
    Curve progressOverTime;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    Curve scaleOverTime;
    engine::Vector3 startScale;
    engine::Vector3 endScale;
    engine::Ref<engine::Transform> transform;
    std::unique_ptr<OrvanePackages::Tech::Times::Timer> timer;
    engine::Event<TranslationFx&> over;

    TranslationFx(engine::Transform& transform, engine::Vector3 startPosition,
                  engine::Vector3 endPosition, engine::Vector3 startScale, engine::Vector3 endScale,
                  float duration, const Curve& progressOverTime, const Curve& scaleOverTime);
    TranslationFx(const TranslationFx&) = delete;
    TranslationFx& operator=(const TranslationFx&) = delete;

    // Places the icon at the start and starts the flight.
    void Start();
    bool IsOver() const { return m_Over; }

private:
    void Apply(float t);

    bool m_Over = false;
};

} // namespace OrvanePackages::Tool::Collectible
