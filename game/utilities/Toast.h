#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace OrvanePackages::Tech {

// A short message: fades in at 10 alpha units per second of real time, stays m_Duration real
// seconds, fades out the same way, raises OnToastHide and destroys its object.
class Toast : public engine::Component {
public:
    static constexpr float c_FadeSpeed = 10.0f;

    engine::Event<> OnToastHide;
    engine::Ref<engine::ui::Text> m_MessageTxt;
    engine::Ref<engine::ui::CanvasGroup> m_CanvasGroup;
    float m_Duration = 2.0f;

protected:
    void Start() override;
    bool ReceivesUpdates() const override { return false; }

private:
    engine::Routine Show();
};

} // namespace OrvanePackages::Tech
