/*
 * Carries level and custom events from the manager to its platform object. On the desktop each
 * event becomes one AnalyticsLog::Append() call with the service name, the method name and the
 * arguments as named fields. Without a platform object the manager's methods return without doing
 * anything.
 */
#include "game/publisher/TjManager.h"

#include "game/publisher/AnalyticsLog.h"

namespace Qz {

namespace {

constexpr const char* kService = "Qz.TjManager";

class TjDesktop : public ITjManager {
public:
    void StartLevel(const std::string& level) override {
        AnalyticsLog::Append(kService, "StartLevel", {{"level", level}});
    }
    // The score is handed on as text, unparsed: level "L_3" with score "120" gives the fields
    // level "L_3" and score "120".
    void FinishLevel(const std::string& level, const std::string& score) override {
        AnalyticsLog::Append(kService, "FinishLevel", {{"level", level}, {"score", score}});
    }
    void FailLevel(const std::string& level, const std::string& score) override {
        AnalyticsLog::Append(kService, "FailLevel", {{"level", level}, {"score", score}});
    }
    void TJCustomEvent(const std::string& eventId) override {
        AnalyticsLog::Append(kService, "TJCustomEvent", {{"eventId", eventId}});
    }
    // Both overloads log under the same event name; only the presence of the "label" field tells
    // them apart.
    void TJCustomEvent(const std::string& eventId, const std::string& label) override {
        AnalyticsLog::Append(kService, "TJCustomEvent", {{"eventId", eventId}, {"label", label}});
    }
};

} // namespace

void TjManager::RegisterPlatform() {
    // Has to equal "Qz." + c_Tag + c_Platform, the name AssemblyCreate() puts together.
    SingletonInterfaceExtend::Register("Qz.TjDesktop",
                                       [] { return std::make_unique<TjDesktop>(); });
}

void TjManager::StartLevel(const std::string& level) {
    if (mInterface) mInterface->StartLevel(level);
}
void TjManager::FinishLevel(const std::string& level, const std::string& score) {
    if (mInterface) mInterface->FinishLevel(level, score);
}
void TjManager::FailLevel(const std::string& level, const std::string& score) {
    if (mInterface) mInterface->FailLevel(level, score);
}
void TjManager::TJCustomEvent(const std::string& eventId) {
    if (mInterface) mInterface->TJCustomEvent(eventId);
}
void TjManager::TJCustomEvent(const std::string& eventId, const std::string& label) {
    if (mInterface) mInterface->TJCustomEvent(eventId, label);
}

} // namespace Qz
