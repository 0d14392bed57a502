#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

#include <functional>

namespace engine {
class Transform;
}

// The icon bump shared by the settings buttons: the icon shrinks to nothing in 0.1 s, the
// action runs (the sprite is swapped while invisible) and the icon grows back in 0.1 s. A new
// bump cancels the running one and starts from the icon's current scale.
class ViewToggleIcon {
public:
    static void Bump(engine::SequencePtr& bump, engine::Transform* icon,
                     std::function<void()> OnIconSmall);
};
