#pragma once

#include "game/publisher/SingletonCreator.h"

#include <memory>
#include <mutex>

namespace Qz {

// A plain (non-scene) singleton of the bridge: one T per program, made through
// SingletonCreator on first use.
template <class T> class Singleton {
public:
    static T& Instance() {
        std::lock_guard<std::mutex> guard(mLock);
        if (!mInstance) mInstance.reset(SingletonCreator::CreateSingleton<T>());
        return *mInstance;
    }

    virtual ~Singleton() = default;
    virtual void OnSingletonInit() {}

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> mInstance;
    static inline std::mutex mLock;
};

} // namespace Qz
