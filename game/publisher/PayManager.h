#pragma once

#include "game/publisher/MonoSingleton.h"
#include "game/publisher/SingletonInterfaceExtend.h"

namespace Qz {

class IPayManager : public IPlatformInterface {
public:
    virtual bool IsSupportExit() = 0;
    virtual void OpenExitGame() = 0;
};

// The partner's exit dialog. The desktop has none: IsSupportExit() is false and the game shows
// its own dialog.
class PayManager : public MonoSingleton<PayManager, IPayManager> {
public:
    static constexpr const char* c_Tag = "Pay";

    bool IsSupportExit();
    void OpenExitGame();

    static void RegisterPlatform();

protected:
    bool ReceivesUpdates() const override { return false; }
};

} // namespace Qz
