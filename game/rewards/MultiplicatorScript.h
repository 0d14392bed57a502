#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {
class TextMesh;
}

// The score multiplicator: an "X" label above the chisel (the chisel places the node) that
// counts up while one long spiral is carved and drops back to 1 when it is released. Carving
// points are multiplied by its value.
class MultiplicatorScript : public engine::Component {
public:
    static inline engine::Ref<MultiplicatorScript> Instance;
    // Raised by AddToMultiplicator with one more than the value just set.
    static inline engine::Event<int32_t> MultiplicatorValueChange;

    engine::Ref<engine::TextMesh> MultiplicatorText;
    int32_t Multiplicator = 1; // 1 or more

    void AddToMultiplicator(int32_t Value);
    void SetMultiplicator(int32_t Value);
    void ResetMultiplicator();
    int32_t GetMultiplicator() const { return Multiplicator; }
    void ShowMultiplicator();
    void HideMultiplicator();
    void PlayAnimation();
    // The label relative to this node, by the timed animations.
    void Scale(float Scale, float SmoothTime, float Delay);
    void Rotate(engine::Vector3 Orientation, float SmoothTime, float Delay);
    void Move(engine::Vector3 Destination, float SmoothTime, float Delay);

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
