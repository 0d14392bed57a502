#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/platform/InputSource.h"

#include <cstdint>

class ChiselScript;
class SectionScript;

// A built-in player for headless runs and tests (`--autoplay carve`). It looks at the game as
// a person looks at the screen (where the blade is, where the wood is ahead) and answers only
// with the pointer, as a finger would: it holds while the blade is over a section in its lane,
// slides toward the lane of the section ahead, lets go before a gap, and carves each section
// either through its end or until just before it (both award a perfect where the game gives
// one). It never writes the game's state.
class AutoPlayer : public engine::InputSource {
public:
    // Called before each frame, after the input of the last frame was cleared.
    void Feed(int64_t frame) override;

    // What the player decided for the coming frame (for tests).
    bool holding() const { return m_Held; }
    engine::Vector2 pointer() const { return m_Pointer; }

    // How long a finger may stay down over a gap before the blade would bite too deep on
    // entering the next section (the blade sinks while held).
    static constexpr float kMaxHoldOverGap = 0.6f;
    // Distance before a section's start at which the finger goes down.
    static constexpr float kPressAhead = 1.2f;
    // Fastest finger movement, in pixels per frame.
    static constexpr float kMaxSwipePixels = 45.0f;
    // Past the finish gate the last spiral is dropped at least this far before the end of the
    // wood, onto the box under it (the later, the richer).
    static constexpr float kFinishDropBefore = 1.0f;

private:
    struct Plan {
        SectionScript* target = nullptr; // the section to carve now or next
        bool inside = false;             // the blade is within the target's length
    };
    Plan Look(const ChiselScript& chisel) const;
    void Press();
    void Release();
    void MoveTo(engine::Vector2 position);
    // --- the finish ---
    // Where to lift while carving `target` past the gate (in FINISH), else `normal`.
    float FinishLiftAt(const SectionScript& target, float normal) const;
    // In SCRAPE_AGAIN: taps the offer's button once it is on screen, as a person taking it.
    void TakeScrapeAgainOffer();

    bool m_Held = false;
    engine::Vector2 m_Pointer;
    float m_HeldOverGap = 0.0f; // seconds the finger has been down without wood under the blade
    int64_t m_SectionsCarved = 0;
    engine::Ref<SectionScript> m_LastTarget;
    bool m_LiftEarly = false;   // alternates: carve through the end, or lift just before it
    bool m_TappedOffer = false; // the scrape-again button was tapped in this offer
};
