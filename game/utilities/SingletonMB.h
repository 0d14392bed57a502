#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/utilities/SingletonLookup.h"

#include <mutex>

namespace OrvanePackages::Tech {

// The maker's twin of the game's scene-manager base (same look-up and lifetime); its quit hook
// stays open to derived managers.
template <class T> class SingletonMB : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance)
            _instance.Reset(FindSceneSingleton<T>(
                "There is more than one manager of this type in this scene : "));
        return _instance.get();
    }

    static void SetActive(bool active) {
        if (T* instance = Instance()) instance->gameObject().SetActive(active);
    }

protected:
    virtual void OnDestroySpecific() {}

    void OnDestroy() final { OnDestroySpecific(); }
    // Derived managers that override this should call the base to keep the flag right.
    void OnApplicationQuit() override { _isQuitting = true; }

    static bool IsQuitting() { return _isQuitting; }

private:
    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool _isQuitting = false;
};

} // namespace OrvanePackages::Tech
