#include "game/chisel/AutoPlayer.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/chisel/ChiselScript.h"
#include "game/chisel/JoystickScript.h"
#include "game/chisel/SpiralScrit.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/obstacles/IBreakable.h"
#include "game/obstacles/SawScript.h"
#include "game/track/ComponentNames.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathObjectScript.h"
#include "game/track/PathScript.h"
#include "game/track/SectionScript.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

// Where a finger rests when it touches the screen: the lower middle.
Vector2 RestPoint() {
    return Vector2(float(engine::Screen::width) * 0.5f, float(engine::Screen::height) * 0.3f);
}

float StartZ(const SectionScript& s) {
    return s.transform().position().z;
}
float EndZ(const SectionScript& s) {
    return s.transform().position().z + s.Lenght;
}
float LaneX(const SectionScript& s) {
    return s.transform().position().x;
}

// Half the width of what the blade meets (its front trigger is 1.4 wide).
constexpr float kBladeHalfWidth = 0.75f;
// Obstacles whose top is below this pass under a raised blade.
constexpr float kLowTop = 0.5f;
constexpr float kLanes[] = {-3.0f, 0.0f, 3.0f};

// A number in [0, 1) fixed for each obstacle (the same on every run of the same track).
float Hash01(int32_t id) {
    uint32_t h = uint32_t(id) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h >> 8) / float(1u << 24);
}

// One step of a 32-bit mix (a good spread of nearby inputs).
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

} // namespace

void AutoPlayer::SetSkill(float skill, int32_t seed) {
    m_Slack = 1.0f - engine::Mathf::Clamp(skill, 0.0f, 1.0f);
    m_SlipSeed = Mix(uint32_t(seed) ^ 0x5bd1e995u);
    m_SlipState = m_SlipSeed | 1u;
}

float AutoPlayer::Fixed01(int32_t id, uint32_t salt) const {
    return float(Mix(Mix(uint32_t(id) ^ m_SlipSeed) + salt * 0x9e3779b9u) >> 8) / float(1u << 24);
}

float AutoPlayer::NextSlip() {
    // xorshift32: the player's own stream, apart from the game's.
    m_SlipState ^= m_SlipState << 13;
    m_SlipState ^= m_SlipState >> 17;
    m_SlipState ^= m_SlipState << 5;
    return float(m_SlipState >> 8) / float(1u << 23) - 1.0f;
}

void AutoPlayer::SeeObstacles(const PathScript& path) {
    const auto& elements = path.PathElements;
    const int32_t first =
        elements.empty() || !elements.front() ? 0 : elements.front()->GetInstanceID();
    const int32_t last =
        elements.empty() || !elements.back() ? 0 : elements.back()->GetInstanceID();
    if (elements.size() == m_SeenCount && first == m_SeenFirst && last == m_SeenLast) return;
    m_SeenCount = elements.size();
    m_SeenFirst = first;
    m_SeenLast = last;
    m_Obstacles.clear();
    // Each obstacle is known by its place in the track (its element's index, its order in the
    // element), not by its object id: ids shift whenever any object is created before the track,
    // which would make the same level meet a different player.
    int32_t elementIndex = 0;
    for (const engine::Ref<PathElementScript>& element : elements) {
        ++elementIndex;
        if (!element) continue;
        int32_t order = 0;
        for (PathObjectScript* obstacle : element->GetComponentsInChildren<PathObjectScript>()) {
            Seen seen;
            seen.obstacle = obstacle;
            seen.body = obstacle->GetComponent<engine::Collider>();
            if (const SawScript* saw = dynamic_cast<const SawScript*>(obstacle))
                seen.swing = std::fabs(saw->Amplitude);
            const int32_t id = elementIndex * 64 + order++;
            seen.notice = kNoticeNear + (kLookAhead - kNoticeNear) * Hash01(id);
            if (m_Slack > 0.0f) {
                seen.reaction = m_Slack * kReactionSeconds * (0.35f + 0.65f * Fixed01(id, 1));
                if (Fixed01(id, 2) < m_Slack * kLateChance)
                    seen.late = m_Slack * kLateSeconds * (0.3f + 0.7f * Fixed01(id, 3));
            }
            m_Obstacles.push_back(std::move(seen));
        }
    }
}

