/*
 * Declares the base of the views and what a subclass has to supply. In OnInitialization the
 * subclass requests its models through WaitViewModel, and OnViewModelsReady follows when none is
 * outstanding. The fade members work on Alpha and SetAlpha, which a subclass can override to drive
 * what it draws.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/shop/FabricRetailer.h"
#include "game/shop/FadeInfo.h"
#include "game/shop/IView.h"
#include "game/shop/Timer.h"
#include "game/shop/Visibility.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace OrvanePackages::Tech::Structure {

// A scene component bound to the framework once the database is ready: it waits for its view
// models, then shows or hides itself with an opacity fade driven by a timer.
class View : public engine::Component, public IView {
public:
    using ViewEvent = engine::Event<View&>;

    // Seconds, as used by SetVisibility; FadeTo takes its own time.
    float fadingDuration = 1.0f;
    // Authored: the initial visibility.
    OrvanePackages::Tech::Structure::Visibility m_Visibility = Visibility::Visible;
    ViewEvent visibilityChanged;

    Visibility GetVisibility() const override { return m_Visibility; }
    void Initialize(FabricRetailer& retailer) override;
    void Dispose() override;
    // FadeTo reads this as the starting point and the timer handlers write through SetAlpha, so
    // overrides of the two must agree.
    virtual float Alpha() const { return m_Alpha; }
    virtual void SetAlpha(float value) { m_Alpha = value; }
    void SetVisibility(bool show) override;
    void FadeTo(bool isFadeIn, std::function<void()> callback, float fadeTime);
    void SetInitialVisibility();

    int32_t AwaitedViewModelCount() const { return awaitedViewModelCount; }
    const OrvanePackages::Tech::Times::Timer* FadeTimer() const { return timer.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Fades are driven by the timer's events, so no per-frame update is needed.
    bool ReceivesUpdates() const override { return false; }

    virtual void OnInitialization(FabricRetailer& retailer) = 0;
    // Reached while the view waits for a model the retailer lacked. An override picks out the
    // awaited one and passes it to ArrivedViewModel, or the count never falls.
    virtual void OnViewModelAdded(FabricRetailer& retailer, IViewModel& viewModel) {}
    virtual void OnViewModelsReady() = 0;
    virtual void DisposeManaged() = 0;
    // Releases the fade timer; an override should call this version too.
    virtual void DisposeUnmanaged();

    // A ready model is returned without being counted. An unready one is returned, counted and
    // watched; null means it is absent but counted, and will come through OnViewModelAdded. With
    // two models requested and one ready, the count is 1.
    template <class T> T* WaitViewModel(FabricRetailer& retailer) {
        T* model = retailer.GetViewModel<T>();
        if (model && model->IsReady()) return model;
        ++awaitedViewModelCount;
        if (model) {
            model->readyStateChanged().Add(
                this, [this](IViewModel& m, bool ready) { OnViewModelReady(m, ready); });
        } else {
            m_Retailer = &retailer;
            retailer.viewModelAdded.Add(
                this, [this](FabricRetailer& r, IViewModel& m) { OnViewModelAdded(r, m); });
        }
        return model;
    }
    // For an OnViewModelAdded override: a model that was awaited has arrived (ready or not).
    void ArrivedViewModel(IViewModel& viewModel);
    void OnViewModelReady(IViewModel& viewModel, bool isReady);

    // Null before Initialize and after disposal, so users outside its own handlers check it first.
    std::unique_ptr<OrvanePackages::Tech::Times::Timer> timer;
    FadeInfo fadeInfo;
    int32_t awaitedViewModelCount = 0;
    bool disposed = false;

private:
    void CountOneLess();
    void OnTicked(OrvanePackages::Tech::Times::Timer& t);
    void OnStopped(OrvanePackages::Tech::Times::Timer& t);

    float m_Alpha = 1.0f;
    // Not owned; set only when WaitViewModel finds a model absent, and used to unsubscribe.
    FabricRetailer* m_Retailer = nullptr;
};

} // namespace OrvanePackages::Tech::Structure
