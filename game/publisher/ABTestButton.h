#pragma once

#include "engine/core/Component.h"

// Opens the SDK's cohort chooser; only in debug builds (it hides itself in release builds).
class ABTestButton : public engine::Component {
public:
    void OnClick();

protected:
    void Start() override;
    bool ReceivesUpdates() const override { return false; }
};
