#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

// A fill bar that follows its target smoothly: the bar covers the fraction Pourcentage of its
// parent from the left, and snaps exactly once it is close.
class ProgressBarScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> ProgressBar;
    float SmoothTime = 0.3f;
    engine::Ref<engine::ui::RectTransform> MyRectTransform;
    engine::Ref<engine::ui::RectTransform> ParentRectTransform;
    float PourcentageCible = 0.0f;
    float Pourcentage = 1.0f;
    float Velocity = 0.0f;
    bool Lock1 = false;

    void SetValue(float NewValue);
    void SetProgression(float NewValue);
    void SetProgressionInstant(float NewValue);
    void ChangeBarColor(engine::Color NewColor);
    void ChangeBackroundColor(engine::Color NewColor);

protected:
    void Awake() override;
    void Update() override;
};
