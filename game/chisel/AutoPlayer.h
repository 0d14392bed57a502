#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/platform/InputSource.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}
class ChiselScript;
class PathObjectScript;
class PathScript;
class SectionScript;

// A built-in player for headless runs and tests (`--autoplay carve`). It looks at the game as
// a person looks at the screen (where the blade is, where the wood is ahead) and answers only
// with the pointer, as a finger would: it holds while the blade is over a section in its lane,
// slides toward the lane of the section ahead, lets go before a gap, and carves each section
// either through its end or until just before it (both award a perfect where the game gives
// one). It never writes the game's state.
//
// It sees the obstacles ahead as a player does, by where they stand and what kind they are:
// what its blade breaks anyway it ignores; it lets a spiral go at what a spiral breaks (a big
// one for walls and saws) when it has carved enough, else steers around; it steers around what
// nothing breaks (trees, iron, scales) and lifts the blade over what is low (nails).
//
// Below skill 1 it has a person's limits, in proportion to 1 - skill: it sees each obstacle a
// moment late, overshoots the lane it steers to and comes back, lifts the finger a little early
// or late, and now and then lets a spiral go (or lifts over nails) too late. At 1 it plays as
// well as it can; at 0.5 as a casual player.
class AutoPlayer : public engine::InputSource {
public:
    // Called before each frame, after the input of the last frame was cleared.
    void Feed(int64_t frame) override;

    // How well it plays, from 0 to 1 (the default). Its slips are drawn from a generator of its
    // own seeded with `seed` (the run's seed): the game's random stream is never touched, and a
    // run with the same seed and skill plays the same.
    void SetSkill(float skill, int32_t seed);
    float skill() const { return 1.0f - m_Slack; }

    // At skill 0, the longest of these limits (they scale with 1 - skill).
    static constexpr float kReactionSeconds = 0.9f; // an obstacle is seen up to this late
    static constexpr float kLateChance = 0.5f;      // share of obstacles met too late
    static constexpr float kLateSeconds = 1.2f;     // how late, at most
    static constexpr float kSteerOvershoot = 1.2f;  // world units past the lane steered to
    static constexpr float kLiftSlip = 2.0f;        // world units early or late a cut ends
    static constexpr float kPressSlip = 1.5f;       // world units early or late a cut starts
    static constexpr float kSlowerSwipe = 0.4f;     // part of the swipe speed lost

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
    // An obstacle is noticed somewhere between these distances ahead of the blade (fixed for
    // each obstacle): one noticed late may leave no time to grow a spiral or change lanes.
    static constexpr float kNoticeNear = 8.0f;
    static constexpr float kLookAhead = 44.0f;
    // Seconds in the menu before pressing start (from level 3 the menu waits for it).
    static constexpr float kMenuPause = 1.0f;
    // Past the finish gate the last spiral is dropped at least this far before the end of the
    // wood, onto the box under it (the later, the richer).
    static constexpr float kFinishDropBefore = 1.0f;

    // What the player makes of the obstacle nearest ahead in a lane.
    enum class Answer {
        None,         // nothing in the way, or the blade breaks it anyway
        LiftOver,     // low: a raised blade passes over it
        SpiralBreaks, // a spiral strong enough breaks it (Needed: 1 any, 2 a big one)
        SteerAround,  // nothing the player has breaks it
    };
    struct Threat {
        Answer answer = Answer::None;
        float front = 0.0f, back = 0.0f; // world z of its near and far side
        int32_t needed = 0;              // spiral strength that breaks it
        float late = 0.0f;               // seconds the player is late to let go or lift over
    };
    // The obstacle nearest ahead of `z` whose width reaches a blade at lane `x`.
    Threat ThreatAt(const ChiselScript& chisel, float x, float z);

private:
    // --- the finish ---
    // Where to lift while carving `target` past the gate (in finish mode), else `normal`.
    float FinishLiftAt(const SectionScript& target, float normal) const;
    // In SCRAPE_AGAIN: taps the offer's button once it is on screen, as a person taking it.
    void TakeScrapeAgainOffer();
    bool m_TappedOffer = false; // the scrape-again button was tapped in this offer
    int32_t m_OffersTaken = 0;  // offers taken in this level: each replay is aimed elsewhere

