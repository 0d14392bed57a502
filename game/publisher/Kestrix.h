#pragma once

#include "game/publisher/AnalyticsLog.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

// The maker's SDK as the game sees it: ads, banner, cross-promotion, analytics, consent and the
// player's test cohort. Served here by the local implementation (LocalPublisher, AnalyticsLog,
// PublisherSettings); callbacks arrive on the main thread on a later frame.
class Kestrix {
public:
    using EventProperties = std::map<std::string, AnalyticsValue>;

    // The cohort of this run ("" for a player in no test); the same value for the whole run.
    static std::string GetPlayerCohort();
    static void OnGameStarted(const std::string& levelNumber);

    // `onComplete` runs when the ad is closed, or when no ad is shown.
    static void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                                 const std::optional<std::string>& tag = std::nullopt);
    static bool IsRewardedVideoAvailable(const std::string& RVName);
    // `onComplete(true)` only for a video watched to the end.
    static void ShowRewardedVideo(std::function<void(bool)> onComplete,
                                  const std::optional<std::string>& tag = std::nullopt);
    // `callback(loaded)` runs whenever the loaded state of the rewarded video is known anew:
    // here once, on a later frame, since the local state never changes during a run.
    static void SubscribeOnRewardedVideoLoaded(std::function<void(bool)> callback);

    static void TrackCustomEvent(const std::string& eventName,
                                 const EventProperties& eventProperties);

    static void ShowBanner(std::function<void()> onBannerDisplayed = nullptr);
    static void ShowCrossPromo(std::function<void()> onSuccess = nullptr,
                               std::function<void()> onFailure = nullptr);
    static void HideCrossPromo();
    static void ShowGDPRSettings(std::function<void()> onSettingsClosed = nullptr);
    static void ShowCohortDebugMenu();

    static constexpr const char* c_Service = "Kestrix";
};