void AutoPlayer::ForgetTrack() {
    m_HeldOverGap = 0.0f;
    m_SectionsCarved = 0;
    m_LastTarget = nullptr;
    m_LiftEarly = false;
    m_Obstacles.clear();
    m_SeenCount = 0;
    m_SeenFirst = m_SeenLast = 0;
    m_AvoidX = 0.0f;
    m_Avoiding = false;
    m_AvoidUntilZ = 0.0f;
    m_WaitUntilZ = -1e9f;
    m_SlipTarget = nullptr;
    m_LiftSlip = m_PressSlip = 0.0f;
    m_AimGoal = 1e9f;
    m_Overshoot = 0.0f;
}

AutoPlayer::Threat AutoPlayer::ThreatAt(const ChiselScript& chisel, float x, float z) {
    Threat nearest;
    float nearestFront = engine::Mathf::Infinity;
    const float speed = chisel.GetSpeed();
    for (const Seen& seen : m_Obstacles) {
        PathObjectScript* obstacle = seen.obstacle.get();
        engine::Collider* body = seen.body.get();
        // Broken obstacles put their trigger away (or are gone).
        if (!obstacle || !body || !body->enabled() || !body->gameObject().activeInHierarchy())
            continue;
        IBreakable* breakable = dynamic_cast<IBreakable*>(obstacle);
        if (!breakable) continue;
        const engine::Bounds box = body->bounds();
        const float front = box.min().z, back = box.max().z;
        // A slower player sees it later: the blade has come on while it reacts.
        const float notice = seen.notice - seen.reaction * speed;
        if (back < z - 0.5f || front > z + notice || front >= nearestFront) continue;
        // A saw is seen swinging across its whole amplitude.
        const float left = seen.swing > 0.0f ? -seen.swing - box.extents.x : box.min().x;
        const float right = seen.swing > 0.0f ? seen.swing + box.extents.x : box.max().x;
        if (right < x - kBladeHalfWidth || left > x + kBladeHalfWidth) continue;
        Threat t;
        t.front = front;
        t.back = back;
        t.needed = breakable->Resistance();
        t.late = seen.late;
        ChiselScript& blade = const_cast<ChiselScript&>(chisel);
        if (chisel.Strength >= t.needed || breakable->IsForceBreaker(blade))
            continue; // the blade breaks it anyway (fever, ramps)
        if (box.max().y < kLowTop)
            t.answer = Answer::LiftOver;
        else if (t.needed <= 2)
            t.answer = Answer::SpiralBreaks;
        else
            t.answer = Answer::SteerAround;
        nearest = t;
        nearestFront = front;
    }
    return nearest;
}

float AutoPlayer::ClearLane(const ChiselScript& chisel, float x, float z0, float z1) {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    PathScript* path = levels ? levels->CurrentPath.get() : nullptr;
    float best = x, bestScore = engine::Mathf::Infinity;
    for (float lane : kLanes) {
        if (std::fabs(lane - x) < 0.5f) continue;
        const Threat t = ThreatAt(chisel, lane, z0);
        if (t.answer != Answer::None && t.front < z1 + 2.0f) continue;
        bool wood = false;
        if (path)
            for (const engine::Ref<PathElementScript>& element : path->PathElements)
                if (element)
                    for (const engine::Ref<SectionScript>& s : element->Sections)
                        if (s && std::fabs(LaneX(*s) - lane) < 0.5f && StartZ(*s) <= z1 &&
                            EndZ(*s) >= z0)
                            wood = true;
        const float score = std::fabs(lane - x) + (wood ? 0.0f : 10.0f);
        if (score < bestScore) {
            bestScore = score;
            best = lane;
        }
    }
    return best;
}

void AutoPlayer::PressStart(float dt) {
    // From level 3 the menu waits for the start button. The main menu's button is not built
    // yet; pressing it is the game controller's StartGame, which is what the player asks for.
    m_MenuTime += dt;
    if (m_MenuTime < kMenuPause) return;
    m_MenuTime = 0.0f;
    if (GameScript* game = GameScript::Instance()) game->StartGame();
}

