/*
 * Looks up a legal page among the bundled assets and reports the request to analytics and the log;
 * no viewer is started here. CoreManager passes its calls to mInterface, which on the desktop is
 * the CoreDesktop built by the factory that RegisterPlatform hands over.
 */
#include "game/publisher/CoreManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/publisher/AnalyticsLog.h"

namespace Qz {

namespace {

constexpr const char* kService = "Qz.CoreManager";

void OpenPage(const char* call, const char* assetPath, const char* title) {
    auto file = engine::Resources::Resolve(assetPath, {".html", ".txt"});
    // A page that is not found is still recorded, with a null file, so the request shows up either
    // way.
    AnalyticsLog::Append(kService, call,
                         {{"file", file ? AnalyticsValue(file->string()) : AnalyticsValue()}});
    if (file)
        engine::Log::Info("qz : ", title, ": file://", file->string());
    else
        engine::Log::Info("qz : ", title, " is not bundled with this build");
}

class CoreDesktop : public ICoreManager {
public:
    void OpenUserAgreementNoCompany() override {
        OpenPage("OpenUserAgreementNoCompany", "legal/UserAgreement", "user agreement");
    }
    void OpenPrivacyPolicy() override {
        OpenPage("OpenPrivacyPolicy", "legal/PrivacyPolicy", "privacy policy");
    }
};

} // namespace

void CoreManager::RegisterPlatform() {
    SingletonInterfaceExtend::Register("Qz.CoreDesktop",
                                       [] { return std::make_unique<CoreDesktop>(); });
}

void CoreManager::OpenUserAgreementNoCompany() {
    // Without an implementation the request leaves no trace, not even an analytics record.
    if (mInterface) mInterface->OpenUserAgreementNoCompany();
}

void CoreManager::OpenPrivacyPolicy() {
    if (mInterface) mInterface->OpenPrivacyPolicy();
}

} // namespace Qz
