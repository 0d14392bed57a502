#pragma once

#include "game/ui/ViewComponent.h"

// The victory screen's new-best badge.
class ViewHistoricalHigh : public ViewComponent {
public:
    // Shown (group defaults) only when the score is strictly above the best score.
    void show();
};
