/*
 * Forwards the exit-dialog calls to the platform object in mInterface; without one,
 * IsSupportExit() answers false and OpenExitGame() does nothing.
 */
#include "game/publisher/PayManager.h"

#include "engine/core/Log.h"

namespace Qz {

namespace {

class PayDesktop : public IPayManager {
public:
    bool IsSupportExit() override { return false; }
    void OpenExitGame() override {
        engine::Log::Warning("qz : the partner's exit dialog does not exist on the desktop");
    }
};

} // namespace

void PayManager::RegisterPlatform() {
    // AssemblyCreate() looks up "Qz." + tag + c_Platform, so this name has to match c_Tag exactly.
    SingletonInterfaceExtend::Register("Qz.PayDesktop",
                                       [] { return std::make_unique<PayDesktop>(); });
}

bool PayManager::IsSupportExit() {
    return mInterface && mInterface->IsSupportExit();
}

void PayManager::OpenExitGame() {
    if (mInterface) mInterface->OpenExitGame();
}

} // namespace Qz
