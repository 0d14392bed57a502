/*
 * Draws one shop item and turns its toggle into a selection. SetCollectible stores the item and
 * calls Refresh, which picks the icon, the tint and whether the toggle reacts. A toggle change
 * runs through SetIsSelected to UpdateSelection, which restyles the tile and tells the
 * onCollectibleSelected listeners. The tile does not listen for amount changes itself, so Refresh
 * has to be called again after one.
 */
#include "game/shop/CollectibleTile.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shop/Collectible.h"

#include <cctype>
#include <set>

namespace OrvanePackages::Meta::Shop {

namespace {
constexpr const char* kStandInIcon = "sprites/Shop/Skin";

} // namespace

engine::Color CollectibleTile::ItemColor(const std::string& hex) {
    if (hex.empty()) return engine::Color::white(); // no colour authored
    // Text that FromHex cannot parse also ends up white.
    return engine::Color::FromHex(hex).value_or(engine::Color::white());
}

std::shared_ptr<engine::Sprite> CollectibleTile::IconSprite(const std::string& name) {
    if (name.empty()) return engine::Resources::Load<engine::Sprite>(kStandInIcon);
    const std::string path = "sprites/" + name;
    if (auto sprite = engine::Resources::Load<engine::Sprite>(path)) return sprite;
    // The file names of the atlas are capitalised ("coin" is sprites/Coin).
    std::string capitalised = path;
    // Only the first letter after the last slash changes: for "Shop/coin" the path is
    // "sprites/Shop/coin", leaf is 13 and the second try is "sprites/Shop/Coin". The "sprites/"
    // prefix guarantees that rfind finds a slash.
    const size_t leaf = capitalised.rfind('/') + 1;
    capitalised[leaf] =
        static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[leaf])));
    if (auto sprite = engine::Resources::Load<engine::Sprite>(capitalised)) return sprite;
    // Shared by the tiles and kept for the whole run, since Refresh may ask for the same absent
    // picture many times.
    static std::set<std::string> warned;
    if (warned.insert(name).second)
        engine::Log::Warning("shop: no picture " + path + " for an item's icon; a stand-in shows");
    return engine::Resources::Load<engine::Sprite>(kStandInIcon);
}

void CollectibleTile::Awake() {
    DisplayPreview = true;
    if (toggle) toggle->onValueChanged.Add(this, [this](bool on) { SetIsSelected(on); });
    JoinGroup();
}

void CollectibleTile::Start() {
    // A second try for a tile that had no ToggleGroup above it in Awake; JoinGroup leaves a group
    // that is already set alone.
    JoinGroup();
}

void CollectibleTile::OnDestroy() {
    if (toggle) toggle->onValueChanged.Remove(this);
}

void CollectibleTile::JoinGroup() {
    if (!toggle || toggle->group) return;
    if (auto* group = GetComponentInParent<engine::ui::ToggleGroup>(true)) toggle->SetGroup(group);
}

int32_t CollectibleTile::Id() const {
    return collectible ? collectible->Id() : 0;
}

void CollectibleTile::SetCollectible(Item* value) {
    collectible = value;
    // A null item keeps the previous object name, while Refresh falls back to defaultSprite and
    // disables the toggle.
    if (collectible) gameObject().name = collectible->Name();
    Refresh();
}

void CollectibleTile::Refresh() {
    if (backgroundImage) backgroundImage->color = color;
    // Decides the icon only; the toggle below has its own test, IsMaxedOut().
    const bool owned = collectible && collectible->Amount() > 0;
    if (collectibleIcon) {
        if (owned) {
            collectibleIcon->sprite = IconSprite(collectible->Icon());
            collectibleIcon->color = ItemColor(collectible->Color());
        } else {
            collectibleIcon->sprite = defaultSprite;
            collectibleIcon->color = engine::Color::white();
        }
    }
    // Only what is owned can be chosen.
    if (toggle) toggle->SetInteractable(collectible && collectible->IsMaxedOut());
}

void CollectibleTile::SetIsActive(bool value) {
    if (value == isActive) return;
    isActive = value;
    gameObject().SetActive(value);
}

void CollectibleTile::SetIsSelected(bool value) {
    // A repeated value stops here, so listeners do not hear the same selection twice. Calling this
    // directly does not move the toggle.
    if (value == isSelected) return;
    isSelected = value;
    UpdateSelection();
}

void CollectibleTile::UpdateSelection() {
    const engine::Vector2 distance =
        isSelected ? engine::Vector2(10.0f, -10.0f) : engine::Vector2(2.0f, -2.0f);
    if (outline)
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&outline->transform()))
            rect->SetAnchoredPosition(distance);
    transform().SetLocalScale(isSelected ? engine::Vector3(1.1f, 1.1f, 1.0f)
                                         : engine::Vector3(1.0f, 1.0f, 1.0f));
    // Runs on each call while selected, and passes null if the tile holds no item. With
    // DisplayPreview off the tile still changes its look but stays silent.
    if (isSelected && DisplayPreview) onCollectibleSelected.Invoke(collectible);
}

} // namespace OrvanePackages::Meta::Shop
