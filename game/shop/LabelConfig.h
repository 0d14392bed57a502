#pragma once

#include "game/shop/Config.h"

namespace OrvanePackages::Tool::Collectible {

// A tag; its name is the tab title.
struct LabelConfig : OrvanePackages::Tool::Data::Config {};

} // namespace OrvanePackages::Tool::Collectible
