/*
 * Plays a haptic pattern unless the player's setting or a running hold-off blocks it.
 */
#include "game/environment/VibrationsScript.h"

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "game/flow/GameScript.h"

void VibrationsScript::Vibrate(HapticTypes type, float RequestWait) {
    GameScript* game = GameScript::Instance();
    if (game && !game->Vibration()) return;
    const float now = float(engine::Time::time);
    if (now <= TimeToWait) return;
    // A wait of 0.5 asked at time 10 blocks requests up to and including 10.5; a request without a
    // wait leaves the deadline alone.
    if (RequestWait > 0.0f) TimeToWait = now + RequestWait;
    ++PlayedCount;
    LastPlayed = type;
    engine::Haptics::Play(static_cast<engine::HapticPattern>(type));
}

void VibrationsScript::Reset() {
    TimeToWait = 0.0f;
    PlayedCount = 0;
    LastPlayed = HapticTypes::None;
}
