/*
 * Shows a gain as icons flying from an effect source to a counter. Play finds both ends through
 * the service, takes icons from a pool and hands them to an FxGroup, which reports back through
 * OnGroupCompleted when its flight is over. The icons then return to the pool, while the group
 * itself is kept until the end of the frame. A change that cannot fly is reported as completed at
 * once.
 */
#include "game/shop/CollectParticleFx.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "game/shop/CollectibleCounter.h"
#include "game/shop/CollectibleFxService.h"
#include "game/shop/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace OrvanePackages::Tool::Collectible {

void CollectParticleFx::Play(ICollectible& collectible, double delta) {
    CollectibleFxService* fxService = LiveService();
    IFxComponent* source = fxService ? fxService->GetSourceFor(collectible) : nullptr;
    auto* counter = fxService
                        ? dynamic_cast<CollectibleCounter*>(fxService->GetTargetFor(collectible))
                        : nullptr;
    // Flights advance with the time package's timers: without its manager they would never end.
    const bool canFly = delta > 0.0 && source && source->Root() && counter && prefab && config &&
                        OrvanePackages::Tech::Times::TimeManager::Live();
    if (!canFly) {
        collectFXCompleted.Invoke(collectible.Id());
        // Flights of earlier changes stay in view.
        if (groups.empty()) SetVisibility(false);
        return;
    }
    currentCollectibleId = collectible.Id();
    Show();
    // With a ratio of 0.1, a delta of 250 gives 25 icons; 5 gives 0.5, cut to 0 and raised to 1;
    // 5000 gives 500, held to 60. Clamping comes before the cast because a huge product would not
    // fit an int32_t.
    const double wanted = std::trunc(double(counter->fxAmountRatio) * delta);
    const int32_t n = static_cast<int32_t>(std::clamp(wanted, 1.0, double(c_MaxIcons)));
    const std::shared_ptr<engine::Sprite> sprite = CollectibleCounter::IconSprite(collectible);
    const engine::Color color = CollectibleCounter::IconColor(collectible);
    std::vector<engine::Ref<engine::ui::Image>> icons;
    icons.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        engine::ui::Image* icon = TakeIcon();
        if (!icon) break;
        icon->transform().SetLocalPosition(engine::Vector3());
        icon->transform().SetLocalScale(engine::Vector3());
        if (sprite) icon->sprite = sprite;
        icon->color = color;
        icon->SetVerticesDirty();
        icon->gameObject().SetActive(true);
        icons.emplace_back(icon);
    }
    if (icons.empty()) {
        collectFXCompleted.Invoke(collectible.Id());
        if (groups.empty()) SetVisibility(false);
        // No group will carry this delta, so the counter gets it directly.
        counter->RefreshAmount(delta);
        return;
    }
    groups.push_back(std::make_unique<FxGroup>(config, *source->Root(), *counter, delta,
                                               std::move(icons), transform(), collectible.Id()));
    FxGroup& group = *groups.back();
    // Subscribed before Start, so a completion during Start is heard too.
    group.fxGroupCompleted.Add(this, [this](FxGroup& g) { OnGroupCompleted(g); });
    group.Start();
}

engine::ui::Image* CollectParticleFx::TakeIcon() {
    // Icons destroyed while they were spare come out as null references and are dropped.
    while (!pool.empty()) {
        engine::Ref<engine::ui::Image> icon = pool.back();
        pool.pop_back();
        if (icon) return icon.get();
    }
    engine::GameObject* original = prefab.get();
    if (!original) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*original, &transform());
    engine::ui::Image* image = copy.GetComponent<engine::ui::Image>();
    if (!image) {
        engine::Log::Error("CollectParticleFx \"", gameObject().name,
                           "\": its prefab has no Image to show the collectible");
        engine::Destroy(copy);
    }
    return image;
}

void CollectParticleFx::OnGroupCompleted(FxGroup& group) {
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const auto& g) { return g.get() == &group; });
    if (it == groups.end()) return;
    for (const auto& icon : group.particles)
        if (engine::ui::Image* image = icon.get()) {
            image->gameObject().SetActive(false);
            pool.push_back(icon);
        }
    const int32_t id = group.collectibleId;
    // The group is still raising its event, so destroying it here would free an object in use.
    m_Retired.push_back(std::move(*it));
    groups.erase(it);
    // One end-of-frame listener serves all groups that complete before it runs.
    if (!m_ReleaseAsked && engine::World::HasCurrent()) {
        m_ReleaseAsked = true;
        engine::World::Current().onEndOfFrame.Add(this, [this] { ReleaseRetired(); });
    }
    if (groups.empty()) SetVisibility(false);
    collectFXCompleted.Invoke(id);
}

void CollectParticleFx::ReleaseRetired() {
    m_Retired.clear();
    m_ReleaseAsked = false;
    engine::World::Current().onEndOfFrame.Remove(this);
}

void CollectParticleFx::DisposeManaged() {
    // Changes still in flight reach their counters now, and the service hears that they end.
    std::vector<std::unique_ptr<FxGroup>> running;
    // Emptied first: if Finish raises fxGroupCompleted, OnGroupCompleted finds no such group and
    // returns, so the completion is not reported twice.
    running.swap(groups);
    for (auto& group : running) {
        group->Finish();
        collectFXCompleted.Invoke(group->collectibleId);
    }
    if (m_ReleaseAsked && engine::World::HasCurrent())
        engine::World::Current().onEndOfFrame.Remove(this);
    m_ReleaseAsked = false;
    m_Retired.clear();
    // Last, because the base detaches from the service, which must still hear the completions
    // above.
    CollectFx::DisposeManaged();
}

} // namespace OrvanePackages::Tool::Collectible
