#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class EndOfTheRoadScript;
class LootBoxPatternScript;

// The finish gate: when its element is created it lays out one box pattern behind it (the
// pattern of the gate it replaces, on a replayed finish); the chisel driving through it ends
// the carving (OnFinishLine, then FINISH); a spiral drifting through it floats away upward.
class FinishLineScript : public engine::Component {
public:
    static inline engine::Event<> OnFinishLine;
    // The gate created last in the current level; the track clears it for every new track.
    static inline engine::Ref<FinishLineScript> CurrentFinishLine;

    std::vector<engine::Ref<engine::GameObject>> LootBoxPatterns;
    std::vector<engine::Ref<engine::GameObject>> GoldLootBoxPatterns;
    std::vector<engine::Ref<engine::GameObject>> DeadlyLootBoxPatterns;
    std::vector<engine::Ref<engine::GameObject>> TESTINGLootBoxPatterns;
    engine::Ref<LootBoxPatternScript> CurrentPattern;

    // The gold list on bonus levels of cohort "Chests", else the ordinary one.
    const std::vector<engine::Ref<engine::GameObject>>& CurrentLootBoxPatterns() const;

    void CreateLootBoxes();
    void CreateLootBoxes(const std::string& Name);
    void CreateLootBoxes(engine::GameObject* LootBoxesRef);
    void ResizeJackPot(float Scale);
    void DisableFinishLine();
    void EnableFinishLine();
    void FireConfettis();

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    bool ReceivesUpdates() const override { return false; }

private:
    EndOfTheRoadScript* GetEndOfTheRoad() const;
};
