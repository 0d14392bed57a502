/*
 * Turns its object about its own x axis by the height gained since the last update times Factor,
 * measuring from world zero when Reference is empty.
 */
#include "game/track/ScaleIndicatorScript.h"

#include "engine/core/Transform.h"

float ScaleIndicatorScript::Height() const {
    const float reference = Reference ? Reference->transform().position().y : 0.0f;
    return transform().position().y - reference;
}

void ScaleIndicatorScript::Awake() {
    PreviousPosY = Height();
}

void ScaleIndicatorScript::Update() {
    const float height = Height();
    transform().Rotate(engine::Vector3::right(), (height - PreviousPosY) * Factor,
                       engine::Space::Self);
    PreviousPosY = height;
}