AutoPlayer::Plan AutoPlayer::Look(const ChiselScript& chisel, const float* lane) const {
    Plan plan;
    LevelManagerScript* levels = LevelManagerScript::Instance();
    PathScript* path = levels ? levels->CurrentPath.get() : nullptr;
    engine::Transform* blade = chisel.ChiselTransform();
    if (!path || !blade) return plan;
    const Vector3 b = blade->position();

    // The wood under the blade in its own lane, if it still has some length left.
    SectionScript* under = chisel.CurrentSection.get();
    if (under && lane && std::fabs(LaneX(*under) - *lane) > 0.5f) under = nullptr;
    if (under && std::fabs(LaneX(*under) - b.x) < 0.3f && b.z >= StartZ(*under) - 0.5f &&
        b.z < EndZ(*under)) {
        plan.target = under;
        plan.inside = b.z >= StartZ(*under);
        return plan;
    }
    // Otherwise the next wood ahead: the nearest start, then the nearest lane.
    float bestZ = engine::Mathf::Infinity, bestX = engine::Mathf::Infinity;
    for (const engine::Ref<PathElementScript>& element : path->PathElements) {
        if (!element) continue;
        for (const engine::Ref<SectionScript>& ref : element->Sections) {
            SectionScript* s = ref.get();
            if (!s || s->Lenght <= 0.0f) continue;
            if (lane && std::fabs(LaneX(*s) - *lane) > 0.5f) continue;
            // Too little left to be worth starting a cut.
            if (EndZ(*s) < b.z + 2.0f) continue;
            const float start = std::max(StartZ(*s), b.z);
            const float dx = std::fabs(LaneX(*s) - b.x);
            if (start < bestZ - 0.5f || (std::fabs(start - bestZ) <= 0.5f && dx < bestX)) {
                bestZ = start;
                bestX = dx;
                plan.target = s;
            }
        }
    }
    if (plan.target) plan.inside = b.z >= StartZ(*plan.target);
    return plan;
}

void AutoPlayer::Press() {
    if (m_Held) return;
    m_Held = true;
    m_Pointer = RestPoint();
    engine::Input::PointerDown(m_Pointer);
}

void AutoPlayer::Release() {
    if (!m_Held) return;
    m_Held = false;
    engine::Input::PointerUp(m_Pointer);
}

void AutoPlayer::MoveTo(Vector2 position) {
    position.x = engine::Mathf::Clamp(position.x, 0.0f, float(engine::Screen::width));
    if (position == m_Pointer) return;
    m_Pointer = position;
    engine::Input::PointerMove(m_Pointer);
}

