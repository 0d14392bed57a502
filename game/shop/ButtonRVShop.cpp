/*
 * Keeps the button's usable state in step with the rewarded video. The state is asked from the ad
 * manager on enabling, after a video and after new values are shown, and is pushed by onRVLoaded
 * in between.
 */
#include "game/shop/ButtonRVShop.h"

#include "engine/core/GameObject.h"
#include "game/publisher/ADManager.h"
#include "game/shop/CollectibleTile.h"
#include "game/shop/Pack.h"

#include <cmath>

namespace OrvanePackages::Meta::Shop {

using OrvanePackages::Tech::Buttons::ButtonRV;

void ButtonRVShop::Awake() {
    if (!buttonRV) buttonRV = GetComponentInChildren<ButtonRV>(true);
}

void ButtonRVShop::Start() {
    if (!buttonRV) return;
    buttonRV->onRVLoaded.Add(this, [this](bool loaded) { SetInteractivity(loaded); });
    buttonRV->onRVCompleted.Add(this, [this](bool completed) { OnRVCompleted(completed); });
}

void ButtonRVShop::OnDestroy() {
    if (!buttonRV) return;
    buttonRV->onRVLoaded.Remove(this);
    buttonRV->onRVCompleted.Remove(this);
}

void ButtonRVShop::OnEnable() {
    // The listeners are added in Start, so the state is also asked for here, each time the object
    // is enabled.
    UpdateInteractivity();
}

void ButtonRVShop::UpdateInteractivity() {
    Qz::ADManager* ads = Qz::ADManager::Instance();
    // Asks about the placement that ButtonRV plays; without an ad manager the button is disabled.
    SetInteractivity(ads && ads->IsAdReady(ButtonRV::c_Placement));
}

void ButtonRVShop::SetInteractivity(bool _isInteractable) {
    if (buttonRV && buttonRV->button) buttonRV->button->SetInteractable(_isInteractable);
}

void ButtonRVShop::OnRVCompleted(bool) {
    // The result does not matter here: watched or not, readiness is asked again.
    UpdateInteractivity();
}

void ButtonRVShop::UpdateVisualValues(const OrvanePackages::Tool::Collectible::Pack* rewardPack) {
    // Just the first collectible and the first amount are shown; a null or empty pack leaves the
    // previous icon and text in place.
    if (rewardPack && !rewardPack->Collectibles.empty() &&
        !rewardPack->CollectiblesAmounts.empty()) {
        const auto* first = rewardPack->Collectibles.front();
        if (value) value->SetText("+" + std::to_string(rewardPack->CollectiblesAmounts.front()));
        if (icon && first) {
            icon->sprite = CollectibleTile::IconSprite(first->Icon());
            icon->color = CollectibleTile::ItemColor(first->Color());
        }
    }
    UpdateInteractivity();
}

} // namespace OrvanePackages::Meta::Shop
