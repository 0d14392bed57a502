#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RawImage;
}

// Slides the picture of a raw image sideways without end (a moving stripe behind a screen).
class TextureAutoScroller : public engine::Component {
public:
    engine::Ref<engine::ui::RawImage> m_Image;
    float m_ScrollSpeed = 0.1f; // uv units per second

protected:
    void Awake() override;
    void Update() override;
};
