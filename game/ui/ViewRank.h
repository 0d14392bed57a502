#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

#include <string>

namespace engine::ui {
class Text;
}

// The rank teaser: "已超越全国" a share "%玩家", the share chosen at random in a band that
// rises with the level's progress.
class ViewRank : public ViewComponent {
public:
    void UpdateRank();

    // The share (0..1) for progress p and a random number generator's draws.
    static float Share(float p);
    static std::string Caption(float share);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Text> m_Text;
};
