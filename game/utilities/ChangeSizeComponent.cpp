/*
 * Damps a rectangle's size towards NewSize, reading the current size back at each step; once the
 * distance is 0.01 or less, the exact size is set.
 */
#include "game/utilities/ChangeSizeComponent.h"

#include "engine/ui/RectTransform.h"

bool ChangeSizeComponent::Advance(float deltaTime) {
    engine::ui::RectTransform* rect = RectT.get();
    if (!rect) return true; // the rectangle is gone: nothing left to resize
    const engine::Vector2 now =
        engine::Vector2::SmoothDamp(rect->sizeDelta(), NewSize, velocity, SmoothTime, deltaTime);
    rect->SetSizeDelta(now);
    if ((NewSize - now).magnitude() > 0.01f) return false;
    rect->SetSizeDelta(NewSize);
    return true;
}
