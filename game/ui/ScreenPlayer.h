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

// The built-in player of `--autoplay play`: the carving player in a level, and between levels a
// person at the screens, tapping the buttons where they are drawn once each screen has settled:
// "tap to play", next, restart, the revive a video pays for (once a level) and "no thanks".
// It only feeds the pointer; it never writes the game's state.
class ScreenPlayer : public engine::InputSource {
public:
    void Feed(int64_t frame) override;

    // Where the player would tap now on the current screen (none while it waits), for tests.
    std::optional<engine::Vector2> Choice() const;

    // How long a screen stays still before the player taps, in seconds of real time.
    static constexpr float kReadingSeconds = 0.6f;

private:
    static std::optional<engine::Vector2> TapPoint(const ViewComponent* widget);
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
};
