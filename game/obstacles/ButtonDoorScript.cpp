/*
 * Turns a touch into an opened gate: the trigger callback goes straight to PushButton, which moves
 * the button, spawns the optional effect and then calls Open. The collider is not examined, so
 * whatever enters counts.
 */
#include "game/obstacles/ButtonDoorScript.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Instantiate.h"
#include "game/obstacles/GateScript.h"
#include "game/utilities/MyLib.h"

void ButtonDoorScript::OnTriggerEnter(engine::Collider&) {
    PushButton();
}

void ButtonDoorScript::PushButton() {
    MyLib::MoveObjectFrom(gameObject(), engine::Vector3(0.0f, -c_PressDepth, 0.0f),
                          transform().parent(), 0.1f, 0.0f);
    if (ExplosionRef) {
        engine::GameObject& effect = engine::Instantiate(*ExplosionRef, transform().position(),
                                                         transform().rotation(), nullptr);
        // A button may be pressed again and again; its puffs do not pile up.
        engine::Destroy(effect, c_EffectLifeTime);
    }
    // With no Gate set, the press still moves the button and shows its effect.
    if (GateScript* gate = Gate.get()) gate->Open();
}
