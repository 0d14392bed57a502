#include "game/chisel/AutoPlayer.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/chisel/ChiselScript.h"
#include "game/chisel/JoystickScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/track/ComponentNames.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathScript.h"
#include "game/track/SectionScript.h"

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

} // namespace

AutoPlayer::Plan AutoPlayer::Look(const ChiselScript& chisel) const {
    Plan plan;
    LevelManagerScript* levels = LevelManagerScript::Instance();
    PathScript* path = levels ? levels->CurrentPath.get() : nullptr;
    engine::Transform* blade = chisel.ChiselTransform();
    if (!path || !blade) return plan;
    const Vector3 b = blade->position();

    // The wood under the blade in its own lane, if it still has some length left.
    SectionScript* under = chisel.CurrentSection.get();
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
    if (!playing || !blade) {
        Release();
        return;
    }
    const float dt = engine::Time::deltaTime > 0.0f ? engine::Time::deltaTime : 1.0f / 60.0f;
    const Vector3 b = blade->position();
    const Plan plan = Look(*chisel);
    SectionScript* target = plan.target;

    if (target != m_LastTarget.get() && target && plan.inside) {
        ++m_SectionsCarved;
        m_LiftEarly = (m_SectionsCarved % 2) == 0;
    }
    if (plan.inside) m_LastTarget = target;

    // Steering: how far the lateral target is from the lane of the wood we want.
    const float laneError = target ? LaneX(*target) - chisel->TargetPositionX : 0.0f;
    const bool mustSteer = target && std::fabs(laneError) > 0.25f;

    bool wantHold = false;
    if (target) {
        const float start = StartZ(*target), end = EndZ(*target);
        const bool inLane = std::fabs(LaneX(*target) - b.x) < 0.3f;
        if (plan.inside && inLane) {
            // Carving: stay down to the end, or lift within the last stretch (a perfect either
            // way where the section has an end piece); the release drops the spiral.
            const float liftAt =
                FinishLiftAt(*target, m_LiftEarly && target->HaveEnd ? end - 1.2f : end + 0.5f);
            wantHold = b.z < liftAt;
        } else if (!plan.inside && b.z >= start - kPressAhead && !mustSteer) {
            wantHold = true; // the wood starts right ahead: bite at its near end
        }
    }
    // A swipe needs the finger down; over a gap it must not stay down long, or the blade
    // enters the next section too deep.
    if (mustSteer) wantHold = m_HeldOverGap < kMaxHoldOverGap || plan.inside;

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
        pixels = engine::Mathf::Clamp(pixels, -kMaxSwipePixels, kMaxSwipePixels);
        MoveTo(m_Pointer + Vector2(pixels, 0.0f));
    }
}

// ---------------------------------------------------------------- the finish

float AutoPlayer::FinishLiftAt(const SectionScript& target, float normal) const {
    const GameScript* game = GameScript::Instance();
    if (!game || !game->FinishMode) return normal;
    // Not always the same box: where a person lets go changes from level to level.
    LevelManagerScript* levels = LevelManagerScript::Instance();
    const int32_t level = levels ? levels->CurrentLevel() : 1;
    return EndZ(target) - kFinishDropBefore - 9.0f * float(level % 3);
}

void AutoPlayer::TakeScrapeAgainOffer() {
    if (m_Held) {
        Release(); // the tap ends: the button takes the click
        return;
    }
    if (m_TappedOffer) return;
    for (engine::ui::Button* button : engine::FindObjectsOfType<engine::ui::Button>()) {
        engine::GameObject& go = button->gameObject();
        if (!go.activeInHierarchy() || !ComponentNames::Has(go, "ScrapeAgainButton", false))
            continue;
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&go.transform());
        if (!rect) continue;
        m_TappedOffer = true;
        m_Held = true;
        m_Pointer = rect->worldRect().center();
        engine::Input::PointerDown(m_Pointer);
        return;
    }
}
