#pragma once

#include "game/ui/ViewComponent.h"

// A marker for the "tap to play" prompt of the main menu: placed, slid and hidden by its screen; no
// behaviour of its own.
class ViewTapToPlay : public ViewComponent {};
