#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace OrvanePackages::Tool::Collectible {
class Collectible;
}

namespace OrvanePackages::Meta::Shop {

// One item of a shop page: its icon once owned (a lock before), a toggle of the page's group
// that only owned items can take. Selecting it grows it and deepens its outline.
class CollectibleTile : public engine::Component {
public:
    using Item = OrvanePackages::Tool::Collectible::Collectible;

    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> collectibleIcon;
    std::shared_ptr<engine::Sprite> defaultSprite;
    // The engine has no outline effect: a shape under the tile, offset by the outline distance.
    engine::Ref<engine::ui::Image> outline;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Color color = engine::Color::white();
    engine::Event<Item*> onCollectibleSelected;
    bool DisplayPreview = true;

    Item* Collectible() const { return collectible; }
    void SetCollectible(Item* value);
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value);
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);
    int32_t Id() const;

    void Refresh();
    void UpdateSelection();

    // The sprite of an item's icon name (an asset path under sprites/); a stand-in with one
    // warning per name while the picture does not exist.
    static std::shared_ptr<engine::Sprite> IconSprite(const std::string& name);
    // An item's colour ("#RRGGBB"); white when none is authored.
    static engine::Color ItemColor(const std::string& hex);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void JoinGroup();

    Item* collectible = nullptr;
    bool isActive = true;
    bool isSelected = false;
};

} // namespace OrvanePackages::Meta::Shop
