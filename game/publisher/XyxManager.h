#pragma once

#include "game/publisher/MonoSingleton.h"
#include "game/publisher/SingletonInterfaceExtend.h"

namespace Qz {

class IXyxManager : public IPlatformInterface {
public:
    virtual bool IsHaveHotPushItem() = 0;
};

// The partner's cross-promotion. The desktop build has no hot-push item.
class XyxManager : public MonoSingleton<XyxManager, IXyxManager> {
public:
    static constexpr const char* c_Tag = "Xyx";

    bool IsHaveHotPushItem();

    static void RegisterPlatform();

protected:
    bool ReceivesUpdates() const override { return false; }
};

} // namespace Qz
