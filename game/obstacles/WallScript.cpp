/*
 * Knocks a wall down once: it switches off the intact model and the trigger, plays the effects,
 * passes the break on to the walls in Friends, then counts and announces its own break and
 * schedules the destruction of its object. Linked walls are therefore counted and announced before
 * the wall that was hit.
 */
#include "game/obstacles/WallScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/chisel/Breaker.h"
#include "game/environment/FxManager.h"
#include "game/environment/SoundManager.h"
#include "game/environment/VibrationsScript.h"
#include "game/obstacles/ObstacleStats.h"

void WallScript::Awake() {
    BreakableObstacle::Awake();
    m_TextPlaceHolder = transform().Find("TextPlaceHolder");
    Trigger = GetComponent<engine::BoxCollider>();
}

void WallScript::Break(Breaker& _Breaker) {
    // The guard also stops friends that list each other from breaking back and forth.
    if (IsBroke) return;
    // Must be set before the loop over Friends: if A and B list each other, A breaks B, and B's
    // call back to A returns at once.
    IsBroke = true;
    if (UnbrokenWall) UnbrokenWall->SetActive(false);
    if (Trigger) Trigger->SetEnabled(false);
    if (FxManager* fx = FxManager::Instance()) fx->BreakWall(transform());
    VibrationsScript::Vibrate(HapticTypes::MediumImpact, 0.1f);
    for (const engine::Ref<WallScript>& friendWall : Friends)
        if (WallScript* wall = friendWall.get(); wall && wall != this) wall->Break(_Breaker);
    ObstacleStats::CountBreak("wall");
    Breaker::OnBreak.Invoke(_Breaker, *this);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(Sounds::WALL_DESTRUCTION, transform().position(), 1.0f,
                         1.0f + engine::Random::Range(-0.2f, 0.2f));
    // The delayed call tests this Ref when it fires, so an object already destroyed by then is
    // left alone.
    engine::Ref<engine::GameObject> self = &gameObject();
    engine::Tweens::DelayedCall(
        ResetDelay,
        [self] {
            if (self) engine::Destroy(*self);
        },
        true);
}
