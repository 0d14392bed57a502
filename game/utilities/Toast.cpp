/*
 * Plays the toast's whole life as one coroutine, on real time so that a slowed or stopped game
 * clock doesn't hold it up.
 */
#include "game/utilities/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace OrvanePackages::Tech {

void Toast::Start() {
    StartCoroutine(Show());
}

engine::Routine Toast::Show() {
    float alpha = 0.0f;
    while (alpha < 1.0f) {
        alpha = std::min(1.0f, alpha + c_FadeSpeed * engine::Time::unscaledDeltaTime);
        // The group is fetched anew after each wait; if it is gone, the fade simply runs on
        // without it.
        if (engine::ui::CanvasGroup* group = m_CanvasGroup.get()) group->SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSecondsRealtime{m_Duration};
    while (alpha > 0.0f) {
        alpha = std::max(0.0f, alpha - c_FadeSpeed * engine::Time::unscaledDeltaTime);
        if (engine::ui::CanvasGroup* group = m_CanvasGroup.get()) group->SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
    // Raised before the destruction, while listeners can still use the toast.
    OnToastHide.Invoke();
    engine::Destroy(gameObject());
}

} // namespace OrvanePackages::Tech
