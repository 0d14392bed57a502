#pragma once

#include "game/publisher/MonoSingleton.h"
#include "game/publisher/SingletonInterfaceExtend.h"

#include <string>

namespace Qz {

// The partner's level analytics, as its platform implementation receives them.
class ITjManager : public IPlatformInterface {
public:
    virtual void StartLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level, const std::string& score) = 0;
    virtual void FailLevel(const std::string& level, const std::string& score) = 0;
    virtual void TJCustomEvent(const std::string& eventId) = 0;
    virtual void TJCustomEvent(const std::string& eventId, const std::string& label) = 0;
};

// Level and custom analytics of the publishing partner ("L_" + level; scores in decimal).
class TjManager : public MonoSingleton<TjManager, ITjManager> {
public:
    static constexpr const char* c_Tag = "Tj";

    void StartLevel(const std::string& level);
    void FinishLevel(const std::string& level, const std::string& score);
    void FailLevel(const std::string& level, const std::string& score);
    void TJCustomEvent(const std::string& eventId);
    void TJCustomEvent(const std::string& eventId, const std::string& label);

    // Registers the desktop implementation ("Qz.TjDesktop").
    static void RegisterPlatform();

protected:
    bool ReceivesUpdates() const override { return false; }
};

} // namespace Qz
