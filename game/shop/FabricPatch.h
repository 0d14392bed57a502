#pragma once

#include "game/shop/IService.h"
#include "game/shop/IViewModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrvanePackages::Tech::Structure {

// A small set of view models and services that belong together. Concrete patches fill the two
// lists in FillCollections, which Create calls right after construction (a constructor cannot
// reach the derived override).
class FabricPatch {
public:
    virtual ~FabricPatch() = default;

    std::vector<std::shared_ptr<IViewModel>> viewModels;
    std::vector<std::shared_ptr<IService>> services;

    template <class T> static std::shared_ptr<T> Create() {
        auto patch = std::make_shared<T>();
        static_cast<FabricPatch&>(*patch).FillCollections();
        return patch;
    }

    // The program's patch classes, in the fixed order they were registered (the start-up
    // attaches one of each). Registering a class twice keeps the first.
    using Factory = std::function<std::shared_ptr<FabricPatch>()>;
    template <class T> static void Register(const std::string& name) {
        RegisterFactory(name, [] { return Create<T>(); });
    }
    static const std::vector<std::pair<std::string, Factory>>& Registered();

protected:
    virtual void FillCollections() = 0;

private:
    static void RegisterFactory(const std::string& name, Factory factory);
};

} // namespace OrvanePackages::Tech::Structure
