/*
 * Shows the level number, both when OnLevelChanged is raised and when UpdateLevel asks the level
 * manager for it.
 */
#include "game/ui/ViewCurrentLevel.h"

#include "engine/assets/Localization.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelManagerScript.h"

void ViewCurrentLevel::Awake() {
    ViewComponent::Awake();
    m_LevelTxt = GetComponentInChildren<engine::ui::Text>(true);
    LevelManagerScript::OnLevelChanged.Add(this, [this](int32_t level) { LevelChanged(level); });
}

void ViewCurrentLevel::OnDestroy() {
    // The listener captures a plain `this`, so it has to go before the widget does.
    LevelManagerScript::OnLevelChanged.Remove(this);
}

void ViewCurrentLevel::UpdateLevel() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    // Without a level manager the caption falls back to level 1, not 0.
    LevelChanged(levels ? levels->CurrentLevel() : 1);
}

void ViewCurrentLevel::LevelChanged(int32_t value) {
    if (engine::ui::Text* text = m_LevelTxt.get())
        text->SetText(engine::Localization::Get("LEVEL", {{"X", std::to_string(value)}}));
}
