#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/shop/CollectParticleFxSO.h"
#include "game/shop/Timer.h"
#include "game/shop/TranslationFx.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace OrvanePackages::Tool::Collectible {

class CollectibleCounter;

// One change in flight: its icons spread round the source, wait, gather into the counter; the
// first one to land gives the counter the whole amount.
class FxGroup {
public:
    enum State : int32_t { Spread = 0, Wait = 1, Gather = 2, Arrived = 3 };

    std::shared_ptr<const CollectParticleFxSO> config;
    engine::Ref<engine::Transform> source;
    engine::Ref<CollectibleCounter> counter;
    // Still to add to the counter. A double, as amounts are: a fraction or an amount beyond
    // 32 bits reaches the counter whole.
    double total = 0.0;
    int32_t amountPerParticle = 0;
    std::vector<engine::Ref<engine::ui::Image>> particles;
    std::vector<std::unique_ptr<TranslationFx>> translations;
    engine::Event<FxGroup&> fxGroupCompleted;
    int32_t state = Spread;
    int32_t collectibleId = -1;

    // `space` is the effect's transform: the icons are its children and fly in its local space.
    FxGroup(std::shared_ptr<const CollectParticleFxSO> config, engine::Transform& source,
            CollectibleCounter& counter, double delta,
            std::vector<engine::Ref<engine::ui::Image>> particles, engine::Transform& space,
            int32_t collectibleId);
    FxGroup(const FxGroup&) = delete;
    FxGroup& operator=(const FxGroup&) = delete;

    void Start();
    // Ends the flight at once: the counter gets what is left to add (an effect that goes away
    // mid-flight).
    void Finish();

private:
    void OnSpreadOver();
    void StartGather();
    void OnArrived(TranslationFx& flight);
    void Land();
    void Complete();
    float Duration(float authored) const;
    engine::Vector3 LocalPointOf(const engine::Transform& t) const;

    engine::Ref<engine::Transform> m_Space;
    std::unique_ptr<OrvanePackages::Tech::Times::Timer> m_WaitTimer;
    size_t m_Pending = 0; // flights of the current stage still under way
    size_t m_GatherBegin = 0;
};

} // namespace OrvanePackages::Tool::Collectible
