#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/flow/SingletonMB.h"

#include <string>

namespace engine {
class GameObject;
}

// Floating 3D texts (a score over the track) made from one template.
class TextDisplayManager : public SingletonMB<TextDisplayManager> {
public:
    engine::Ref<engine::GameObject> TextObjectRef; // template carrying a TextMesh

    void Display(const std::string& _ScoreText, engine::Vector3 _Position, int _FontSize);

protected:
    bool ReceivesUpdates() const override { return false; }
};
