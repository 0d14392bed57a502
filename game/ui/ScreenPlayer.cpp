/*
 * Plays the game through the pointer alone, one decision per call of Feed. Feed first finishes a
 * tap in progress, then hands levels to the carving player and the shop to FeedShop, and on other
 * screens waits until the view has settled. The reward wheel takes precedence over the view behind
 * it; otherwise Choice picks the button from the game state and the view type. Every choice ends
 * as a screen point in m_TapAt, pressed in one call and released in the next.
 */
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
#include "game/flow/RunStats.h"
#include "game/shop/FabricFacade.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopStats.h"
#include "game/shop/ShopView.h"
#include "game/shop/TagButton.h"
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
#include "game/ui/ViewShopButton.h"
#include "game/ui/ViewTapToPlay.h"

// Filters out widgets that are inactive or fully transparent, then leaves the position and hit
// test to the rectangle overload. A widget without a canvas group counts as visible.
std::optional<engine::Vector2> ScreenPlayer::TapPoint(const ViewComponent* widget) {
    if (!widget || !widget->gameObject().activeInHierarchy()) return std::nullopt;
    const engine::ui::CanvasGroup* group = widget->Group();
    if (group && group->alpha() <= 0.0f) return std::nullopt; // not offered on this screen
    return TapPoint(widget->Rect());
}

std::optional<engine::Vector2> ScreenPlayer::TapPoint(const engine::ui::RectTransform* rect) {
    if (!rect || !rect->gameObject().activeInHierarchy()) return std::nullopt;
    const engine::Rect box = rect->worldRect();
    const engine::Vector2 centre(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    // A control whose centre lies off the screen is not tapped, even if part of it shows.
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > float(engine::Screen::width) ||
        centre.y > float(engine::Screen::height))
        return std::nullopt;
    // Only what the finger would really hit: a control, not something drawn over it.
    if (!engine::ui::EventSystem::ClaimsPress(centre)) return std::nullopt;
    return centre;
}

