#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/utilities/SingletonLookup.h"

#include <mutex>

// Base of the game's scene managers: one component of each kind in the main scene, reachable
// from anywhere through Instance(). The instance is found on first use and cached; it is never
// created on demand, so a missing manager reads as null.
template <class T> class SingletonMB : public engine::Component {
public:
    // The content check refuses a scene holding two.
    static constexpr bool OnePerScene = true;

    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance)
            _instance.Reset(OrvanePackages::Tech::FindSceneSingleton<T>(
                "Il y a plusieurs managers du meme type sur la scène : "));
        return _instance.get();
    }

    // Activates or deactivates the object that carries the instance.
    static void SetActive(bool active) {
        if (T* instance = Instance()) instance->gameObject().SetActive(active);
    }

protected:
    virtual void OnDestroySpecific() {}

    // The cache is left as it is: a destroyed instance reads as null through its Ref anyway.
    void OnDestroy() final { OnDestroySpecific(); }
    void OnApplicationQuit() final { _isQuitting = true; }

private:
    static inline engine::Ref<T> _instance;
    // Only the look-up is serialised; everything else runs on the main thread.
    static inline std::mutex _lock;
    static inline bool _isQuitting = false;
};
