#pragma once

#include "engine/core/Component.h"

// Marks a track element as a nails element: the track builder lays it only in cohort "Nails".
class NailsScript : public engine::Component {
protected:
    bool ReceivesUpdates() const override { return false; }
};
