#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

// One colour theme of the levels: the sky (camera background and fog), the obstacles and the
// lines between bricks.
class ColorTheme : public engine::Component {
public:
    engine::Color Background = engine::Color::white();
    engine::Color Obstacle = engine::Color::white();
    engine::Color Brick = engine::Color::white();

protected:
    bool ReceivesUpdates() const override { return false; }
};
