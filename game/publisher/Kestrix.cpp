/*
 * Turns SDK calls into local work: events and requests are written to the analytics log under
 * c_Service, ads go to LocalPublisher, and the cohort comes from PublisherSettings. Callbacks do
 * not run inside the call that takes them; they pass through LocalPublisher::Post, directly or by
 * way of the ad functions, and so need a current world to be delivered.
 */
#include "game/publisher/Kestrix.h"

#include "engine/core/Log.h"
#include "game/publisher/LocalPublisher.h"
#include "game/publisher/PublisherSettings.h"

std::string Kestrix::GetPlayerCohort() {
    return PublisherSettings::Current().cohort;
}

void Kestrix::OnGameStarted(const std::string& levelNumber) {
    AnalyticsLog::Append(c_Service, "OnGameStarted", {{"levelNumber", levelNumber}});
}

void Kestrix::ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                               const std::optional<std::string>& tag) {
    (void)ignoreConditions; // the local network has no display rules to ignore
    LocalPublisher::ShowInterstitial(c_Service, std::move(onComplete), tag);
}

bool Kestrix::IsRewardedVideoAvailable(const std::string& RVName) {
    (void)RVName; // every placement behaves alike locally
    return LocalPublisher::AdsAvailable();
}

void Kestrix::ShowRewardedVideo(std::function<void(bool)> onComplete,
                                const std::optional<std::string>& tag) {
    LocalPublisher::ShowRewardedVideo(c_Service, std::move(onComplete), tag);
}

void Kestrix::SubscribeOnRewardedVideoLoaded(std::function<void(bool)> callback) {
    // Calling an empty std::function throws, so an empty one is turned away before it is queued.
    if (!callback) return;
    // Availability is read when the callback runs, not when the caller subscribes.
    LocalPublisher::Post(
        0.0f, [callback = std::move(callback)] { callback(LocalPublisher::AdsAvailable()); });
}

void Kestrix::TrackCustomEvent(const std::string& eventName,
                               const EventProperties& eventProperties) {
    AnalyticsFields fields{{"eventName", eventName}};
    // The prefix keeps properties apart from the record's own keys: one named "time" is stored as
    // "property:time" and cannot overwrite the wall-clock time that Format writes under "time".
    for (const auto& [key, value] : eventProperties)
        fields.emplace_back("property:" + key, value);
    AnalyticsLog::Append(c_Service, "TrackCustomEvent", fields);
}

void Kestrix::ShowBanner(std::function<void()> onBannerDisplayed) {
    AnalyticsLog::Append(c_Service, "ShowBanner", {{"shown", false}});
    // No banner is drawn on the desktop; the caller hears back as if it were up.
    if (onBannerDisplayed) LocalPublisher::Post(0.0f, std::move(onBannerDisplayed));
}

void Kestrix::ShowCrossPromo(std::function<void()> onSuccess, std::function<void()> onFailure) {
    (void)onSuccess;
    AnalyticsLog::Append(c_Service, "ShowCrossPromo", {{"shown", false}});
    // There is no cross-promotion content locally: the request fails.
    if (onFailure) LocalPublisher::Post(0.0f, std::move(onFailure));
}

void Kestrix::HideCrossPromo() {
    AnalyticsLog::Append(c_Service, "HideCrossPromo");
}

void Kestrix::ShowGDPRSettings(std::function<void()> onSettingsClosed) {
    AnalyticsLog::Append(c_Service, "ShowGDPRSettings");
    engine::Log::Info("Consent settings: nothing to collect in the local build");
    // The callback runs although no settings are shown, so a caller waiting for the close can go
    // on.
    if (onSettingsClosed) LocalPublisher::Post(0.0f, std::move(onSettingsClosed));
}

void Kestrix::ShowCohortDebugMenu() {
    AnalyticsLog::Append(c_Service, "ShowCohortDebugMenu",
                         {{"cohort", PublisherSettings::Current().cohort}});
    engine::Log::Info("Cohort \"", PublisherSettings::Current().cohort,
                      "\": choose another with --cohort NAME or in ",
                      PublisherSettings::c_FileName);
}
