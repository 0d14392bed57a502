#include "game/ui/ScreenPlayer.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/DefeatView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/TurntableViewScript.h"
#include "game/ui/UIManager.h"
#include "game/ui/VictoryView.h"
#include "game/ui/ViewMegaRevive.h"
#include "game/ui/ViewNextButton.h"
#include "game/ui/ViewNoThanksButton.h"
#include "game/ui/ViewRestartButton.h"
#include "game/ui/ViewReviveButton.h"
#include "game/ui/ViewTapToPlay.h"

std::optional<engine::Vector2> ScreenPlayer::TapPoint(const ViewComponent* widget) {
    if (!widget || !widget->gameObject().activeInHierarchy()) return std::nullopt;
    const engine::ui::CanvasGroup* group = widget->Group();
    if (group && group->alpha() <= 0.0f) return std::nullopt; // not offered on this screen
    const engine::ui::RectTransform* rect = widget->Rect();
    if (!rect) return std::nullopt;
    const engine::Rect box = rect->worldRect();
    const engine::Vector2 centre(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > float(engine::Screen::width) ||
        centre.y > float(engine::Screen::height))
        return std::nullopt;
    // Only what the finger would really hit: a control, not something drawn over it.
    if (!engine::ui::EventSystem::ClaimsPress(centre)) return std::nullopt;
    return centre;
}

std::optional<engine::Vector2> ScreenPlayer::Choice() const {
    UIManager* ui = UIManager::Instance();
    GameStateManager* states = GameStateManager::Instance();
    View* view = ui ? ui->CurrentView() : nullptr;
    if (!view || !states || !view->IsInteractable()) return std::nullopt;
    if (const engine::SequencePtr& anim = view->Anim(); anim && anim->IsPlaying())
        return std::nullopt;
    switch (states->CurrentState()) {
    case GameState::IDLE:
        if (auto* menu = dynamic_cast<MainMenuView*>(view))
            return TapPoint(menu->GetViewComponent<ViewTapToPlay>());
        break;
    case GameState::WIN:
        if (auto* victory = dynamic_cast<VictoryView*>(view)) {
            if (victory->OffersScrapeAgain())
                return TapPoint(victory->GetViewComponent<ViewNoThanksButton>());
            return TapPoint(victory->GetViewComponent<ViewNextButton>());
        }
        break;
    case GameState::LOSE:
        if (auto* defeat = dynamic_cast<DefeatView*>(view)) {
            const GameScript* game = GameScript::Instance();
            const bool revived = game && game->DidRevive();
            switch (defeat->ChosenOffer()) {
            case DefeatView::Offer::Restart:
                return TapPoint(defeat->GetViewComponent<ViewRestartButton>());
            case DefeatView::Offer::Revive:
                if (!revived) return TapPoint(defeat->GetViewComponent<ViewReviveButton>());
                return TapPoint(defeat->GetViewComponent<ViewNoThanksButton>());
            case DefeatView::Offer::MegaRevive:
                if (!revived) return TapPoint(defeat->GetViewComponent<ViewMegaRevive>());
                return TapPoint(defeat->GetViewComponent<ViewNoThanksButton>());
            }
        }
        break;
    default:
        break; // the scrape-again offer runs out by itself; the shop is not visited
    }
    return std::nullopt;
}

void ScreenPlayer::Feed(int64_t frame) {
    GameStateManager* states = GameStateManager::Instance();
    const GameState state = states ? states->CurrentState() : GameState::START;
    if (m_Tapping) {
        // A tap is a press and, a frame later, the release at the same place.
        m_Tapping = false;
        engine::Input::PointerUp(m_TapAt);
        return;
    }
    if (state == GameState::PLAY || state == GameState::FINISH) {
        m_Carver.Feed(frame);
        return;
    }
    // The end screens come between a level and the menu: there the carving player lifts a finger
    // still down from the level. It is not fed on the menu, where it would start the level by
    // itself; here the start is a tap on the button.
    if (state != GameState::IDLE) m_Carver.Feed(frame);

    UIManager* ui = UIManager::Instance();
    View* view = ui ? ui->CurrentView() : nullptr;
    const double now = engine::Time::unscaledTime;
    if (view != m_LastView) {
        m_LastView = view;
        m_ViewSince = now;
    }
    if (now - m_ViewSince < kReadingSeconds || !view) return;
    if (std::optional<engine::Vector2> at = WheelChoice(); at || WheelShown()) {
        // The reward wheel in front of the menu: spin it once (its video may take a while).
        if (at) {
            m_TapAt = *at;
            m_Tapping = true;
            engine::Input::PointerDown(m_TapAt);
        }
        return;
    }
    const engine::SequencePtr& showing = view->Anim();
    if (showing && m_TappedShowing.lock() == showing) return;
    if (std::optional<engine::Vector2> at = Choice()) {
        m_TapAt = *at;
        m_Tapping = true;
        m_TappedShowing = showing;
        engine::Input::PointerDown(m_TapAt);
    }
}

bool ScreenPlayer::WheelShown() {
    const TurntableViewScript* wheel = TurntableViewScript::Instance.get();
    return wheel && wheel->gameObject().activeInHierarchy();
}

std::optional<engine::Vector2> ScreenPlayer::WheelChoice() {
    if (!WheelShown()) return std::nullopt;
    const TurntableViewScript* wheel = TurntableViewScript::Instance.get();
    engine::ui::Button* spin = wheel->WaitsForVideo() ? nullptr : wheel->SpinButton();
    auto* rect = spin ? dynamic_cast<engine::ui::RectTransform*>(&spin->transform()) : nullptr;
    if (!rect) return std::nullopt;
    return rect->worldRect().center();
}
