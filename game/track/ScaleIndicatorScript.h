#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The needle of the scale obstacle: it turns with the height of its plate above a reference.
class ScaleIndicatorScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> Reference;
    float Factor = 1.0f;
    float PreviousPosY = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    float Height() const;
};
