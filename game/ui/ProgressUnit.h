#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
class Transform;
}

// One segment of the zone progress row; its visual's horizontal scale is the fill.
class ProgressUnit : public engine::Component {
public:
    engine::Ref<engine::Transform> m_ProgressVisual;

    void SetProgressTo(float endValue, float duration, std::function<void()> EndCallBack = {});

protected:
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }

private:
    engine::TweenPtr m_Tween;
};
