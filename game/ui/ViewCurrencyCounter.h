#pragma once

#include "game/ui/ViewComponent.h"

// A marker for the coin counter frame of the main menu: placed, slid and hidden by its screen; no
// behaviour of its own.
class ViewCurrencyCounter : public ViewComponent {};
