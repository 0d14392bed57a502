#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

#include <cstdint>

namespace engine::ui {
class Text;
}

// The level caption: the text "LEVEL" with {X} replaced by the level number.
class ViewCurrentLevel : public ViewComponent {
public:
    void UpdateLevel();
    void LevelChanged(int32_t value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Text> m_LevelTxt;
};
