/*
 * Looks up the pointer among its children once, in Awake.
 */
#include "game/ui/Turntable.h"

#include "engine/core/GameObject.h"
#include "game/ui/TurntablePointer.h"

void Turntable::Awake() {
    m_Pointer = GetComponentInChildren<TurntablePointer>(true);
}
