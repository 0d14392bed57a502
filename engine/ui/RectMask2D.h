#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace engine::ui {

// Clips what is drawn below it to its rectangle (the screen box around it), and the pointer
// cannot reach graphics below it outside that rectangle. A scroll view's viewport carries one.
class RectMask2D : public Component {
public:
    // The screen-space clip rectangle of this mask.
    Rect clipRect() const;
    // Whether `screenPoint` is inside every mask from `from` upwards.
    static bool InsideMasks(const Transform& from, Vector2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }
};

} // namespace engine::ui
