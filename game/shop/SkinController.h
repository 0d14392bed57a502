#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameState.h"

#include <cstdint>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Skin;

// The chisel's look: the skin object inside the skin container. It starts with the default
// skin and renews it on every return to the main menu. Choosing the skin bought in the shop
// comes with the shop.
class SkinController : public engine::Component {
public:
    static inline engine::Ref<SkinController> Instance;

    int32_t m_LabelId = 0;
    engine::Ref<engine::GameObject> m_SkinContainer;
    engine::Ref<Skin> m_DefaultSkin; // template

    engine::Transform* ActiveContainer() const;
    // A null container is ignored.
    void SetActiveContainer(engine::Transform* value);
    Skin* ActiveSkin() const { return m_CurrentChiselSkin.get(); }
    // A null skin is ignored; otherwise the skin shown so far is destroyed.
    void SetActiveSkin(Skin* value);

    void InitDefaultSkin();
    void RemoveExistingSkin();
    void OnGameStateChanged(GameState _NewGameState);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }

private:
    engine::Ref<Skin> m_CurrentChiselSkin;
};
