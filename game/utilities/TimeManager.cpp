#include "game/utilities/TimeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

void TimeManager::Init() {
    initFixedDeltaTime = engine::Time::fixedDeltaTime;
}

void TimeManager::StartSlowMotion(float SlowMoFactor, float TimeToSlowDown) {
    if (TimeToSlowDown <= 0.0f) {
        engine::Log::Error("TimeToSlowDown can't be <= 0");
        return;
    }
    slowMotionFactor = SlowMoFactor;
    slowDownTime = TimeToSlowDown;
    targetTimeScale = SlowMoFactor;
    timeForReaching = TimeToSlowDown;
    Running = true;
}

void TimeManager::StopSlowMotion(float TimeToSlowUp) {
    if (TimeToSlowUp <= 0.0f) {
        engine::Log::Error("TimeToSlowUp can't be <= 0");
        return;
    }
    slowUpTime = TimeToSlowUp;
    targetTimeScale = 1.0f;
    timeForReaching = TimeToSlowUp;
    Running = true;
}

void TimeManager::SetTimeScale(float newTimeScale) {
    // Used before Init (a scene without the game controller): the physics step in force now is
    // the one to scale.
    if (initFixedDeltaTime <= 0.0f) Init();
    engine::Time::timeScale = newTimeScale;
    // A stopped clock has no inverse; tweens then stand still with the game.
    engine::TweenManager::timeScale = newTimeScale > 0.0f ? 1.0f / newTimeScale : 1.0f;
    engine::Time::fixedDeltaTime = initFixedDeltaTime * newTimeScale;
}

void TimeManager::Update() {
    if (!Running) return;
    const float step = engine::Time::deltaTime / timeForReaching;
    const float current = engine::Time::timeScale;
    float next = current - engine::Mathf::Sign(current - targetTimeScale) * step;
    if (std::fabs(next - targetTimeScale) <= 0.02f) {
        next = targetTimeScale;
        Running = false;
    }
    SetTimeScale(next);
}
