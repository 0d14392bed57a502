#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/shop/CollectFx.h"
#include "game/shop/CollectParticleFxSO.h"
#include "game/shop/FxGroup.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace OrvanePackages::Tool::Collectible {

// Icons of the collectible fly from the effect source (the shop's reward button) to its
// counter: spread round the source, a short wait, then gathered into the counter.
class CollectParticleFx : public CollectFx {
public:
    // A change flies at most this many icons, whatever the counter's ratio asks.
    static constexpr int32_t c_MaxIcons = 60;

    int32_t mainCounterIndex = 0;
    engine::Ref<engine::GameObject> prefab; // one flying icon: an Image
    std::shared_ptr<CollectParticleFxSO> config;
    std::vector<engine::Ref<engine::ui::Image>> pool; // spare icons
    std::vector<std::unique_ptr<FxGroup>> groups;

    void Play(ICollectible& collectible, double delta) override;

protected:
    void DisposeManaged() override;

private:
    engine::ui::Image* TakeIcon();
    void OnGroupCompleted(FxGroup& group);
    void ReleaseRetired();

    // Groups that completed inside one of their own timers' events: released at the end of
    // the frame, once those events are done.
    std::vector<std::unique_ptr<FxGroup>> m_Retired;
    bool m_ReleaseAsked = false;
};

} // namespace OrvanePackages::Tool::Collectible
