/*
 * Moves both anchor corners of a widget as two tweens in a screen's sequence; the overload with a
 * start pose sets it and then passes on to the other.
 */
#include "game/ui/TweenHelper.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Helper {

void TweenHelper::TranslateAnchors(engine::Sequence& _Sequence, engine::ui::RectTransform& _Rect,
                                   float _Duration, const Anchors& _To, const Anchors& _From,
                                   float _Delay, engine::Ease _Ease) {
    // Set at once, not at _Delay, so the widget already sits at _From while the sequence runs up
    // to its tweens.
    _Rect.SetAnchorMin(_From.Min);
    _Rect.SetAnchorMax(_From.Max);
    TranslateAnchors(_Sequence, _Rect, _Duration, _To, _Delay, _Ease);
}

void TweenHelper::TranslateAnchors(engine::Sequence& _Sequence, engine::ui::RectTransform& _Rect,
                                   float _Duration, const Anchors& _To, float _Delay,
                                   engine::Ease _Ease) {
    _Sequence.Insert(_Delay, engine::Tweens::AnchorMin(_Rect, _To.Min, _Duration)->SetEase(_Ease));
    _Sequence.Insert(_Delay, engine::Tweens::AnchorMax(_Rect, _To.Max, _Duration)->SetEase(_Ease));
}

} // namespace Orvane::Helper
