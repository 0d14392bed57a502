#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PathElementScript;

// Base of every obstacle laid on a track element. It knows its element so that a crash can
// report where the obstacle ends (the revive puts the chisel past that z).
class PathObjectScript : public engine::Component {
public:
    // The element's EndPos plus the element's world z; 0 without an element.
    float EndPos() const;

protected:
    void Awake() override;

    engine::Ref<PathElementScript> _path;
};
