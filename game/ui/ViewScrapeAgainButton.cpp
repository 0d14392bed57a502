/*
 * Counts the offer down and ends it. StartCountDown arms the timer, Update runs it and redraws the
 * fill, and on expiry both values return to zero so that it fires once.
 */
#include "game/ui/ViewScrapeAgainButton.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "game/flow/GameStateManager.h"

void ViewScrapeAgainButton::StartCountDown(float CountDownValue) {
    CountDown = CountDownValue;
    Timer = CountDownValue;
}

void ViewScrapeAgainButton::Update() {
    if (Timer <= 0.0f || CountDown == 0.0f) return;
    // Real seconds: the frame time undone of the time scale (a paused game does not count).
    const float scale = engine::Time::timeScale;
    // At a time scale of 0.2, a scaled frame of 0.004 counts as 0.02 real seconds.
    if (scale > 0.0f) Timer -= engine::Time::deltaTime / scale;
    engine::ui::Image* fill = Rewind_fill.get();
    // With 2.5 seconds left the fill is 0.5.
    if (fill) fill->fillAmount = engine::Mathf::InverseLerp(0.0f, 5.0f, Timer);
    if (Timer > 0.0f) return;
    if (fill) fill->fillAmount = 0.0f;
    CountDown = 0.0f;
    Timer = 0.0f;
    GameStateManager* states = GameStateManager::Instance();
    // The game may have left the offer already, and a late expiry must not force it into FINISH.
    if (states && states->CurrentState() == GameState::SCRAPE_AGAIN)
        states->ChangeState(GameState::FINISH);
}
