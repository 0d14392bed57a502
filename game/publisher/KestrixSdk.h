#pragma once

#include "engine/core/Component.h"

// The SDK's own scene object, named "Kestrix": created by the boot scene and kept across scene
// loads. The main scene checks for it by name and goes through the boot when it is missing.
class KestrixSdk : public engine::Component {
public:
    static constexpr const char* c_ObjectName = "Kestrix";

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
