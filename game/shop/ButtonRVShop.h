/*
 * Sits on top of a ButtonRV, listening to its events and switching its engine button on and off,
 * and fills an icon and a text from a pack.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ButtonRV.h"

namespace OrvanePackages::Tool::Collectible {
class Pack;
}

namespace OrvanePackages::Meta::Shop {

// The shop's reward-video button: usable while the video is ready, showing what it grants.
class ButtonRVShop : public engine::Component {
public:
    // When unset, it is looked up among the children in Awake; if none is found, the component
    // does nothing with clicks or videos.
    engine::Ref<OrvanePackages::Tech::Buttons::ButtonRV> buttonRV;
    // Both display parts are optional and are skipped when unset.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> value;

    void UpdateInteractivity();
    void SetInteractivity(bool _isInteractable);
    void OnRVCompleted(bool _completed);
    void UpdateVisualValues(const OrvanePackages::Tool::Collectible::Pack* rewardPack);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }
};

} // namespace OrvanePackages::Meta::Shop
