#include "engine/tween/TweenManager.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Owner tag for the world events this class listens to.
const int kOwner = 0;
} // namespace

void TweenManager::Bind() {
    static const bool hooked = [] {
        World::onWorldDestroying.Add(&kOwner, [](World& world) {
            timeScale = 1.0f;
            if (&world != s_World) return;
            // The tweens' targets and callbacks belong to the dying world: drop them silently.
            for (auto* list : {&s_Tweens, &s_Added}) {
                for (TweenPtr& t : *list) {
                    t->m_Active = false;
                    t->Killed();
                    t->Release();
                }
                list->clear();
            }
            s_World = nullptr;
        });
        return true;
    }();
    (void)hooked;
    if (!World::HasCurrent()) return;
    World& world = World::Current();
    if (&world == s_World) return;
    s_World = &world;
    world.onTweenUpdate.Add(&kOwner, [](float dt, float unscaled) { Update(dt, unscaled); });
}

void TweenManager::Add(TweenPtr tween) {
    if (!tween) return;
    Bind();
    if (s_Updating)
        s_Added.push_back(std::move(tween));
    else
        s_Tweens.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (s_Updating || s_Depth > 0) return;
    float scaled = deltaTime * timeScale;
    // A time scale of 0 against an infinite library scale means "stopped", not NaN.
    if (!std::isfinite(scaled) || scaled < 0.0f) scaled = 0.0f;
    const float real = std::isfinite(unscaledDeltaTime) ? std::max(unscaledDeltaTime, 0.0f) : 0.0f;
    s_Updating = true;
    const size_t n = s_Tweens.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, so a tween killed and dropped inside its own callback stays alive meanwhile.
        TweenPtr tween = s_Tweens[i];
        if (!tween->m_Active || tween->m_Parent) continue;
        tween->Advance(tween->m_IgnoreTimeScale ? real : scaled);
    }
    s_Updating = false;
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(s_Tweens, [](const TweenPtr& t) {
        if (t->m_Parent) return true; // a sequence owns it now
        if (t->m_Active) return false;
        t->Release();
        return true;
    });
    if (!s_Added.empty()) {
        for (TweenPtr& t : s_Added)
            s_Tweens.push_back(std::move(t));
        s_Added.clear();
    }
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (auto* list : {&s_Tweens, &s_Added}) {
        // Kill may start callbacks that add tweens: walk a snapshot.
        std::vector<TweenPtr> snapshot = *list;
        for (TweenPtr& t : snapshot) {
            if (!t->m_Active || t->m_Parent) continue;
            t->Kill(complete);
            ++killed;
        }
    }
    if (!s_Updating && s_Depth == 0) Compact();
    return killed;
}

int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    for (auto* list : {&s_Tweens, &s_Added}) {
        std::vector<TweenPtr> snapshot = *list;
        for (TweenPtr& t : snapshot) {
            if (!t->m_Active || t->m_Parent || !t->m_HasTarget) continue;
            if (t->m_Target.object() != &target) continue;
            t->Kill(complete);
            ++killed;
        }
    }
    if (!s_Updating && s_Depth == 0) Compact();
    return killed;
}

size_t TweenManager::ActiveCount() {
    size_t n = 0;
    for (auto* list : {&s_Tweens, &s_Added})
        for (const TweenPtr& t : *list)
            if (t->m_Active && !t->m_Parent) ++n;
    return n;
}

} // namespace engine
