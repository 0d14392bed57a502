#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Text;
}

// "历史最高：" and the best score (the text "BEST_SCORE" of the language in use).
class ViewBestScore : public ViewComponent {
public:
    void UpdateScore();
    void ScoreChanged(int32_t Nombre);

    static std::string Caption(int32_t best);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Text> m_Text;
};
