#pragma once

#include "engine/math/Vector2.h"
#include "engine/platform/InputSource.h"
#include "engine/tween/Sequence.h"
#include "game/chisel/AutoPlayer.h"

#include <cstdint>
#include <memory>
#include <optional>

class View;
class ViewComponent;

namespace engine::ui {
class RectTransform;
}

// The built-in player of `--autoplay play`: the carving player in a level, and between levels a
// person at the screens, tapping the buttons where they are drawn once each screen has settled:
// "tap to play", next, restart, the revive a video pays for (once a level) and "no thanks".
// When the coins buy something it opens the shop from the menu, buys through the buy button
// (waiting out its roulette), turns to another tab while that one has nothing to offer, and
// closes the shop. It only feeds the pointer; it never writes the game's state.
class ScreenPlayer : public engine::InputSource {
public:
    void Feed(int64_t frame) override;
    // How well it carves (see AutoPlayer::SetSkill).
    void SetSkill(float skill, int32_t seed) { m_Carver.SetSkill(skill, seed); }

    // Where the player would tap now on the current screen (none while it waits), for tests.
    std::optional<engine::Vector2> Choice() const;

    // How long a screen stays still before the player taps, in seconds of real time.
    static constexpr float kReadingSeconds = 0.6f;

private:
    static std::optional<engine::Vector2> TapPoint(const ViewComponent* widget);
    static std::optional<engine::Vector2> TapPoint(const engine::ui::RectTransform* rect);
    // The menu offers a visit to the shop: something is affordable and the last visit since
    // the last level did not come back empty-handed.
    bool WantsShop() const;
    std::optional<engine::Vector2> ShopChoice() const;
    void FeedShop();
    // The reward wheel's spin button while the wheel is shown and no video is on its way.
    static bool WheelShown();
    static std::optional<engine::Vector2> WheelChoice();

    AutoPlayer m_Carver;
    bool m_Tapping = false;
    engine::Vector2 m_TapAt;
    View* m_LastView = nullptr; // compared only, never dereferenced
    double m_ViewSince = 0.0;
    // The sequence of the screen as it was tapped: one tap per showing of a screen (a revive
    // asked for is not asked again while its video plays).
    std::weak_ptr<engine::Sequence> m_TappedShowing;
    // The shop visit: when the next tap may come, the purchases when it began, and the
    // levels played when a visit last bought nothing (no new visit before another level).
    double m_ShopNextTap = 0.0;
    bool m_InShop = false;
    int64_t m_PurchasesAtVisit = 0;
    int64_t m_EmptyVisitLevels = -1;
};
