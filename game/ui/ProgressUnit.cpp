#include "game/ui/ProgressUnit.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

void ProgressUnit::SetProgressTo(float endValue, float duration,
                                 std::function<void()> EndCallBack) {
    engine::Transform* visual = m_ProgressVisual.get();
    if (!visual) return;
    if (m_Tween) m_Tween->Kill();
    m_Tween.reset();
    // A zero duration is a jump: the row is drawn right in the frame it is set.
    if (duration <= 0.0f) {
        engine::Vector3 scale = visual->localScale();
        scale.x = endValue;
        visual->SetLocalScale(scale);
        if (EndCallBack) EndCallBack();
        return;
    }
    m_Tween = engine::Tweens::ScaleX(*visual, endValue, duration)->SetEase(engine::Ease::InBack);
    if (EndCallBack) m_Tween->OnComplete(std::move(EndCallBack));
}

void ProgressUnit::OnDestroy() {
    if (m_Tween) m_Tween->Kill();
}
