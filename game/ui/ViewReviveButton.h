#pragma once

#include "game/ui/ViewComponent.h"

// A marker for the revive offer of the defeat screen: placed, slid and hidden by its screen; no
// behaviour of its own.
class ViewReviveButton : public ViewComponent {};
