/*
 * Registers itself in Instance, then reports its rectangle in whole units.
 */
#include "game/ui/MessageSize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace {
const engine::ui::RectTransform* RectOf(const engine::Component& c) {
    return dynamic_cast<const engine::ui::RectTransform*>(&c.transform());
}
} // namespace

// The instance is set before the object goes inactive, so callers can still reach the rectangle
// through it.
void MessageSize::Awake() {
    Instance = this;
    gameObject().SetActive(false);
}

int32_t MessageSize::GetW() const {
    const auto* r = RectOf(*this);
    return r ? int32_t(r->rect().width) : 0;
}

int32_t MessageSize::GetH() const {
    const auto* r = RectOf(*this);
    return r ? int32_t(r->rect().height) : 0;
}

int32_t MessageSize::GetX() const {
    const auto* r = RectOf(*this);
    return r ? int32_t(r->anchoredPosition().x) : 0;
}

// The sign is dropped and the fraction cut: -120.7 gives 120. GetX keeps its sign.
int32_t MessageSize::GetY() const {
    const auto* r = RectOf(*this);
    return r ? int32_t(std::fabs(r->anchoredPosition().y)) : 0;
}
