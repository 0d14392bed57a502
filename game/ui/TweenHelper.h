#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "game/ui/Anchors.h"

namespace engine::ui {
class RectTransform;
}

namespace Orvane::Helper {

// Anchor movements of a widget inside a screen's sequence.
class TweenHelper {
public:
    // Puts the rectangle at _From now, then moves both corners to _To from _Delay on.
    static void TranslateAnchors(engine::Sequence& _Sequence, engine::ui::RectTransform& _Rect,
                                 float _Duration, const Anchors& _To, const Anchors& _From,
                                 float _Delay, engine::Ease _Ease);
    // From wherever the corners are when the sequence reaches _Delay.
    static void TranslateAnchors(engine::Sequence& _Sequence, engine::ui::RectTransform& _Rect,
                                 float _Duration, const Anchors& _To, float _Delay,
                                 engine::Ease _Ease);
};

} // namespace Orvane::Helper
