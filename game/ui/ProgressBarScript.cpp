/*
 * Eases a displayed fraction toward a clamped target and turns it into the right-edge offset of a
 * rectangle. SetProgression moves only the target, and Update closes the gap frame by frame.
 * SetProgressionInstant sets the target and draws it in the same call.
 */
#include "game/ui/ProgressBarScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

void Tint(engine::GameObject& object, engine::Color color) {
    if (auto* image = object.GetComponent<engine::ui::Image>()) image->color = color;
    engine::Transform& t = object.transform();
    // Besides the object's own image, at most the first two children are tinted.
    for (int i = 0; i < std::min(2, t.childCount()); ++i)
        if (auto* image = t.GetChild(i)->gameObject().GetComponent<engine::ui::Image>())
            image->color = color;
}

} // namespace

void ProgressBarScript::Awake() {
    if (engine::GameObject* bar = ProgressBar.get()) {
        MyRectTransform = dynamic_cast<engine::ui::RectTransform*>(&bar->transform());
        if (engine::ui::RectTransform* rect = MyRectTransform.get())
            ParentRectTransform = rect->parentRect();
    }
    // Pourcentage starts at 1, so 0 passes the equality check in SetValue and the bar is really
    // drawn empty.
    SetValue(0.0f);
}

void ProgressBarScript::SetValue(float NewValue) {
    if (Pourcentage == NewValue) return;
    Pourcentage = NewValue;
    engine::ui::RectTransform* rect = MyRectTransform.get();
    engine::ui::RectTransform* parent = ParentRectTransform.get();
    if (!rect || !parent) return;
    engine::Vector2 offsetMax = rect->offsetMax();
    // In a parent 200 wide, 0.25 gives -150 and 1 gives 0, the full width.
    offsetMax.x = parent->rect().width * (NewValue - 1.0f);
    rect->SetOffsetMax(offsetMax);
}

void ProgressBarScript::SetProgression(float NewValue) {
    PourcentageCible = std::clamp(NewValue, 0.0f, 1.0f);
}

void ProgressBarScript::SetProgressionInstant(float NewValue) {
    SetProgression(NewValue);
    SetValue(PourcentageCible);
}

void ProgressBarScript::Update() {
    if (std::abs(Pourcentage - PourcentageCible) > 0.001f) {
        Lock1 = false;
        SetValue(engine::Mathf::SmoothDamp(Pourcentage, PourcentageCible, Velocity, SmoothTime,
                                           engine::Time::deltaTime));
    } else if (!Lock1) {
        // Lock1 makes the exact snap happen once; the next gap above 0.001 clears it again.
        Lock1 = true;
        SetValue(PourcentageCible);
    }
}

void ProgressBarScript::ChangeBarColor(engine::Color NewColor) {
    if (engine::GameObject* bar = ProgressBar.get()) Tint(*bar, NewColor);
}

void ProgressBarScript::ChangeBackroundColor(engine::Color NewColor) {
    Tint(gameObject(), NewColor);
}
