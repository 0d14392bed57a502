#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

// Put on a track element where a small box pattern is to appear: when the element is created
// it drops its editor placeholders and creates a one-row or three-row pattern drawn at random.
class MiniLootBoxCreatorScript : public engine::Component {
public:
    bool OneRaw = true;
    bool ThreeRaw = false;
    std::vector<engine::Ref<engine::GameObject>> PatternsOneRawRef;
    std::vector<engine::Ref<engine::GameObject>> PatternsThreeRawRef;
    std::vector<engine::Ref<engine::GameObject>> PatternsOneLargeRawRef;
    engine::Ref<engine::GameObject> CurrentPattern;

    void RemoveMarks();
    void CreateOneRawPattern();
    void CreateThreeRawPattern();

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void CreatePattern(const std::vector<engine::Ref<engine::GameObject>>& list);
};
