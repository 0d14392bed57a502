/*
 * Answers whether there is a hot-push item by asking the platform object; the desktop one says no,
 * and so does a missing one.
 */
#include "game/publisher/XyxManager.h"

namespace Qz {

namespace {
class XyxDesktop : public IXyxManager {
public:
    bool IsHaveHotPushItem() override { return false; }
};
} // namespace

void XyxManager::RegisterPlatform() {
    SingletonInterfaceExtend::Register("Qz.XyxDesktop",
                                       [] { return std::make_unique<XyxDesktop>(); });
}

bool XyxManager::IsHaveHotPushItem() {
    return mInterface && mInterface->IsHaveHotPushItem();
}

} // namespace Qz
