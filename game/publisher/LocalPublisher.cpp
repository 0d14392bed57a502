/*
 * Holds a queue of callbacks and runs the due ones from the current world's onBeforeUpdate. Post
 * hooks Deliver into a world on first use and queues the callback with its frame and due time; the
 * ad functions log the request, pick a delay and post the closing step. The shared state has no
 * lock, so calls belong on the main thread.
 */
#include "game/publisher/LocalPublisher.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/publisher/AnalyticsLog.h"

#include <vector>

namespace {

struct Pending {
    int64_t afterFrame;
    double due; // unscaled time
    std::function<void()> callback;
};

struct State {
    std::vector<Pending> pending;
    std::vector<Pending> running; // swapped in while delivering, so callbacks may post again
    engine::World* hooked = nullptr;
    bool destroyHook = false;
};

State& S() {
    static State state;
    return state;
}

void Deliver() {
    State& s = S();
    if (s.pending.empty()) return;
    s.running.clear();
    std::vector<Pending> keep;
    for (Pending& p : s.pending) {
        // Both tests must pass: a zero delay posted in frame 10 waits for frame 11, and a 1 second
        // delay posted at time 20.0 waits for 21.0. The tolerance absorbs rounding.
        if (engine::Time::frameCount > p.afterFrame && engine::Time::unscaledTime >= p.due - 1e-9)
            s.running.push_back(std::move(p));
        else
            keep.push_back(std::move(p));
    }
    // The queue is settled before any callback runs, so a Post made by a callback lands in it
    // without disturbing the loop below.
    s.pending = std::move(keep);
    for (Pending& p : s.running)
        if (p.callback) p.callback();
    s.running.clear();
}

void EnsureHooked() {
    State& s = S();
    // The destroy listener is added once per run, while onBeforeUpdate is hooked for each new
    // world.
    if (!s.destroyHook) {
        s.destroyHook = true;
        engine::World::onWorldDestroying.Add(&s, [](engine::World& world) {
            // Callbacks capture objects of the ending world; none may outlive it.
            if (S().hooked == &world) {
                S().hooked = nullptr;
                S().pending.clear();
            }
        });
    }
    engine::World& world = engine::World::Current();
    if (s.hooked == &world) return;
    s.pending.clear();
    s.hooked = &world;
    world.onBeforeUpdate.Add(&s, [] { Deliver(); });
}

AnalyticsValue Tag(const std::optional<std::string>& tag) {
    return tag ? AnalyticsValue(*tag) : AnalyticsValue();
}

} // namespace

void LocalPublisher::Post(float delaySeconds, std::function<void()> callback) {
    // Without a world no frame would deliver the callback, so it is dropped and never runs.
    if (!engine::World::HasCurrent()) return;
    EnsureHooked();
    S().pending.push_back(
        {engine::Time::frameCount, engine::Time::unscaledTime + delaySeconds, std::move(callback)});
}

void LocalPublisher::ShowInterstitial(const std::string& service, std::function<void()> onComplete,
                                      const std::optional<std::string>& tag) {
    const bool shown = AdsAvailable();
    AnalyticsLog::Append(service, "ShowInterstitial", {{"tag", Tag(tag)}, {"shown", shown}});
    // The delay is 0 seconds with no ad, 1.0 in mode Complete and 0.5 in any other mode that has
    // ads.
    const float seconds = !shown                        ? 0.0f
                          : Mode() == AdsMode::Complete ? c_WatchedSeconds
                                                        : c_ClosedEarlySeconds;
    Post(seconds, [service, tag, shown, onComplete = std::move(onComplete)] {
        if (shown) AnalyticsLog::Append(service, "InterstitialClosed", {{"tag", Tag(tag)}});
        if (onComplete) onComplete();
    });
}

void LocalPublisher::ShowRewardedVideo(const std::string& service,
                                       std::function<void(bool)> onComplete,
                                       const std::optional<std::string>& tag) {
    const bool shown = AdsAvailable();
    // This is false in mode None too, so the caller then gets onComplete(false) on a later frame.
    const bool completed = Mode() == AdsMode::Complete;
    AnalyticsLog::Append(service, "ShowRewardedVideo", {{"tag", Tag(tag)}, {"shown", shown}});
    const float seconds = !shown ? 0.0f : completed ? c_WatchedSeconds : c_ClosedEarlySeconds;
    Post(seconds, [service, tag, completed, onComplete = std::move(onComplete)] {
        AnalyticsLog::Append(service, "RewardedVideoClosed",
                             {{"tag", Tag(tag)}, {"completed", completed}});
        if (onComplete) onComplete(completed);
    });
}

size_t LocalPublisher::PendingCount() {
    return S().pending.size();
}

void LocalPublisher::Reset() {
    S().pending.clear();
}
