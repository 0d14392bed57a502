#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/PersistentEvent.h"

#include <memory>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

class ButtonPressed;

// A button drawn with depth: while pressed its background sits down on its shadow; a release
// after a press on it (anywhere) is a click and runs ButtonClickEvent.
class ButtonScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::GameObject> Shadow;
    engine::Ref<engine::GameObject> Icon;
    engine::PersistentEvent ButtonClickEvent;
    engine::Ref<ButtonPressed> ThisButtonPressed;
    engine::Vector3 InitPos;

    // Instantly, or by growing a new icon over the old one as it shrinks (0.1 s).
    void ChangeSprite(const std::shared_ptr<engine::Sprite>& NewSprite, bool Instant);

protected:
    void Awake() override;
    void Update() override;
};