void AutoPlayer::Feed(int64_t frame) {
    (void)frame;
    GameStateManager* states = GameStateManager::Instance();
    LevelManagerScript* levels = LevelManagerScript::Instance();
    ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr;
    const GameState state = states ? states->CurrentState() : GameState::START;
    if (state == GameState::SCRAPE_AGAIN) {
        TakeScrapeAgainOffer();
        return;
    }
    m_TappedOffer = false;
    const bool playing = state == GameState::PLAY || state == GameState::FINISH;
    engine::Transform* blade = chisel ? chisel->ChiselTransform() : nullptr;
    const float dt = engine::Time::deltaTime > 0.0f ? engine::Time::deltaTime : 1.0f / 60.0f;
    if (state == GameState::IDLE) m_OffersTaken = 0;
    if (state == GameState::IDLE && chisel)
        PressStart(dt);
    else
        m_MenuTime = 0.0f;
    if (!playing || !blade) {
        Release();
        return;
    }
    const Vector3 b = blade->position();
    if (PathScript* path = levels->CurrentPath.get()) {
        // The next level (or the same one again) lays a new track.
        if (path != m_Track.get()) {
            ForgetTrack();
            m_Track = path;
        }
        SeeObstacles(*path);
    }
    Plan plan = Look(*chisel);
    SectionScript* target = plan.target;

    if (target != m_LastTarget.get() && target && plan.inside) {
        ++m_SectionsCarved;
        m_LiftEarly = (m_SectionsCarved % 2) == 0;
    }
    if (plan.inside) m_LastTarget = target;

    // While going round an obstacle, the wood that counts is the wood in the lane steered to.
    if (m_Avoiding && b.z > m_AvoidUntilZ) m_Avoiding = false;
    if (m_Avoiding) {
        plan = Look(*chisel, &m_AvoidX);
        target = plan.target;
    }
    // The obstacle ahead in the lane the blade is heading for.
    const float laneX = m_Avoiding ? m_AvoidX : (target ? LaneX(*target) : chisel->TargetPositionX);
    Threat threat = ThreatAt(*chisel, laneX, b.z);
    bool letGo = false;    // let the spiral go now
    bool liftOver = false; // keep the blade up over something low
    if (threat.answer == Answer::SpiralBreaks) {
        SpiralScrit* spiral = chisel->CurrentSpiral.get();
        const float carved = spiral ? spiral->GetTotalLenght() : 0.0f;
        const float radius = spiral ? spiral->GetRadius() : 0.0f;
        // Let go a little before the obstacle, so the spiral rolls into it ahead of the blade.
        const float lead = 2.5f + 2.0f * radius;
        const float toGo = threat.front - b.z - lead;
        const int32_t strength = spiral ? spiral->Strength : 0;
        const float stillToCarve =
            threat.needed >= 2 ? chisel->BigSpiralLenght + 1.0f - carved : 3.0f - carved;
        const bool strongEnough = spiral && strength >= threat.needed && carved > 2.0f;
        const bool canGrow = target && plan.inside && std::fabs(LaneX(*target) - b.x) < 0.3f &&
                             EndZ(*target) >= threat.front - lead && stillToCarve < toGo;
        if (strongEnough || canGrow) {
            if (toGo <= -threat.late * chisel->GetSpeed()) letGo = true;
        } else {
            threat.answer = Answer::SteerAround; // no spiral for it in time: go round it
        }
    }
    if (threat.answer == Answer::LiftOver)
        liftOver = b.z > threat.front - (0.4f - threat.late) * chisel->GetSpeed() - 1.0f;
    if (threat.answer == Answer::SteerAround) {
        const float clear = ClearLane(*chisel, laneX, threat.front - 2.0f, threat.back + 2.0f);
        if (std::fabs(clear - laneX) > 0.5f) {
            m_Avoiding = true;
            m_AvoidX = clear;
            m_AvoidUntilZ = threat.back + 1.0f;
            plan = Look(*chisel, &m_AvoidX);
            target = plan.target;
        }
    }
    if (letGo) m_WaitUntilZ = threat.back + 0.5f;
    // Steering: how far the lateral target is from the lane of the wood we want.
    const float wantX = m_Avoiding ? m_AvoidX : (target ? LaneX(*target) : chisel->TargetPositionX);
    if (m_Slack > 0.0f) DrawSlips(target, wantX, chisel->TargetPositionX);
    const float laneError = wantX + m_Overshoot - chisel->TargetPositionX;
    const bool mustSteer = (target || m_Avoiding) && std::fabs(laneError) > 0.25f;

    bool wantHold = false;
    if (target) {
        const float start = StartZ(*target), end = EndZ(*target);
        const bool inLane = std::fabs(LaneX(*target) - b.x) < 0.3f;
        if (plan.inside && inLane) {
            // Carving: stay down to the end, or lift within the last stretch (a perfect either
            // way where the section has an end piece); the release drops the spiral.
            const float liftAt = FinishLiftAt(
                *target, FeverLiftAt(*chisel, *target,
                                     m_LiftEarly && target->HaveEnd ? end - 1.2f : end + 0.5f));
            wantHold = b.z < liftAt + m_LiftSlip;
        } else if (!plan.inside && b.z >= start - kPressAhead - m_PressSlip && !mustSteer) {
            wantHold = true; // the wood starts right ahead: bite at its near end
        }
    }
    // A swipe needs the finger down; over a gap it must not stay down long, or the blade
    // enters the next section too deep.
    if (mustSteer) wantHold = m_HeldOverGap < kMaxHoldOverGap || plan.inside;
    if (letGo || liftOver || b.z < m_WaitUntilZ) wantHold = false;

    if (m_Held && !chisel->CurrentSection) m_HeldOverGap += dt;
    if (!m_Held) m_HeldOverGap = 0.0f;

    if (wantHold && !m_Held) {
        Press();
        return; // the first frame of a gesture moves nothing
    }
    if (!wantHold) {
        Release();
        return;
    }
    if (mustSteer) {
        // The joystick turns pixels into world units with the frame time and the screen height.
        const JoystickScript* joystick = JoystickScript::Instance.get();
        const float gain = joystick ? joystick->AmplitudeFactor : 1.0f;
        float pixels = laneError * float(engine::Screen::height) / (dt * gain);
        const float fastest = kMaxSwipePixels * (1.0f - kSlowerSwipe * m_Slack);
        pixels = engine::Mathf::Clamp(pixels, -fastest, fastest);
        // At the screen's edge a finger has no room left: it lifts and grips again mid-screen.
        const float room = pixels < 0.0f ? m_Pointer.x : float(engine::Screen::width) - m_Pointer.x;
        if (room < 1.0f) {
            Release();
            return;
        }
        MoveTo(m_Pointer + Vector2(pixels, 0.0f));
    }
}

// ---------------------------------------------------------------- a person's limits

