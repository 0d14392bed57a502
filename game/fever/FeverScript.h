#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/PersistentEvent.h"

#include <vector>

namespace engine::ui {
class Image;
}

// The fever gauge on screen: hidden beyond the left edge, drained by the chisel during a
// fever. Full and shown, it grows, changes colour and its logo pulses; pressing it then raises
// FeverClickEvent.
class FeverScript : public engine::Component {
public:
    static inline engine::Ref<FeverScript> Instance;

    engine::Color MinimiseColor = engine::Color(0.2f, 0.2f, 0.3f, 0.8f);
    engine::Color MaximiseColor = engine::Color(1.0f, 0.4f, 0.1f, 1.0f);
    float SmoothTimePosition = 0.2f;
    float SmoothTimeColor = 0.2f;
    float SmoothTimeLoadingBar = 0.2f;
    engine::Ref<engine::ui::Image> LogoImage;
    engine::Ref<engine::ui::Image> LoadingBarBackground;
    engine::Ref<engine::ui::Image> LoadingBar;
    std::vector<engine::Ref<engine::ui::Image>> BackGroundImages;
    engine::PersistentEvent FeverClickEvent;
    bool IsHidden = true;
    float FeverValue = 0.0f;

    void HideFever();
    void ShowFever();
    void MaximiseFever();
    void MinimiseFever();
    void AddToFever(float Value);
    void SetFeverValue(float Value);
    void SetFeverValue(float Value, float SmoothTime);
    float GetFeverValue() const { return FeverValue; }
    void UpdateLoadingBar(float Value, float SmoothTime);
    void ChangeBackgroundcolor(engine::Color NewColor);
    void FeverButtonClick();

protected:
    void Awake() override { Instance = this; }
    void Start() override;
    bool ReceivesUpdates() const override { return false; }

private:
    // Slides the gauge to local x `x`, keeping y and z.
    void SlideTo(float x);
    float ParentWidth() const;
    float OwnWidth() const;
    void SetBarsTransparency(float Transparency);
};
