/*
 * Takes a view from binding to disposal and fades its alpha. Awake subscribes to the database,
 * whose callback hands the view to FabricFacade; Initialize makes the timer and lets the subclass
 * ask for its models. CountOneLess reports readiness once the last awaited model is in. FadeTo
 * starts the timer, whose handlers move the alpha and settle the final visibility.
 */
#include "game/shop/View.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/shop/Database.h"
#include "game/shop/FabricFacade.h"

#include <algorithm>

namespace OrvanePackages::Tech::Structure {

using OrvanePackages::Tech::Times::Timer;
using OrvanePackages::Tool::Data::Database;

void View::Awake() {
    // Views that wake before the database is read are bound when it is.
    Database::Subscribe(this, [this] { FabricFacade::BindView(*this); });
}

void View::OnDestroy() {
    Dispose();
}

void View::Initialize(FabricRetailer& retailer) {
    timer = std::make_unique<Timer>();
    timer->Ticked.Add(this, [this](Timer& t) { OnTicked(t); });
    timer->Stopped.Add(this, [this](Timer& t) { OnStopped(t); });
    OnInitialization(retailer);
    SetInitialVisibility();
    // The count is raised inside OnInitialization, so this test must follow it. With models
    // outstanding, CountOneLess makes the call later.
    if (awaitedViewModelCount == 0) OnViewModelsReady();
}

void View::ArrivedViewModel(IViewModel& viewModel) {
    if (viewModel.IsReady()) {
        CountOneLess();
        return;
    }
    viewModel.readyStateChanged().Add(
        this, [this](IViewModel& m, bool ready) { OnViewModelReady(m, ready); });
}

void View::OnViewModelReady(IViewModel& viewModel, bool isReady) {
    if (!isReady) return;
    // Without this, a model that turns unready and ready again would be counted twice.
    viewModel.readyStateChanged().Remove(this);
    CountOneLess();
}

void View::CountOneLess() {
    if (--awaitedViewModelCount != 0) return;
    if (m_Retailer) m_Retailer->viewModelAdded.Remove(this);
    OnViewModelsReady();
}

void View::SetInitialVisibility() {
    switch (m_Visibility) {
    // A view authored in mid-fade starts at that fade's end state.
    case Visibility::FadingIn:
    case Visibility::Visible:
        SetAlpha(1.0f);
        break;
    case Visibility::Hidden:
    case Visibility::FadingOut:
        SetAlpha(0.0f);
        gameObject().SetActive(false);
        break;
    }
}

void View::SetVisibility(bool show) {
    if (gameObject().activeInHierarchy() == show) return;
    // Hiding again during a fade-out would restart the fade and raise the event a second time.
    if (timer && timer->IsRunning() && fadeInfo.isFadeIn == show) return;
    // Raised before FadeTo changes m_Visibility, so handlers still read the old state.
    visibilityChanged.Invoke(*this);
    FadeTo(show, nullptr, fadingDuration);
}

void View::FadeTo(bool isFadeIn, std::function<void()> callback, float fadeTime) {
    (void)callback;
    if (disposed || !timer) return;
    // The object must also be active for a fade-out; OnStopped deactivates it at the end.
    gameObject().SetActive(true);
    fadeInfo = FadeInfo(Alpha(), isFadeIn);
    m_Visibility = isFadeIn ? Visibility::FadingIn : Visibility::FadingOut;
    // A fadeTime of 0 keeps the timer's previous duration. If there is none, Stopped is raised
    // inside this call, so fadeInfo and m_Visibility must be set before it.
    timer->Start(fadeTime);
}

void View::OnTicked(Timer& t) {
    SetAlpha(engine::Mathf::Lerp(fadeInfo.source, fadeInfo.target, t.PastNormalized()));
}

void View::OnStopped(Timer&) {
    SetAlpha(fadeInfo.target);
    m_Visibility = fadeInfo.isFadeIn ? Visibility::Visible : Visibility::Hidden;
    gameObject().SetActive(m_Visibility == Visibility::Visible);
}

void View::Dispose() {
    if (disposed) return;
    // Set before the teardown, so a nested call returns at once.
    disposed = true;
    Database::Unsubscribe(this);
    FabricFacade::UnbindView(*this);
    if (m_Retailer) m_Retailer->viewModelAdded.Remove(this);
    // Models this view still waits for must not call it once it is gone.
    for (const auto& model : FabricFacade::Retailer().viewModels)
        model->readyStateChanged().Remove(this);
    DisposeManaged();
    DisposeUnmanaged();
}

void View::DisposeUnmanaged() {
    if (timer) timer->Dispose();
    timer.reset();
}

} // namespace OrvanePackages::Tech::Structure
