#include "game/environment/TextureAutoScroller.h"

#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

void TextureAutoScroller::Awake() {
    m_Image = GetComponent<engine::ui::RawImage>();
}

void TextureAutoScroller::Update() {
    // By the physics step, not the frame time: the scroll keeps its pace through slow frames.
    if (engine::ui::RawImage* image = m_Image.get())
        image->uvRect.x += m_ScrollSpeed * engine::Time::fixedDeltaTime;
}
