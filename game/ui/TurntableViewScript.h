#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::ui {
class Button;
}
class Turntable;
class TurntablePointer;

// The reward wheel's panel. The start button shows it with a completion callback; a watched
// video spins the pointer, and the sector it stops on picks the try skin for the coming run.
class TurntableViewScript : public engine::Component {
public:
    static constexpr const char* c_VideoTag = "dj_mfzs";
    static constexpr float c_DegreesPerStep = -24.0f;
    static constexpr float c_SpinTime = 1.5f; // plus a random 0.1 to 0.9 s
    static constexpr float c_WaitAfterStop = 0.5f;

    engine::Ref<Turntable> m_Turntable;
    engine::Ref<TurntablePointer> m_Pointer;
    static inline engine::Ref<TurntableViewScript> Instance;
    // true once a try skin was won; false when the offer is declined or the video fails.
    static inline std::function<void(bool)> OnVideoCompleted;
    static inline std::function<void()> OnTurntableStopAction;
    engine::Quaternion PointerRotation;
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    bool StartTurntable = false; // the pointer is spinning
    float timer = 1.5f;          // spin time left, s
    float RotateZAngle = 0.0f;

    void Show();
    void Hide();
    void UseImmediatelyAction();
    void NoThanks();
    void TurntableStart();
    void TurntableStop();
    virtual void OnRewardedVideoCompleted(bool completed);
    void ShowAllButton();
    void HideAllButton();
    void TurntableStopAction();

    // The panel's spin button ("Spin"), for players that tap it; none when it is not shown.
    engine::ui::Button* SpinButton() const;
    bool WaitsForVideo() const { return m_VideoPending; }

    // The sector under a pointer turned by `zAngle` degrees: 0 Cat, 1 Glove ... 7 FlyingSaucer
    // clockwise from the top.
    static int32_t SectorIndex(float zAngle);

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void BeginSpin();

    bool m_VideoPending = false; // one video at a time: a second tap waits for the first
};
