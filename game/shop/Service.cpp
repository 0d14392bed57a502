/*
 * Counts down the view models a service waits for and completes its initialization once when none
 * is left. OnInitialize sets the count; it falls when a model reports ready or is added already
 * ready.
 */
#include "game/shop/Service.h"

namespace OrvanePackages::Tech::Structure {

Service<void>::~Service() {
    // Needed when Dispose was not called: the handler captures this.
    if (m_Retailer) m_Retailer->viewModelAdded.Remove(this);
}

void Service<void>::SetIsRunning(bool value) {
    if (isRunning == value) return;
    isRunning = value;
    Paused(!isRunning);
}

void Service<void>::Initialize(FabricRetailer& _retailer) {
    disposed = false;
    m_Retailer = &_retailer;
    OnInitialize(_retailer);
    // With nothing to wait for, the service completes at once and does not listen for new models.
    if (awaitedViewModelCount == 0) {
        Complete();
        return;
    }
    _retailer.viewModelAdded.Add(this, [this](FabricRetailer& retailer, IViewModel& model) {
        OnViewModelAdded(retailer, model);
    });
}

void Service<void>::Dispose() {
    if (disposed) return;
    // Set before the hooks run, so a nested Dispose returns at once.
    disposed = true;
    if (m_Retailer) m_Retailer->viewModelAdded.Remove(this);
    DisposeManaged();
    DisposeUnmanaged();
}

void Service<void>::OnViewModelReady(IViewModel& _viewModel, bool _isReady) {
    if (!_isReady) return;
    _viewModel.readyStateChanged().Remove(this);
    CountOneLess();
}

void Service<void>::CountOneLess() {
    --awaitedViewModelCount;
    if (awaitedViewModelCount != 0) return;
    // Nothing more to wait for: a later model of the same class must not count again.
    if (m_Retailer) m_Retailer->viewModelAdded.Remove(this);
    Complete();
}

void Service<void>::Complete() {
    if (m_Completed) return;
    m_Completed = true;
    OnInitializationComplete();
}

} // namespace OrvanePackages::Tech::Structure
