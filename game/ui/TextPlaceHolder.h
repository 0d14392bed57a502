#pragma once

#include "engine/core/Component.h"

// Marks where a text goes in a layout; no behaviour.
class TextPlaceHolder : public engine::Component {
protected:
    bool ReceivesUpdates() const override { return false; }
};
