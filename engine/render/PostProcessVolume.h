#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

// Turns the full-screen pass on while it is enabled on an active object, with its values (the
// most recently enabled volume wins).
class PostProcessVolume : public Component {
public:
    float desaturation = 0.0f; // 0..1
    float vignette = 0.0f;     // 0..1
    float blur = 0.0f;         // pixels

    // The volume in effect, or null.
    static PostProcessVolume* Active() { return s_All.empty() ? nullptr : s_All.back(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    static inline std::vector<PostProcessVolume*> s_All;
};

} // namespace engine