    // --- the fever ---
    // From level 4 a spiral longer than kFeverSpiral charges the fever, which starts if the
    // spiral is still being carved kFeverCharge seconds later: a player who knows it holds on
    // through a run long enough.
    static constexpr float kFeverSpiral = 24.0f;
    static constexpr float kFeverCharge = 3.0f;
    // Where to lift while carving `target` when the wood ahead in its lane runs on long enough
    // to carve the charge through, or a charge is under way: through the end of the section,
    // joined to the next one (never early); else `normal`.
    float FeverLiftAt(const ChiselScript& chisel, const SectionScript& target, float normal);
    // Where the wood in `target`'s lane runs on to without a gap (sections joined end to end).
    float RunEndZ(const SectionScript& target) const;
    engine::Ref<SectionScript> m_RunTarget; // the section whose run was measured last
    float m_RunEnd = 0.0f;

    struct Plan {
        SectionScript* target = nullptr; // the section to carve now or next
        bool inside = false;             // the blade is within the target's length
    };
    // The wood to carve now or next, in `lane` only when one is given.
    Plan Look(const ChiselScript& chisel, const float* lane = nullptr) const;
    // The lane to steer to instead of `x` to pass an obstacle between z0 and z1 (x itself when
    // no lane is clear): the nearest clear lane, one with wood first.
    float ClearLane(const ChiselScript& chisel, float x, float z0, float z1);
    // The obstacles of the track's elements, looked at again when the elements change.
    void SeeObstacles(const PathScript& path);
    // Everything remembered about the last track: places on it are world z, and a new track
    // starts again from the origin.
    void ForgetTrack();
    void PressStart(float dt);
    void Press();
    void Release();
    void MoveTo(engine::Vector2 position);

    bool m_Held = false;
    engine::Vector2 m_Pointer;
    engine::Ref<PathScript> m_Track; // the track the memories below belong to
    float m_HeldOverGap = 0.0f; // seconds the finger has been down without wood under the blade
    int64_t m_SectionsCarved = 0;
    engine::Ref<SectionScript> m_LastTarget;
    bool m_LiftEarly = false; // alternates: carve through the end, or lift just before it

    struct Seen {
        engine::Ref<PathObjectScript> obstacle;
        engine::Ref<engine::Collider> body; // its trigger: what the blade would meet
        float swing = 0.0f;                 // a saw's amplitude about x = 0
        float notice = kLookAhead;          // how far ahead it is noticed
        float reaction = 0.0f;              // seconds it is seen late (a slower player)
        float late = 0.0f;                  // seconds the player is late to answer it
    };
    std::vector<Seen> m_Obstacles;
    size_t m_SeenCount = 0;
    int32_t m_SeenFirst = 0, m_SeenLast = 0;
    float m_AvoidX = 0.0f; // the lane steered to while avoiding
    bool m_Avoiding = false;
    float m_AvoidUntilZ = 0.0f;
    float m_WaitUntilZ = -1e9f; // after letting a spiral go at an obstacle: finger up until here
    float m_MenuTime = 0.0f;

    // --- a person's limits (all zero at skill 1) ---
    // A number in [0, 1) fixed for an obstacle and a kind of slip (`salt`), from the seed.
    float Fixed01(int32_t id, uint32_t salt) const;
    // The next number in [-1, 1) of the player's own generator.
    float NextSlip();
    // Draws the slips of a new section to carve and of a new lane to steer to.
    void DrawSlips(const SectionScript* target, float wantX, float atX);
    float m_Slack = 0.0f; // 1 - skill
    uint32_t m_SlipSeed = 0;
    uint32_t m_SlipState = 1;
    float m_LiftSlip = 0.0f, m_PressSlip = 0.0f; // of the section carved now or next
    engine::Ref<SectionScript> m_SlipTarget;     // the section they were drawn for
    float m_AimGoal = 1e9f;                      // the lane the overshoot was drawn for
    float m_Overshoot = 0.0f;                    // world units past it, until it is reached
};
