#pragma once

#include "game/ui/ViewComponent.h"

// A marker for the frame in which the victory screen's native advertisement is shown: placed, slid
// and hidden by its screen; no behaviour of its own.
class ViewVictoryAd : public ViewComponent {};
