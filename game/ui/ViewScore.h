#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

#include <cstdint>

namespace engine::ui {
class Text;
}

// The current score, with spaces between groups of three digits.
class ViewScore : public ViewComponent {
public:
    void UpdateScore();
    void ScoreChanged(int32_t Nombre);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Text> m_Text;
};
