/*
 * Logs the run's cohort and ads mode when created, and keeps its object across scene loads.
 */
#include "game/publisher/KestrixSdk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/publisher/PublisherSettings.h"

void KestrixSdk::Awake() {
    // Only a root is kept this way; under a parent the object shares the parent's lifetime.
    if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
    const PublisherSettings& settings = PublisherSettings::Current();
    engine::Log::Info("Publisher services (local): cohort \"", settings.cohort, "\", ads ",
                      PublisherSettings::AdsModeName(settings.ads));
}
