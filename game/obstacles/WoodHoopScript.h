#pragma once

#include "engine/core/Component.h"

// Marks a track element as a wooden-hoop element: the track builder lays it only in cohort
// "WoodHoop".
class WoodHoopScript : public engine::Component {
protected:
    bool ReceivesUpdates() const override { return false; }
};
