#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/IFxComponent.h"
#include "game/shop/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
}

namespace OrvanePackages::Tool::Collectible {

class CollectibleFxService;
class CollectibleViewModel;

// One collectible's amount and icon on screen; collection effects fly their icons to it, and
// it counts up when the first one lands.
class CollectibleCounter : public OrvanePackages::Tech::Structure::View, public IFxComponent {
public:
    // The punch replayed on every change: `target` grows to `scale` and back in `duration`.
    struct Animation {
        engine::Ref<engine::Transform> target;
        float scale = 1.25f;
        float duration = 0.25f; // seconds
    };

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> amountLabel;
    Animation animation;
    float fxAmountRatio = 0.1f; // flying icons per unit collected
    int32_t collectibleId = -1;
    int32_t tagId = -1;
    double amountValue = 0.0;
    CollectibleViewModel* viewModel = nullptr;
    CollectibleFxService* service = nullptr;

    void RefreshAmount(double delta);

    engine::Transform* Root() const override;
    int32_t TagObserved() const override { return tagId; }
    int32_t CollectibleObserved() const override { return collectibleId; }
    bool IsCandidateForCollectible(const ICollectible& collectible) const override {
        return Observes(tagId, collectibleId, collectible);
    }

    // The picture of a collectible's `Icon`: the sprite "sprites/<Icon>", or null when there is
    // none (the image keeps its own). Its `Color` ("#RRGGBB[AA]"), white when unset or unreadable.
    static std::shared_ptr<engine::Sprite> IconSprite(const ICollectible& collectible);
    static engine::Color IconColor(const ICollectible& collectible);

protected:
    void OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) override;
    void OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer& retailer,
                          OrvanePackages::Tech::Structure::IViewModel& viewModel) override;
    void OnViewModelsReady() override;
    void DisposeManaged() override;

private:
    void PlayAnimation();

    engine::TweenPtr m_Punch;
    std::optional<engine::Vector3> m_RestScale;
};

} // namespace OrvanePackages::Tool::Collectible
