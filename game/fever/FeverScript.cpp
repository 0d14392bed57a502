/*
 * Slides the gauge between its hidden, minimised and maximised places and fills its bar.
 * FeverValue, kept in 0..1, decides which shown state ShowFever picks, and IsHidden turns repeated
 * shows or hides into no-ops. SetFeverValue clamps the value, maximises a shown gauge at 1 and
 * resizes the bar. Falling below 1 does not minimise it: that takes MinimiseFever, or HideFever
 * followed by ShowFever.
 */
#include "game/fever/FeverScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/utilities/ChangeSizeComponent.h"
#include "game/utilities/MyLib.h"

#include <algorithm>

using engine::Vector2;
using engine::Vector3;

namespace {

engine::ui::RectTransform* Rect(engine::Component& c) {
    return dynamic_cast<engine::ui::RectTransform*>(&c.transform());
}

} // namespace

void FeverScript::Start() {
    // IsHidden starts true, so this does nothing: the gauge is authored out of view.
    HideFever();
    // A smooth time of 0 sizes the bar directly instead of gliding.
    UpdateLoadingBar(0.0f, 0.0f);
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener(this, [this] { FeverButtonClick(); });
}

float FeverScript::ParentWidth() const {
    // dynamic_cast passes null through, so a missing parent and one that is no RectTransform both
    // give width 0.
    auto* parent = dynamic_cast<engine::ui::RectTransform*>(transform().parent());
    return parent ? parent->rect().width : 0.0f;
}

float FeverScript::OwnWidth() const {
    auto* own = dynamic_cast<engine::ui::RectTransform*>(&transform());
    return own ? own->rect().width : 0.0f;
}

void FeverScript::SlideTo(float x) {
    Vector3 p = transform().localPosition();
    p.x = x;
    MyLib::MoveObject(gameObject(), p, transform().parent(), SmoothTimePosition, 0.0f);
}

void FeverScript::SetBarsTransparency(float Transparency) {
    if (LoadingBar) MyLib::ChangeTransparency(*LoadingBar, Transparency, SmoothTimeColor, 0.0f);
    if (LoadingBarBackground)
        MyLib::ChangeTransparency(*LoadingBarBackground, Transparency, SmoothTimeColor, 0.0f);
}

void FeverScript::HideFever() {
    if (IsHidden) return;
    IsHidden = true;
    // With a parent 1080 wide and a gauge 200 wide, local x is -740 hidden, -540 minimised and
    // -340 maximised: one gauge width between neighbouring places.
    SlideTo(-(ParentWidth() / 2.0f) - OwnWidth());
    ChangeBackgroundcolor(MinimiseColor);
    SetBarsTransparency(1.0f);
    if (LogoImage) MyLib::StopSizeOscillations(LogoImage->gameObject());
}

void FeverScript::ShowFever() {
    if (!IsHidden) return;
    IsHidden = false;
    if (FeverValue >= 1.0f)
        MaximiseFever();
    else
        MinimiseFever();
}

// Like MinimiseFever, leaves IsHidden as it is; called directly on a hidden gauge, it would slide
// it into view while it still counts as hidden.
void FeverScript::MaximiseFever() {
    SlideTo(OwnWidth() - ParentWidth() / 2.0f);
    ChangeBackgroundcolor(MaximiseColor);
    SetBarsTransparency(0.0f);
    if (LogoImage) MyLib::StartSizeOscillations(LogoImage->gameObject(), 1.0f, 0.08f, 0.0f);
}

void FeverScript::MinimiseFever() {
    SlideTo(-(ParentWidth() / 2.0f));
    ChangeBackgroundcolor(MinimiseColor);
    SetBarsTransparency(1.0f);
    if (LogoImage) MyLib::StopSizeOscillations(LogoImage->gameObject());
}

void FeverScript::AddToFever(float Value) {
    SetFeverValue(FeverValue + Value, SmoothTimeLoadingBar);
}

void FeverScript::SetFeverValue(float Value) {
    SetFeverValue(Value, SmoothTimeLoadingBar);
}

void FeverScript::SetFeverValue(float Value, float SmoothTime) {
    FeverValue = std::clamp(Value, 0.0f, 1.0f);
    // The exact comparison works because clamp returns the bound itself for larger values. Each
    // further call at full runs MaximiseFever again.
    if (FeverValue == 1.0f && !IsHidden) MaximiseFever();
    UpdateLoadingBar(FeverValue, SmoothTime);
}

void FeverScript::UpdateLoadingBar(float Value, float SmoothTime) {
    if (!LoadingBar || !LoadingBarBackground) return;
    engine::ui::RectTransform* bar = Rect(*LoadingBar);
    engine::ui::RectTransform* background = Rect(*LoadingBarBackground);
    if (!bar || !background) return;
    // The fill is a share of the background's height: 300 tall at 0.25 gives 75.
    const float h = background->rect().height * Value;
    if (SmoothTime != 0.0f) {
        MyLib::ChangeSize(*bar, Vector2(0.0f, h), SmoothTime, 0.0f);
    } else {
        // Components left from earlier resizes are removed first, as they could still change the
        // bar after the direct write.
        for (ChangeSizeComponent* size : LoadingBar->GetComponents<ChangeSizeComponent>())
            engine::Destroy(*size);
        bar->SetSizeDelta(Vector2(0.0f, h));
    }
}

void FeverScript::ChangeBackgroundcolor(engine::Color NewColor) {
    for (const engine::Ref<engine::ui::Image>& image : BackGroundImages)
        if (image) MyLib::ChangeColor(*image, NewColor, SmoothTimeColor, 0.0f);
}

void FeverScript::FeverButtonClick() {
    // The value is not spent here, so another press while the gauge is still full raises the event
    // again.
    if (FeverValue >= 1.0f) FeverClickEvent.Invoke();
}
