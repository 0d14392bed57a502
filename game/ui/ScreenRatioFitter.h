#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

// Keeps its rectangle's aspect ratio and makes it 7 % of the screen height tall.
class ScreenRatioFitter : public engine::Component {
protected:
    void Awake() override;
    void Start() override;
    bool ReceivesUpdates() const override { return false; }

private:
    engine::Ref<engine::ui::RectTransform> m_RectTransform;
};
