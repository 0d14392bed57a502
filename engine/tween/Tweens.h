#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Camera;
class Transform;
namespace ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
} // namespace ui

enum class RotateMode : int32_t {
    Fast = 0,          // the shortest way to the end rotation
    FastBeyond360 = 1, // the Euler angles move from the current ones to the given ones
};

// Factories of tweens and sequences; each hands what it makes to the TweenManager, so it
// starts at the next tween update. The helpers target the object they animate: a tween whose
// object is destroyed is killed before it touches it.
class Tweens {
public:
    // A generic tween of a float, Vector2/3/4 or Color through a getter and a setter.
    template <class T>
    static TweenPtr To(std::function<T()> getter, std::function<void(const T&)> setter,
                       std::type_identity_t<T> endValue, float duration) {
        auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter),
                                                     std::move(endValue), duration);
        TweenManager::Add(tween);
        return tween;
    }

    static SequencePtr Sequence();
    // Calls `callback` after `delay` seconds (game time times the library's scale, or real
    // time).
    static TweenPtr DelayedCall(float delay, std::function<void()> callback,
                                bool ignoreTimeScale = false);

    // Transforms.
    static TweenPtr Move(Transform& target, Vector3 endValue, float duration);
    static TweenPtr LocalMove(Transform& target, Vector3 endValue, float duration);
    static TweenPtr Scale(Transform& target, Vector3 endValue, float duration);
    static TweenPtr Scale(Transform& target, float endValue, float duration);
    static TweenPtr ScaleX(Transform& target, float endValue, float duration);
    static TweenPtr Rotate(Transform& target, Vector3 endEuler, float duration,
                           RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform& target, Vector3 endEuler, float duration,
                                RotateMode mode = RotateMode::Fast);

    // UI rectangles.
    static TweenPtr AnchorMin(ui::RectTransform& target, Vector2 endValue, float duration);
    static TweenPtr AnchorMax(ui::RectTransform& target, Vector2 endValue, float duration);
    static TweenPtr AnchorPos(ui::RectTransform& target, Vector2 endValue, float duration);
    static TweenPtr SizeDelta(ui::RectTransform& target, Vector2 endValue, float duration);

    // Opacity of a group; colour, opacity and fill of graphics (images, texts).
    static TweenPtr Fade(ui::CanvasGroup& target, float endValue, float duration);
    static TweenPtr Fade(ui::Graphic& target, float endAlpha, float duration);
    static TweenPtr ColorTo(ui::Graphic& target, Color endValue, float duration);
    static TweenPtr FillAmount(ui::Image& target, float endValue, float duration);

    // Camera field of view (degrees).
    static TweenPtr FieldOfView(Camera& target, float endValue, float duration);
};

} // namespace engine
