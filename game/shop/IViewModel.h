/*
 * Contract of a view model that announces changes of its readiness, so that services and views can
 * wait for it.
 */
#pragma once

#include "engine/core/Event.h"

namespace OrvanePackages::Tech::Structure {

class IViewModel;
// (_viewModel, _isReady)
using ViewModelReadyEvent = engine::Event<IViewModel&, bool>;

class IViewModel {
public:
    virtual ~IViewModel() = default;
    virtual ViewModelReadyEvent& readyStateChanged() = 0;
    virtual bool IsReady() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

} // namespace OrvanePackages::Tech::Structure
