/*
 * Keeps a collectible's amount within its bounds. CollectDelta and Reset both go through
 * SetAmount, which stores the clamped value before it marks the database changed and tells
 * listeners.
 */
#include "game/shop/Collectible.h"

#include "game/shop/Database.h"

#include <algorithm>
#include <cmath>

namespace OrvanePackages::Tool::Collectible {

Collectible::Collectible(const CollectibleConfig& config, CollectibleProgress& progress)
    : m_Config(config), m_Progress(progress) {}

bool Collectible::CanCollect(double delta) const {
    if (!std::isfinite(delta)) return false;
    const double after = Amount() + delta;
    return after >= 0.0 && after <= MaxAmount();
}

// With 90 of at most 100, a delta of 20 is refused whole, while a soft collect stops at 100 and
// returns true. A call that changes nothing returns false.
bool Collectible::CollectDelta(double delta, bool isSoftCollect) {
    if (!std::isfinite(delta)) return false;
    if (!isSoftCollect && !CanCollect(delta)) return false;
    return SetAmount(Amount() + delta) != 0.0;
}

double Collectible::SetAmount(double value) {
    const double bounded = std::clamp(value, 0.0, MaxAmount());
    const double delta = bounded - m_Progress.amount;
    if (delta == 0.0) return 0.0;
    m_Progress.amount = bounded;
    OrvanePackages::Tool::Data::Database::Changed();
    m_AmountChanged.Invoke(*this, delta);
    return delta;
}

DisplayInformation Collectible::GetDisplayInformation() const {
    return {Name(), Icon(), Color(), Amount()};
}

void Collectible::Reset() {
    SetAmount(m_Config.baseAmount);
}

} // namespace OrvanePackages::Tool::Collectible
