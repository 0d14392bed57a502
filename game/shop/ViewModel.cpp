/*
 * Keeps a model's ready and disposed states; SetReady raises the event only when the value
 * changes.
 */
#include "game/shop/ViewModel.h"

namespace OrvanePackages::Tech::Structure {

void ViewModel::Initialize() {
    // Listeners hear that the old data is gone before loading starts.
    SetReady(false);
    disposed = false;
    InitializeViewModel();
}

void ViewModel::Dispose() {
    if (disposed) return;
    disposed = true;
    DisposeManaged();
    DisposeUnmanaged();
}

void ViewModel::OnInitializationComplete() {
    SetReady(true);
}

void ViewModel::SetReady(bool ready) {
    if (isReady == ready) return;
    isReady = ready;
    m_ReadyStateChanged.Invoke(*this, ready);
}

} // namespace OrvanePackages::Tech::Structure
