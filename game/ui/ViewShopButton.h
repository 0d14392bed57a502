#pragma once

#include "game/ui/ViewComponent.h"

// The shop button's place on a screen. Its click belongs to the shop (ShopButton.ShowShop);
// in cohort "ContreControlV1_5", where no shop is offered, it hides itself.
class ViewShopButton : public ViewComponent {
protected:
    void Awake() override;
};
