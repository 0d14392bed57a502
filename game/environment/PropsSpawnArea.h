#pragma once

#include "engine/core/Component.h"

// The box beside a tile where its props appear: the object's scale is the box.
class PropsSpawnArea : public engine::Component {
public:
    float WidthMin() const;
    float WidthMax() const;

protected:
    bool ReceivesUpdates() const override { return false; }
};
