/*
 * Gives the box's x limits: centre 10 and scale 4 give 8 and 12.
 */
#include "game/environment/PropsSpawnArea.h"

#include "engine/core/Transform.h"

float PropsSpawnArea::WidthMin() const {
    return transform().position().x - transform().localScale().x / 2.0f;
}

float PropsSpawnArea::WidthMax() const {
    return transform().position().x + transform().localScale().x / 2.0f;
}
