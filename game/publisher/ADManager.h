#pragma once

#include "game/publisher/MonoSingleton.h"
#include "game/publisher/SingletonInterfaceExtend.h"

#include <string>

namespace Qz {

class IADManager : public IPlatformInterface {
public:
    virtual bool IsAdReady(const std::string& adName) = 0;
    virtual void OpenAd(const std::string& adName, int width, int height, int x, int y,
                        int WINSIZE_Width, int WINSIZE_Height) = 0;
    virtual void CloseAd(const std::string& adName) = 0;
};

// The partner's own ad placements: rewarded placements ("dj_mfzs", "gold_mfzs") and the native
// ad of the victory screen ("yuans"), placed in a rectangle of the reference screen.
class ADManager : public MonoSingleton<ADManager, IADManager> {
public:
    static constexpr const char* c_Tag = "AD";

    bool IsAdReady(const std::string& adName);
    void OpenAd(const std::string& adName, int width, int height, int x, int y, int WINSIZE_Width,
                int WINSIZE_Height);
    void CloseAd(const std::string& adName);

    static void RegisterPlatform();

protected:
    bool ReceivesUpdates() const override { return false; }
};

} // namespace Qz
