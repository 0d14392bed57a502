/*
 * Moves a group of icons through spread, wait and gather. Start builds one spread flight for each
 * living icon, the last to end starts the wait timer, and that timer's Stopped event builds the
 * gather flights toward the counter. Callbacks check `state` first, so one that comes in the wrong
 * stage does nothing. `total` is the amount the counter has yet to receive and becomes 0 once
 * handed over.
 */
#include "game/shop/FxGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/environment/VibrationsScript.h"
#include "game/shop/CollectibleCounter.h"

#include <algorithm>
#include <cmath>

namespace OrvanePackages::Tool::Collectible {

using OrvanePackages::Tech::Times::Timer;

namespace {
// A flight time never reaches 0 with its random part: one physics step at least.
constexpr float kShortestFlight = 0.02f;
constexpr float kFlightJitter = 0.1f;
} // namespace

FxGroup::FxGroup(std::shared_ptr<const CollectParticleFxSO> settings, engine::Transform& from,
                 CollectibleCounter& to, double delta,
                 std::vector<engine::Ref<engine::ui::Image>> icons, engine::Transform& space,
                 int32_t id)
    : config(std::move(settings)), source(&from), counter(&to), total(delta),
      particles(std::move(icons)), collectibleId(id), m_Space(&space) {
    // The share is rounded down and kept within int32_t: a delta of 10 over 4 icons gives 2.5,
    // stored as 2, and a negative delta gives 0. With no icons the divisor is 1.
    const double perParticle = std::trunc(delta) / double(std::max<size_t>(1, particles.size()));
    amountPerParticle = static_cast<int32_t>(std::clamp(perParticle, 0.0, 2147483647.0));
}

engine::Vector3 FxGroup::LocalPointOf(const engine::Transform& t) const {
    // Canvases are screen overlays: a world position is a screen point, shared by every
    // canvas, so a source on another canvas maps straight into the effect's space.
    return m_Space ? m_Space->InverseTransformPoint(t.position()) : t.position();
}

float FxGroup::Duration(float authored) const {
    float d = authored;
    if (!config->allTogether) d += engine::Random::Range(-kFlightJitter, kFlightJitter);
    return std::max(d, kShortestFlight);
}

void FxGroup::Start() {
    state = Spread;
    const engine::Vector3 from = source ? LocalPointOf(*source) : engine::Vector3();
    const Disc& disc = config->disc;
    m_Pending = 0;
    for (const auto& icon : particles) {
        if (!icon) continue;
        // A random direction and distance from the source: 90 degrees and a radius of 50 put the
        // icon 50 units along y. Only the radii and factor of the disc are used here.
        const float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
        const float radius = engine::Random::Range(disc.radiusMin * disc.radiusFactor,
                                                   disc.radiusMax * disc.radiusFactor);
        const engine::Vector3 to =
            from + engine::Vector3(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
        translations.push_back(std::make_unique<TranslationFx>(
            icon->transform(), from, to, config->sreadStartScale, config->spreadEndScale,
            Duration(config->spreadDuration), config->spreadProgressOverTime,
            config->spreadScaleOverTime));
        ++m_Pending;
    }
    if (m_Pending == 0) {
        Complete();
        return;
    }
    // Started once all exist: a flight that ends at once must find the whole stage counted.
    for (auto& flight : translations) {
        flight->over.Add(this, [this](TranslationFx&) { OnSpreadOver(); });
        flight->Start();
    }
}

// The count drops only while spreading, and only the flight that brings it to 0 goes on to the
// wait.
void FxGroup::OnSpreadOver() {
    if (state != Spread || --m_Pending > 0) return;
    state = Wait;
    m_WaitTimer = std::make_unique<Timer>(config->transitionDuration, false);
    // Subscribed before Start, since a timer that ends at once would otherwise stop unheard.
    m_WaitTimer->Stopped.Add(this, [this](Timer&) { StartGather(); });
    m_WaitTimer->Start(config->transitionDuration); // a wait of 0 ends at once
}

void FxGroup::StartGather() {
    if (state != Wait) return;
    state = Gather;
    CollectibleCounter* target = counter.get();
    engine::Transform* root = target ? target->Root() : nullptr;
    if (!root) {
        // The counter is gone: nothing to fly to.
        Complete();
        return;
    }
    // The counter's position is read once, here, so the flights aim at where it stands when the
    // gather begins.
    const engine::Vector3 to = LocalPointOf(*root);
    // Finished spread flights stay in the list, so this marks where the gather flights begin: with
    // 5 icons, the spread holds 0 to 4 and the gather starts at 5.
    m_GatherBegin = translations.size();
    m_Pending = 0;
    for (const auto& icon : particles) {
        if (!icon) continue;
        engine::Transform& t = icon->transform();
        translations.push_back(std::make_unique<TranslationFx>(
            t, t.localPosition(), to, t.localScale(), config->gatherEndScale,
            Duration(config->gatherDuration), config->gatherProgressOverTime,
            config->gatherScaleOverTime));
        ++m_Pending;
    }
    // The icons vanished during the wait, so no arrival will deliver the amount; it is handed over
    // here instead.
    if (m_Pending == 0) {
        Land();
        Complete();
        return;
    }
    for (size_t i = m_GatherBegin; i < translations.size(); ++i) {
        translations[i]->over.Add(this, [this](TranslationFx& f) { OnArrived(f); });
        translations[i]->Start();
    }
}

void FxGroup::OnArrived(TranslationFx& flight) {
    if (state != Gather) return;
    if (engine::Transform* icon = flight.transform.get()) icon->gameObject().SetActive(false);
    Land();
    if (--m_Pending == 0) Complete();
}

// The first arrival delivers everything and later ones find 0 and return, so the counter is
// refreshed and the device vibrates once per group.
void FxGroup::Land() {
    if (total == 0.0) return;
    const double amount = total;
    // Cleared before the counter is called, so a call back into this group finds nothing left to
    // add.
    total = 0.0;
    if (CollectibleCounter* target = counter.get()) target->RefreshAmount(amount);
    VibrationsScript::Vibrate(HapticTypes::LightImpact);
}

// Does nothing once the group has arrived. Otherwise the remaining amount is delivered without
// vibration before the timers are stopped.
void FxGroup::Finish() {
    if (state == Arrived) return;
    if (total != 0.0) {
        if (CollectibleCounter* target = counter.get()) target->RefreshAmount(total);
        total = 0.0;
    }
    for (auto& flight : translations)
        flight->timer->ForceStop();
    if (m_WaitTimer) m_WaitTimer->ForceStop();
    state = Arrived;
}

void FxGroup::Complete() {
    // Set before the event, so a listener that calls Finish returns at once.
    state = Arrived;
    fxGroupCompleted.Invoke(*this);
}

} // namespace OrvanePackages::Tool::Collectible
