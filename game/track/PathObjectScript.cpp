#include "game/track/PathObjectScript.h"

#include "engine/core/Transform.h"
#include "game/track/PathElementScript.h"

void PathObjectScript::Awake() {
    // Its own object first, as the nearest of its ancestors (an element root may carry one).
    _path = GetComponentInParent<PathElementScript>(true);
}

float PathObjectScript::EndPos() const {
    const PathElementScript* element = _path.get();
    if (!element) return 0.0f;
    return element->EndPos + element->transform().position().z;
}
