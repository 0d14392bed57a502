#pragma once

#include "game/ui/ViewComponent.h"

// A marker for the screen's title: placed, slid and hidden by its screen; no behaviour of its own.
class ViewTitle : public ViewComponent {};
