#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/utilities/TimedAnimationComponent.h"

namespace engine::ui {
class RectTransform;
}

// Resizes a UI rectangle (its size delta) to `NewSize`.
class ChangeSizeComponent : public TimedAnimationComponent {
public:
    engine::Ref<engine::ui::RectTransform> RectT;
    engine::Vector2 NewSize;
    engine::Vector2 velocity;

protected:
    bool Advance(float deltaTime) override;
};