// Gives a point only when the view is interactable, its animation is not playing and its type fits
// the game state; during a state change the two can disagree, and then there is no tap.
std::optional<engine::Vector2> ScreenPlayer::Choice() const {
    UIManager* ui = UIManager::Instance();
    GameStateManager* states = GameStateManager::Instance();
    View* view = ui ? ui->CurrentView() : nullptr;
    if (!view || !states || !view->IsInteractable()) return std::nullopt;
    if (const engine::SequencePtr& anim = view->Anim(); anim && anim->IsPlaying())
        return std::nullopt;
    switch (states->CurrentState()) {
    case GameState::IDLE:
        if (auto* menu = dynamic_cast<MainMenuView*>(view)) {
            // If the shop button cannot be tapped, the choice falls through to starting the level,
            // so a wish to shop never blocks the menu.
            if (WantsShop())
                if (auto shop = TapPoint(menu->GetViewComponent<ViewShopButton>())) return shop;
            return TapPoint(menu->GetViewComponent<ViewTapToPlay>());
        }
        break;
    case GameState::WIN:
        if (auto* victory = dynamic_cast<VictoryView*>(view)) {
            // The scrape-again offer is declined here, so the player does not ask for its video.
            if (victory->OffersScrapeAgain())
                return TapPoint(victory->GetViewComponent<ViewNoThanksButton>());
            return TapPoint(victory->GetViewComponent<ViewNextButton>());
        }
        break;
    case GameState::LOSE:
        if (auto* defeat = dynamic_cast<DefeatView*>(view)) {
            const GameScript* game = GameScript::Instance();
            // A run that has already been revived takes "no thanks" for both kinds of revive
            // offer, which keeps the player from reviving without end.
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
        break; // the scrape-again offer runs out by itself
    }
    return std::nullopt;
}

void ScreenPlayer::Feed(int64_t frame) {
    GameStateManager* states = GameStateManager::Instance();
    // Without a state manager the state counts as START, which is neither a level, the shop nor
    // the menu.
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
    if (state == GameState::SHOP) {
        FeedShop();
        return;
    }
    // m_InShop is still set only on the first call that gets here after a visit, so the visit is
    // judged once.
    if (m_InShop) {
        // Back from the shop: a visit that bought nothing is not repeated before a level.
        m_InShop = false;
        // If nothing was bought after 3 levels, 3 is stored and WantsShop refuses until the count
        // changes.
        if (OrvanePackages::Meta::Shop::ShopStats::purchases == m_PurchasesAtVisit)
            m_EmptyVisitLevels = RunStats::levelsPlayed;
    }
    // The end screens come between a level and the menu: there the carving player lifts a finger
    // still down from the level. It is not fed on the menu, where it would start the level by
    // itself; here the start is a tap on the button.
    if (state != GameState::IDLE) m_Carver.Feed(frame);

    UIManager* ui = UIManager::Instance();
    View* view = ui ? ui->CurrentView() : nullptr;
    const double now = engine::Time::unscaledTime;
    // A new view restarts the reading time, so a tap meant for one screen does not land on the
    // next as it appears.
    if (view != m_LastView) {
        m_LastView = view;
        m_ViewSince = now;
    }
    if (now - m_ViewSince < kReadingSeconds || !view) return;
    // A visible wheel ends the call even when it has no button to tap, for instance during its
    // video or spin, so the menu behind it is left alone.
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
    // An expired weak pointer locks to null and so never equals a live sequence; a new showing
    // with its own sequence can be tapped again. A view without a sequence is not held to one tap.
    if (showing && m_TappedShowing.lock() == showing) return;
    if (std::optional<engine::Vector2> at = Choice()) {
        m_TapAt = *at;
        m_Tapping = true;
        m_TappedShowing = showing;
        engine::Input::PointerDown(m_TapAt);
    }
}

namespace {
using OrvanePackages::Meta::Shop::Shop;
using OrvanePackages::Meta::Shop::ShopView;

Shop* TheShop() {
    return OrvanePackages::Tech::Structure::FabricFacade::Retailer().GetViewModel<Shop>();
}

engine::ui::RectTransform* RectOf(const engine::Component& c) {
    return dynamic_cast<engine::ui::RectTransform*>(&c.transform());
}

// A control must be present, active in the hierarchy and interactable; a null pointer is simply
// not usable.
bool Usable(const engine::ui::Selectable* control) {
    return control && control->gameObject().activeInHierarchy() && control->IsInteractable();
}

// Whether a tab holds a page with something left that the shop's coins pay for.
bool TabAffordable(const Shop& shop, int32_t tagId) {
    // The tab's id leads to its category, and the pages sharing that category's main tag are the
    // ones searched. An unknown id counts as nothing to buy.
    const auto* tab = shop.GetCategory(tagId);
    if (!tab) return false;
    std::vector<OrvanePackages::Tool::Collectible::Category*> pages;
    for (auto* page : shop.fullCategoryList)
        if (page->MainTag() == tab->MainTag()) pages.push_back(page);
    // A negative result means nothing is affordable; a price of 0 still counts as a purchase.
    return OrvanePackages::Meta::Shop::ShopStats::CheapestAffordable(pages) >= 0.0;
}
} // namespace

bool ScreenPlayer::WantsShop() const {
    // This check comes first, so a visit that bought nothing holds back the next one even while
    // something is affordable.
    if (m_EmptyVisitLevels == RunStats::levelsPlayed) return false;
    const Shop* shop = TheShop();
    return shop && shop->IsReady() &&
           OrvanePackages::Meta::Shop::ShopStats::CheapestAffordable(shop->fullCategoryList) >= 0.0;
}

// Tries the actions in a fixed order: buy, then turn to a tab with something affordable, then
// close. Closing comes last because it ends the visit. Nothing is chosen until the screen is fully
// visible, a category is set and the roulette is still.
std::optional<engine::Vector2> ScreenPlayer::ShopChoice() const {
    UIManager* ui = UIManager::Instance();
    View* holder = ui ? ui->CurrentView() : nullptr;
    ShopView* screen = holder ? holder->GetComponentInChildren<ShopView>(true) : nullptr;
    Shop* shop = TheShop();
    if (!screen || !shop || !shop->category) return std::nullopt;
    if (screen->GetVisibility() != OrvanePackages::Tech::Structure::Visibility::Visible ||
        screen->RouletteRunning())
        return std::nullopt;
    if (screen->buttonPayment && Usable(screen->buttonPayment.get()))
        return TapPoint(RectOf(*screen->buttonPayment));
    for (auto* tab : screen->GetComponentsInChildren<OrvanePackages::Meta::Shop::TagButton>()) {
        if (!tab->button || !Usable(tab->button.get())) continue; // the open tab is disabled
        if (TabAffordable(*shop, tab->tagId)) return TapPoint(RectOf(*tab->button));
    }
    for (auto* close : screen->GetComponentsInChildren<OrvanePackages::Meta::Shop::ShopButton>())
        if (auto* button = close->GetComponent<engine::ui::Button>(); Usable(button))
            return TapPoint(RectOf(*button));
    return std::nullopt;
}

void ScreenPlayer::FeedShop() {
    const double now = engine::Time::unscaledTime;
    // The first call of a visit records the purchase count before any tap, so Feed can later tell
    // whether the visit bought something. It also delays the first tap by the reading time.
    if (!m_InShop) {
        m_InShop = true;
        m_PurchasesAtVisit = OrvanePackages::Meta::Shop::ShopStats::purchases;
        m_ShopNextTap = now + kReadingSeconds;
    }
    UIManager* ui = UIManager::Instance();
    View* holder = ui ? ui->CurrentView() : nullptr;
    ShopView* screen = holder ? holder->GetComponentInChildren<ShopView>(true) : nullptr;
    // A person looks at what the roulette gave before going on.
    if (screen && screen->RouletteRunning()) m_ShopNextTap = now + kReadingSeconds;
    if (now < m_ShopNextTap) return;
    if (std::optional<engine::Vector2> at = ShopChoice()) {
        m_TapAt = *at;
        m_Tapping = true;
        // Spaces the taps of one visit, giving the shop time to react before it is read again.
        m_ShopNextTap = now + kReadingSeconds;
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
    // While the video is awaited, or once the spin has hidden the buttons, there is no point to
    // tap though WheelShown still holds.
    engine::ui::Button* spin = wheel->WaitsForVideo() ? nullptr : wheel->SpinButton();
    auto* rect = spin ? dynamic_cast<engine::ui::RectTransform*>(&spin->transform()) : nullptr;
    if (!rect) return std::nullopt;
    return rect->worldRect().center();
}
