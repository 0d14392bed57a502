#pragma once

#include "game/shop/IViewModel.h"

namespace OrvanePackages::Tech::Structure {

// A plain object that owns data and says when it is ready. Initialize loads the data through
// InitializeViewModel; the model calls OnInitializationComplete once the data is in place.
class ViewModel : public IViewModel {
public:
    ~ViewModel() override = default;

    ViewModelReadyEvent& readyStateChanged() override { return m_ReadyStateChanged; }
    bool IsReady() const override { return isReady; }
    void Initialize() override;
    // DisposeManaged then DisposeUnmanaged, once.
    void Dispose() override;

protected:
    virtual void InitializeViewModel() = 0;
    virtual void OnInitializationComplete();
    virtual void DisposeManaged() = 0;
    virtual void DisposeUnmanaged() = 0;

    void SetReady(bool ready);

    bool isReady = false;
    bool disposed = false;

private:
    ViewModelReadyEvent m_ReadyStateChanged;
};

} // namespace OrvanePackages::Tech::Structure
