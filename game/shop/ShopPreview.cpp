#include "game/shop/ShopPreview.h"
