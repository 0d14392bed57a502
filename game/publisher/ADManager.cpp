/*
 * Forwards ad calls to the platform implementation in mInterface and supplies the desktop one,
 * which takes readiness from the local ads mode and writes opens and closes to the analytics log.
 * RegisterPlatform only hands over a factory; MonoSingleton asks the same registry to fill
 * mInterface when the instance is first made, so registration belongs before the first Instance()
 * call.
 */
#include "game/publisher/ADManager.h"

#include "game/publisher/AnalyticsLog.h"
#include "game/publisher/LocalPublisher.h"

namespace Qz {

namespace {

constexpr const char* kService = "Qz.ADManager";

// Placements are ready exactly when the local network has ads; the native ad is not drawn on
// the desktop, only recorded with its rectangle.
class ADDesktop : public IADManager {
public:
    bool IsAdReady(const std::string& adName) override {
        (void)adName;
        // The name plays no part: in mode None no placement is ready, in the other modes every one
        // is.
        return LocalPublisher::AdsAvailable();
    }
    void OpenAd(const std::string& adName, int width, int height, int x, int y, int WINSIZE_Width,
                int WINSIZE_Height) override {
        AnalyticsLog::Append(kService, "OpenAd",
                             {{"adName", adName},
                              {"width", int64_t{width}},
                              {"height", int64_t{height}},
                              {"x", int64_t{x}},
                              {"y", int64_t{y}},
                              {"WINSIZE_Width", int64_t{WINSIZE_Width}},
                              {"WINSIZE_Height", int64_t{WINSIZE_Height}}});
    }
    void CloseAd(const std::string& adName) override {
        AnalyticsLog::Append(kService, "CloseAd", {{"adName", adName}});
    }
};

} // namespace

void ADManager::RegisterPlatform() {
    SingletonInterfaceExtend::Register("Qz.ADDesktop",
                                       [] { return std::make_unique<ADDesktop>(); });
}

bool ADManager::IsAdReady(const std::string& adName) {
    // Without an implementation the answer is false, which matches OpenAd and CloseAd doing
    // nothing in that case.
    return mInterface && mInterface->IsAdReady(adName);
}

void ADManager::OpenAd(const std::string& adName, int width, int height, int x, int y,
                       int WINSIZE_Width, int WINSIZE_Height) {
    if (mInterface) mInterface->OpenAd(adName, width, height, x, y, WINSIZE_Width, WINSIZE_Height);
}

void ADManager::CloseAd(const std::string& adName) {
    if (mInterface) mInterface->CloseAd(adName);
}

} // namespace Qz
