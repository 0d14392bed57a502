#pragma once

#include "game/shop/FabricRetailer.h"
#include "game/shop/IService.h"
#include "game/shop/IViewModel.h"

#include <cstdint>

namespace OrvanePackages::Tech::Structure {

// Service<> is the plain service; Service<T> adds the one view model of class T it needs.
template <class T = void> class Service;

// Logic that waits for the view models it needs, then runs; ticked every frame while the
// application has focus.
template <> class Service<void> : public IService {
public:
    ~Service() override;

    bool IsRunning() const override { return isRunning; }
    // Calls Paused(!value) only on an actual change.
    void SetIsRunning(bool value) override;
    void Initialize(FabricRetailer& _retailer) override;
    void Dispose() override;
    void Update() override {}
    virtual void Paused(bool _isPause) {}

    int32_t AwaitedViewModelCount() const { return awaitedViewModelCount; }
    bool InitializationCompleted() const { return m_Completed; }

protected:
    virtual void OnInitialize(FabricRetailer& _retailer) = 0;
    virtual void OnViewModelAdded(FabricRetailer& _retailer, IViewModel& _viewModel) = 0;
    virtual void OnInitializationComplete() = 0;
    virtual void DisposeManaged() = 0;
    virtual void DisposeUnmanaged() = 0;

    // The retailer's M (ready or not), or null when none is registered yet; every model not
    // ready yet is counted as awaited.
    template <class M> M* WaitViewModel(FabricRetailer& _retailer) {
        M* model = _retailer.GetViewModel<M>();
        if (!model) {
            ++awaitedViewModelCount;
            return nullptr;
        }
        if (model->IsReady()) return model;
        ++awaitedViewModelCount;
        model->readyStateChanged().Add(
            this, [this](IViewModel& m, bool ready) { OnViewModelReady(m, ready); });
        return model;
    }

    template <class M>
    void InitViewModel(FabricRetailer& retailer, M* otherViewModel, M*& finalModel) {
        (void)retailer;
        if (!otherViewModel) return;
        finalModel = otherViewModel;
        if (!otherViewModel->IsReady()) {
            otherViewModel->readyStateChanged().Add(
                this, [this](IViewModel& m, bool ready) { OnViewModelReady(m, ready); });
            return;
        }
        CountOneLess();
    }

    void OnViewModelReady(IViewModel& _viewModel, bool _isReady);

    bool disposed = false;
    bool isRunning = false;
    int32_t awaitedViewModelCount = 0;

private:
    void CountOneLess();
    void Complete();

    FabricRetailer* m_Retailer = nullptr;
    bool m_Completed = false;
};

template <class T> class Service : public Service<void> {
public:
    T* viewModel = nullptr;

protected:
    void OnInitialize(FabricRetailer& _retailer) override {
        viewModel = WaitViewModel<T>(_retailer);
    }
    void OnViewModelAdded(FabricRetailer& retailer, IViewModel& otherViewModel) override {
        InitViewModel<T>(retailer, dynamic_cast<T*>(&otherViewModel), viewModel);
    }
};

} // namespace OrvanePackages::Tech::Structure
