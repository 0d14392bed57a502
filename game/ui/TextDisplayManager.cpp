/*
 * Copies the template to the given position without rotation and writes size and text into a
 * TextMesh found in the copy. Without a template nothing is created. A copy without a TextMesh
 * keeps its look.
 */
#include "game/ui/TextDisplayManager.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/TextMesh.h"

void TextDisplayManager::Display(const std::string& _ScoreText, engine::Vector3 _Position,
                                 int _FontSize) {
    const engine::GameObject* prefab = TextObjectRef.get();
    if (!prefab) return;
    engine::GameObject& text =
        engine::Instantiate(*prefab, _Position, engine::Quaternion::identity(), nullptr);
    if (auto* label = text.GetComponentInChildren<engine::TextMesh>(true)) {
        label->fontSize = _FontSize;
        label->text = _ScoreText;
    }
}
