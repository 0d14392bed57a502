/*
 * Runs the reward wheel from the offer to the chosen skin. A completed video or TurntableStart
 * leads to BeginSpin, FixedUpdate turns the pointer until the timer runs out, and
 * TurntableStopAction reads the sector from the pointer's angle. The result goes to the skin
 * controllers first and, after a pause, to OnVideoCompleted as true; declining or an unfinished
 * video reports false without a spin. That callback must be set beforehand, since without it
 * neither a video nor TurntableStart begins a spin.
 */
#include "game/ui/TurntableViewScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/flow/GameState.h"
#include "game/publisher/Kestrix.h"
#include "game/shop/SkinController.h"
#include "game/shop/TrySkinController.h"
#include "game/ui/Turntable.h"
#include "game/ui/TurntablePointer.h"

#include <cmath>

void TurntableViewScript::Awake() {
    Instance = this;
    m_Turntable = GetComponentInChildren<Turntable>(true);
    m_Pointer = GetComponentInChildren<TurntablePointer>(true);
    if (!m_Pointer && m_Turntable) m_Pointer = m_Turntable->Pointer();
    // The resting rotation is kept so that Show can start each round from the same angle.
    if (m_Pointer) PointerRotation = m_Pointer->transform().localRotation();
    Hide();
    engine::Ref<TurntableViewScript> self = this;
    OnTurntableStopAction = [self] {
        if (self) self->TurntableStopAction();
    };
    for (engine::ui::Button* button : GetComponentsInChildren<engine::ui::Button>(true))
        buttons.emplace_back(button);
}

void TurntableViewScript::OnDestroy() {
    // A panel that is no longer the registered instance must not clear the registration of the one
    // that replaced it.
    if (Instance.get() != this) return;
    Instance = nullptr;
    OnTurntableStopAction = nullptr;
}

void TurntableViewScript::Show() {
    RotateZAngle = 0.0f;
    StartTurntable = false;
    m_VideoPending = false;
    if (m_Pointer) m_Pointer->transform().SetLocalRotation(PointerRotation);
    gameObject().SetActive(true);
    ShowAllButton();
}

void TurntableViewScript::Hide() {
    gameObject().SetActive(false);
}

void TurntableViewScript::UseImmediatelyAction() {
    if (StartTurntable || m_VideoPending) return; // one video per spin
    m_VideoPending = true;
    engine::Ref<TurntableViewScript> self = this;
    Kestrix::ShowRewardedVideo(
        [self](bool completed) {
            if (self) self->OnRewardedVideoCompleted(completed);
        },
        std::string(c_VideoTag));
}

// A completed video only starts the spin; success is reported later, from TurntableStopAction. The
// pending flag is cleared first, so another video can be asked for after a failed one.
void TurntableViewScript::OnRewardedVideoCompleted(bool completed) {
    m_VideoPending = false;
    if (!OnVideoCompleted) return;
    if (completed) {
        BeginSpin();
        return;
    }
    const auto done = OnVideoCompleted; // the callback may set a new one
    done(false);
}

void TurntableViewScript::NoThanks() {
    if (StartTurntable) return; // the spin decides now
    if (!OnVideoCompleted) return;
    const auto done = OnVideoCompleted;
    done(false);
}

void TurntableViewScript::TurntableStart() {
    if (OnVideoCompleted) BeginSpin();
}

void TurntableViewScript::TurntableStop() {
    StartTurntable = false;
}

void TurntableViewScript::BeginSpin() {
    // With the buttons hidden, neither a second spin nor a refusal can be tapped while the pointer
    // turns.
    HideAllButton();
    StartTurntable = true;
    // The random part of a second varies the number of fixed steps, and with it the sector where
    // the pointer stops.
    timer = c_SpinTime + engine::Random::Range(0.1f, 0.9f);
}

void TurntableViewScript::FixedUpdate() {
    if (!StartTurntable) return;
    if (timer >= 0.0f) {
        if (m_Pointer) m_Pointer->transform().Rotate(engine::Vector3(0, 0, c_DegreesPerStep));
        RotateZAngle += c_DegreesPerStep;
        timer -= engine::Time::fixedDeltaTime;
        return;
    }
    // Cleared before the action is called, so the next fixed step does not report the same stop
    // again.
    StartTurntable = false;
    if (OnTurntableStopAction) OnTurntableStopAction();
}

int32_t TurntableViewScript::SectorIndex(float zAngle) {
    // Rounded to a thousandth of a degree first, so that a pointer standing on a sector edge
    // (45 degrees read back as 44.99999) lands in the sector the edge opens.
    double a = std::fmod(std::round(double(zAngle) * 1000.0) / 1000.0, 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270 here.
    if (a < 0.0) a += 360.0;
    if (a >= 360.0) return 0;
    // Sectors count down as the angle grows: 0 gives 7, 45 gives 6, 90 gives 5 and 270 gives 1.
    return 7 - int32_t(std::trunc(a / 45.0));
}

void TurntableViewScript::TurntableStopAction() {
    // The angle comes from the pointer's real rotation, not from RotateZAngle, so its resting
    // rotation is included.
    const float angle = m_Pointer ? m_Pointer->transform().eulerAngles().z : 0.0f;
    const int32_t index = SectorIndex(angle);
    engine::Log::Info("******** index", index);
    // The chosen index is stored before SkinController is called, so it is already in place during
    // that call.
    if (TrySkinController* tries = TrySkinController::Instance()) {
        tries->IsTrySkin = true;
        tries->selectedPrefabIndex = index;
    }
    if (SkinController* skins = SkinController::Instance.get())
        skins->OnGameStateChanged(GameState::IDLE);
    engine::Ref<TurntableViewScript> self = this;
    // The reference is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while the lambda object is gone before the wait ends.
    StartCoroutine([](engine::Ref<TurntableViewScript> panel) -> engine::Routine {
        co_await engine::WaitForSeconds{c_WaitAfterStop};
        // The panel may have been destroyed during the wait; then nobody is told of the result.
        if (!panel) co_return;
        engine::Log::Info("After 0.5s");
        if (!OnVideoCompleted) co_return;
        const auto done = OnVideoCompleted;
        done(true);
    }(self));
}

void TurntableViewScript::ShowAllButton() {
    for (const engine::Ref<engine::ui::Button>& button : buttons)
        if (button) button->gameObject().SetActive(true);
}

void TurntableViewScript::HideAllButton() {
    for (const engine::Ref<engine::ui::Button>& button : buttons)
        if (button) button->gameObject().SetActive(false);
}

// Finds the button by its object name, so renaming "Spin" in the layout would leave ScreenPlayer
// without a wheel button. Returns null while the button is hidden.
engine::ui::Button* TurntableViewScript::SpinButton() const {
    for (const engine::Ref<engine::ui::Button>& button : buttons)
        if (button && button->gameObject().name == "Spin" &&
            button->gameObject().activeInHierarchy())
            return button.get();
    return nullptr;
}
