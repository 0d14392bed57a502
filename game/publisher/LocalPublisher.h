#pragma once

#include "game/publisher/PublisherSettings.h"

#include <functional>
#include <optional>
#include <string>

// The local stand-in for the ad network behind Kestrix and the partner bridge. It decides what is
// available from PublisherSettings::ads and delivers every callback on the main thread, from the
// frame loop, on a later frame than the request (never inside the call).
class LocalPublisher {
public:
    // Seconds of real (unscaled) time an ad stays on screen before it is closed.
    static constexpr float c_WatchedSeconds = 1.0f;
    static constexpr float c_ClosedEarlySeconds = 0.5f;

    static AdsMode Mode() { return PublisherSettings::Current().ads; }
    static bool AdsAvailable() { return Mode() != AdsMode::None; }

    // Runs `callback` at the start of a later frame, once `delaySeconds` of real time have passed.
    static void Post(float delaySeconds, std::function<void()> callback);

    // An interstitial: shown when ads are available; `onComplete` runs once it is closed (or at
    // the next frame when nothing is shown). Analytics record the request and the close.
    static void ShowInterstitial(const std::string& service, std::function<void()> onComplete,
                                 const std::optional<std::string>& tag);
    // A rewarded video: `onComplete(true)` only when it was watched to the end.
    static void ShowRewardedVideo(const std::string& service, std::function<void(bool)> onComplete,
                                  const std::optional<std::string>& tag);

    // Callbacks still waiting (tests).
    static size_t PendingCount();
    // Drops every waiting callback (a new world).
    static void Reset();
};