void AutoPlayer::DrawSlips(const SectionScript* target, float wantX, float atX) {
    if (target != m_SlipTarget.get()) {
        m_SlipTarget = const_cast<SectionScript*>(target);
        m_LiftSlip = m_Slack * kLiftSlip * NextSlip();
        m_PressSlip = m_Slack * kPressSlip * NextSlip();
    }
    // A new lane to steer to: the finger goes past it, then comes back once it is there.
    if (std::fabs(wantX - m_AimGoal) > 0.5f) {
        m_AimGoal = wantX;
        const float away = wantX - atX;
        m_Overshoot = std::fabs(away) > 0.5f
                          ? std::copysign(m_Slack * kSteerOvershoot * std::fabs(NextSlip()), away)
                          : 0.0f;
    } else if (std::fabs(wantX + m_Overshoot - atX) <= 0.25f) {
        m_Overshoot = 0.0f;
    }
}

// ---------------------------------------------------------------- the fever

float AutoPlayer::RunEndZ(const SectionScript& target) const {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    PathScript* path = levels ? levels->CurrentPath.get() : nullptr;
    float end = EndZ(target);
    if (!path) return end;
    // Wood that starts where the last ends (within the joint's slack) carries the cut on.
    for (bool longer = true; longer;) {
        longer = false;
        for (const engine::Ref<PathElementScript>& element : path->PathElements) {
            if (!element) continue;
            for (const engine::Ref<SectionScript>& ref : element->Sections) {
                const SectionScript* s = ref.get();
                if (!s || std::fabs(LaneX(*s) - LaneX(target)) > 0.5f) continue;
                if (StartZ(*s) <= end + 0.5f && EndZ(*s) > end + 0.01f) {
                    end = EndZ(*s);
                    longer = true;
                }
            }
        }
    }
    return end;
}

float AutoPlayer::FeverLiftAt(const ChiselScript& chisel, const SectionScript& target,
                              float normal) {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    const GameScript* game = GameScript::Instance();
    const engine::Transform* blade = chisel.ChiselTransform();
    if (!levels || levels->CurrentLevel() < 4 || chisel.IsFeverON() || !blade ||
        (game && game->FinishMode))
        return normal;
    const float through = EndZ(target) + 0.5f;
    if (chisel.FeverEffect) return std::max(normal, through); // the charge is under way
    // The run is measured once per section: its wood is laid well before the blade gets there.
    if (m_RunTarget.get() != &target) {
        m_RunTarget = const_cast<SectionScript*>(&target);
        m_RunEnd = RunEndZ(target);
    }
    const SpiralScrit* spiral = chisel.CurrentSpiral.get();
    const float carved = spiral ? spiral->GetTotalLenght() : 0.0f;
    // The spiral still to grow, then the charge at the speed the blade has now (it only gains),
    // and a piece of slack.
    const float needed =
        std::max(0.0f, kFeverSpiral - carved) + kFeverCharge * chisel.GetSpeed() + 2.0f;
    return m_RunEnd - blade->position().z >= needed ? std::max(normal, through) : normal;
}

// ---------------------------------------------------------------- the finish

float AutoPlayer::FinishLiftAt(const SectionScript& target, float normal) const {
    const GameScript* game = GameScript::Instance();
    if (!game || !game->FinishMode) return normal;
    // Not always the same box: where a person lets go changes from level to level.
    LevelManagerScript* levels = LevelManagerScript::Instance();
    const int32_t level = levels ? levels->CurrentLevel() : 1;
    // A replayed finish is aimed at another box than the one that offered it (the jackpot, three
    // times deeper on a replay, lies at the far end).
    return EndZ(target) - kFinishDropBefore - 9.0f * float((level + m_OffersTaken) % 3);
}

void AutoPlayer::TakeScrapeAgainOffer() {
    if (m_Held) {
        Release(); // the tap ends: the button takes the click
        return;
    }
    if (m_TappedOffer) return;
    for (engine::ui::Button* button : engine::FindObjectsOfType<engine::ui::Button>()) {
        engine::GameObject& go = button->gameObject();
        if (!go.activeInHierarchy()) continue;
        // The offer is the button itself or a parent holding it.
        bool offer = false;
        for (engine::Transform* t = &go.transform(); t && !offer; t = t->parent())
            offer = ComponentNames::Has(t->gameObject(), "ScrapeAgainButton", false);
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&go.transform());
        if (!offer || !rect) continue;
        m_TappedOffer = true;
        ++m_OffersTaken;
        m_Held = true;
        m_Pointer = rect->worldRect().center();
        engine::Input::PointerDown(m_Pointer);
        return;
    }
}
