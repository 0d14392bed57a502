/*
 * Resizes its own rectangle once, in Start, using the screen height at that moment.
 */
#include "game/ui/ScreenRatioFitter.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

void ScreenRatioFitter::Awake() {
    m_RectTransform = dynamic_cast<engine::ui::RectTransform*>(&transform());
}

void ScreenRatioFitter::Start() {
    engine::ui::RectTransform* rect = m_RectTransform.get();
    if (!rect) return;
    const engine::Rect r = rect->rect();
    // A flat rectangle has no aspect ratio to keep and would divide by zero.
    if (r.height <= 0.0f) return;
    const float h = float(engine::Screen::height) * 0.07f;
    // The size delta takes the difference, not the size: on a screen 2000 high, 200 by 100 becomes
    // 280 by 140, so (80, 40) is added.
    rect->SetSizeDelta(rect->sizeDelta() +
                       engine::Vector2(h * r.width / r.height - r.width, h - r.height));
}
