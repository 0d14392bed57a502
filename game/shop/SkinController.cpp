#include "game/shop/SkinController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Instantiate.h"
#include "game/flow/GameStateManager.h"
#include "game/shop/Skin.h"

void SkinController::Awake() {
    Instance = this;
    // A skin already standing in the container (the template's own) counts as the current one.
    if (m_SkinContainer) m_CurrentChiselSkin = m_SkinContainer->GetComponentInChildren<Skin>(true);
    if (!m_CurrentChiselSkin) InitDefaultSkin();
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { OnGameStateChanged(s); });
}

void SkinController::OnDestroy() {
    GameStateManager::OnGameStateChanged.Remove(this);
    if (Instance.get() == this) Instance = nullptr;
}

engine::Transform* SkinController::ActiveContainer() const {
    return m_SkinContainer ? &m_SkinContainer->transform() : nullptr;
}

void SkinController::SetActiveContainer(engine::Transform* value) {
    if (!value) return;
    m_SkinContainer = &value->gameObject();
}

void SkinController::SetActiveSkin(Skin* value) {
    if (!value) return;
    if (Skin* current = m_CurrentChiselSkin.get(); current && current != value)
        engine::Destroy(current->gameObject());
    m_CurrentChiselSkin = value;
}

void SkinController::InitDefaultSkin() {
    RemoveExistingSkin();
    if (!m_DefaultSkin || !m_SkinContainer) return;
    Skin& skin = engine::Instantiate(*m_DefaultSkin, &m_SkinContainer->transform(), false);
    m_CurrentChiselSkin = &skin;
}

void SkinController::RemoveExistingSkin() {
    if (Skin* current = m_CurrentChiselSkin.get()) engine::Destroy(current->gameObject());
    m_CurrentChiselSkin = nullptr;
}

void SkinController::OnGameStateChanged(GameState _NewGameState) {
    if (_NewGameState != GameState::IDLE) return;
    RemoveExistingSkin();
    InitDefaultSkin();
}
