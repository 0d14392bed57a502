#pragma once

#include "game/ui/ViewComponent.h"

// A marker for the mega-revive offer of the defeat screen (cohort "3lives"): placed, slid and
// hidden by its screen; no behaviour of its own.
class ViewMegaRevive : public ViewComponent {};
