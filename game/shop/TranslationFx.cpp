/*
 * Moves and scales a transform in a straight line, driven by its own timer: ticks apply the
 * elapsed fraction, and the stop handler settles the end pose before it raises over.
 */
#include "game/shop/TranslationFx.h"

namespace OrvanePackages::Tool::Collectible {

using OrvanePackages::Tech::Times::Timer;

TranslationFx::TranslationFx(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                             engine::Vector3 fromScale, engine::Vector3 toScale, float seconds,
                             const Curve& progress, const Curve& scale)
    : duration(seconds), progressOverTime(progress), startPosition(from), endPosition(to),
      scaleOverTime(scale), startScale(fromScale), endScale(toScale), transform(&target),
      timer(std::make_unique<Timer>(seconds, false)) {
    timer->Ticked.Add(this, [this](Timer& t) { Apply(t.PastNormalized()); });
    timer->Stopped.Add(this, [this](Timer&) {
        // The timer is already reset when Stopped arrives, so PastNormalized would give 0 here for
        // a positive duration.
        Apply(1.0f);
        m_Over = true;
        over.Invoke(*this);
    });
}

void TranslationFx::Start() {
    m_Over = false;
    Apply(0.0f);
    timer->Start(duration);
}

void TranslationFx::Apply(float t) {
    engine::Transform* target = transform.get();
    // Without a target the pose is skipped, but the timer runs on and over is still raised.
    if (!target) return;
    target->SetLocalPosition(startPosition + (endPosition - startPosition) * t);
    target->SetLocalScale(startScale + (endScale - startScale) * t);
}

} // namespace OrvanePackages::Tool::Collectible
