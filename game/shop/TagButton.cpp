/*
 * Connects a tab button to the shop. Once the shop is there, the button listens for category
 * changes, takes its title from the database and sends clicks to SetCategory; the shop's change
 * event comes back through OnCategoryChanged, which disables the button of the open tab.
 */
#include "game/shop/TagButton.h"

#include "game/shop/Database.h"
#include "game/shop/Shop.h"

namespace OrvanePackages::Meta::Shop {

using OrvanePackages::Tool::Data::Database;

void TagButton::OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) {
    m_Visibility = OrvanePackages::Tech::Structure::Visibility::Visible;
    shop = WaitViewModel<Shop>(retailer);
}

void TagButton::OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer&,
                                 OrvanePackages::Tech::Structure::IViewModel& viewModel) {
    if (shop || !dynamic_cast<Shop*>(&viewModel)) return;
    shop = static_cast<Shop*>(&viewModel);
    ArrivedViewModel(viewModel);
}

void TagButton::OnViewModelsReady() {
    if (!shop) return;
    shop->categoryChanged.Add(this, [this](Category* previous, Category* current) {
        OnCategoryChanged(previous, current);
    });
    if (title) {
        const Category* category = shop->GetCategory(tagId);
        std::string text = category ? category->Name() : std::string();
        if (category) {
            // A label whose id equals the category's main tag wins over the category's own name,
            // unless the label's name is empty. Without a category the title is blank.
            for (const auto& label : Database::Records().labels)
                if (label->id == category->MainTag() && !label->name.empty()) text = label->name;
        }
        title->SetText(text);
    }
    if (button) button->onClick.AddListener(this, [this] { SetCategory(); });
    // A button made while the shop is open already (its screen comes with the SHOP state,
    // after the shop opened) shows the open tab at once.
    if (shop->category) OnCategoryChanged(nullptr, shop->category);
}

void TagButton::OnCategoryChanged(Category*, Category* current) {
    if (!current || !button) return;
    // With category 3 open, the button whose tagId is 3 is disabled and the others can be clicked.
    button->SetInteractable(current->Id() != tagId);
}

void TagButton::SetCategory() {
    if (shop) shop->SetCategory(tagId);
}

void TagButton::DisposeManaged() {
    // Both listeners capture this, so they must go before the button does; shop is cleared last
    // because Remove needs it.
    if (shop) shop->categoryChanged.Remove(this);
    if (button) button->onClick.RemoveListener(this);
    shop = nullptr;
}

} // namespace OrvanePackages::Meta::Shop
