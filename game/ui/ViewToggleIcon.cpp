/*
 * Rebuilds the caller's sequence for each bump; the handle is passed by reference so that the next
 * call finds the running sequence and can kill it.
 */
#include "game/ui/ViewToggleIcon.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ViewToggleIcon::Bump(engine::SequencePtr& bump, engine::Transform* icon,
                          std::function<void()> OnIconSmall) {
    if (bump) bump->Kill();
    bump = engine::Tweens::Sequence();
    // With no icon the action still runs, at once, so the caller's change is not lost.
    if (!icon) {
        if (OnIconSmall) OnIconSmall();
        return;
    }
    bump->Append(engine::Tweens::Scale(*icon, 0.0f, 0.1f));
    bump->AppendCallback(std::move(OnIconSmall));
    bump->Append(engine::Tweens::Scale(*icon, 1.0f, 0.1f));
}
