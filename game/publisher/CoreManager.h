#pragma once

#include "game/publisher/MonoSingleton.h"
#include "game/publisher/SingletonInterfaceExtend.h"

namespace Qz {

class ICoreManager : public IPlatformInterface {
public:
    virtual void OpenUserAgreementNoCompany() = 0;
    virtual void OpenPrivacyPolicy() = 0;
};

// The partner's legal pages. On the desktop a page bundled under assets/legal/ is named in the
// log (the player opens it from there); without one the request is only logged.
class CoreManager : public MonoSingleton<CoreManager, ICoreManager> {
public:
    static constexpr const char* c_Tag = "Core";

    void OpenUserAgreementNoCompany();
    void OpenPrivacyPolicy();

    static void RegisterPlatform();

protected:
    bool ReceivesUpdates() const override { return false; }
};

} // namespace Qz
