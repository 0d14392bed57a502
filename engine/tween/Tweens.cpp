/*
 * Builds ready-made tweens for common properties of transforms, UI elements and cameras. Each
 * property helper pairs a getter with a setter and passes them through Make, which also records
 * the animated object as the tween's target. Sequence and DelayedCall instead build a timeline and
 * hand it to TweenManager. The returned pointer can be configured further or placed in a sequence
 * before it starts playing.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The getters and setters hold plain references to the object, so they must not run after it is
// destroyed. SetTarget provides for that: Advance and Sequence::Segment test TargetAlive before
// they step a tween. T is given by the caller, while Get and Set are deduced.
template <class T, class Get, class Set>
TweenPtr Make(Object& target, Get get, Set set, T end, float duration) {
    return Tweens::To<T>(std::move(get), std::move(set), end, duration)->SetTarget(&target);
}

// The shortest way: the end rotation is reached by a slerp from wherever the tween starts.
TweenPtr Turn(Transform& t, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    if (mode == RotateMode::Fast) {
        // As a quaternion the end keeps no count of turns: 360 degrees about an axis is the same
        // rotation as 0.
        const Quaternion end = Quaternion::Euler(endEuler);
        if (local)
            return Make<Quaternion>(
                t, [&t] { return t.localRotation(); },
                [&t](const Quaternion& q) { t.SetLocalRotation(q); }, end, duration);
        return Make<Quaternion>(
            t, [&t] { return t.rotation(); }, [&t](const Quaternion& q) { t.SetRotation(q); }, end,
            duration);
    }
    // Here the angles themselves are the tweened value, so 0 to 360 about one axis is a full turn.
    if (local)
        return Make<Vector3>(
            t, [&t] { return t.localEulerAngles(); },
            [&t](const Vector3& e) { t.SetLocalEulerAngles(e); }, endEuler, duration);
    return Make<Vector3>(
        t, [&t] { return t.eulerAngles(); }, [&t](const Vector3& e) { t.SetEulerAngles(e); },
        endEuler, duration);
}

} // namespace

SequencePtr Tweens::Sequence() {
    // The name needs engine:: because plain Sequence means this factory here. A shared_ptr must
    // own the object before anything is added, since the chaining calls use shared_from_this.
    auto sequence = std::make_shared<engine::Sequence>();
    TweenManager::Add(sequence);
    return sequence;
}

// The interval stretches the empty timeline to `delay` and the callback lands at its end: with 2,
// it fires in the step that reaches 2. A negative or non-finite delay counts as 0 and fires in the
// first step. No target is set, so the call is not tied to the life of an object unless the caller
// adds SetTarget.
TweenPtr Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    SequencePtr s = Sequence();
    s->AppendInterval(delay);
    s->AppendCallback(std::move(callback));
    s->SetUpdate(ignoreTimeScale);
    return s;
}

// The lambdas capture the object that `t` refers to, not the parameter, so they remain usable
// after this function returns.
TweenPtr Tweens::Move(Transform& t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, [&t] { return t.position(); }, [&t](const Vector3& v) { t.SetPosition(v); }, end,
        duration);
}

TweenPtr Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, [&t] { return t.localPosition(); }, [&t](const Vector3& v) { t.SetLocalPosition(v); },
        end, duration);
}

TweenPtr Tweens::Scale(Transform& t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, [&t] { return t.localScale(); }, [&t](const Vector3& v) { t.SetLocalScale(v); }, end,
        duration);
}

// All three axes head for the same value, so an uneven scale ends up uniform.
TweenPtr Tweens::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vector3(end, end, end), duration);
}

TweenPtr Tweens::ScaleX(Transform& t, float end, float duration) {
    return Make<float>(
        t, [&t] { return t.localScale().x; },
        [&t](const float& x) {
            // Reads the scale afresh at every call, so y and z keep what other code gave them: (1,
            // 2, 3) with x = 0.5 becomes (0.5, 2, 3).
            Vector3 s = t.localScale();
            s.x = x;
            t.SetLocalScale(s);
        },
        end, duration);
}

TweenPtr Tweens::Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return Turn(t, endEuler, duration, mode, false);
}

TweenPtr Tweens::LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return Turn(t, endEuler, duration, mode, true);
}

// Drives this anchor alone; to move both together, Join it with an AnchorMax tween in a sequence.
TweenPtr Tweens::AnchorMin(ui::RectTransform& t, Vector2 end, float duration) {
    return Make<Vector2>(
        t, [&t] { return t.anchorMin(); }, [&t](const Vector2& v) { t.SetAnchorMin(v); }, end,
        duration);
}

TweenPtr Tweens::AnchorMax(ui::RectTransform& t, Vector2 end, float duration) {
    return Make<Vector2>(
        t, [&t] { return t.anchorMax(); }, [&t](const Vector2& v) { t.SetAnchorMax(v); }, end,
        duration);
}

TweenPtr Tweens::AnchorPos(ui::RectTransform& t, Vector2 end, float duration) {
    return Make<Vector2>(
        t, [&t] { return t.anchoredPosition(); },
        [&t](const Vector2& v) { t.SetAnchoredPosition(v); }, end, duration);
}

TweenPtr Tweens::SizeDelta(ui::RectTransform& t, Vector2 end, float duration) {
    return Make<Vector2>(
        t, [&t] { return t.sizeDelta(); }, [&t](const Vector2& v) { t.SetSizeDelta(v); }, end,
        duration);
}

// The end is limited to 0..1 before the tween is made, so 1.5 fades to 1.
TweenPtr Tweens::Fade(ui::CanvasGroup& g, float end, float duration) {
    return Make<float>(
        g, [&g] { return g.alpha(); }, [&g](const float& a) { g.SetAlpha(a); }, Mathf::Clamp01(end),
        duration);
}

// Writes the alpha channel alone and leaves red, green and blue to other code.
TweenPtr Tweens::Fade(ui::Graphic& g, float end, float duration) {
    return Make<float>(
        g, [&g] { return g.color.a; }, [&g](const float& a) { g.color.a = a; }, end, duration);
}

// Writes all four channels, alpha included, so with a Fade running on the same graphic the one
// stepped later in the frame decides the alpha.
TweenPtr Tweens::ColorTo(ui::Graphic& g, Color end, float duration) {
    return Make<Color>(
        g, [&g] { return g.color; }, [&g](const Color& c) { g.color = c; }, end, duration);
}

// An end outside 0..1 is clamped here, so 2 fills to 1.
TweenPtr Tweens::FillAmount(ui::Image& image, float end, float duration) {
    return Make<float>(
        image, [&image] { return image.fillAmount; },
        [&image](const float& v) { image.fillAmount = v; }, Mathf::Clamp01(end), duration);
}

TweenPtr Tweens::FieldOfView(Camera& camera, float end, float duration) {
    return Make<float>(
        camera, [&camera] { return camera.fieldOfView; },
        [&camera](const float& v) { camera.fieldOfView = v; }, end, duration);
}

} // namespace engine
